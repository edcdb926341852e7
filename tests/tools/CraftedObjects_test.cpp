// The crafted objects of the soak: planted into a copy of the demo, met by
// the pointer in the first hall, each gives its report and nothing else
// reaches standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/TempFolder.h"
#include "tests/support/RunReplay.h"
#include "tools/soak/CraftedObjects.h"

namespace fs = std::filesystem;

namespace {

TEST(CraftedObjects, PlantedInTheDemoTheyAreReportedAndPlayGoesOn)
{
    platform::testing::TempFolder folder;
    const fs::path game = fs::path(folder.Path()) / "game";
    fs::copy(TW_DEMO_GAME_DIR, game, fs::copy_options::recursive);
    ASSERT_EQ(soak::PlantCraftedObjects(game.string()), "");

    // Into the hall, over and onto each crafted door, then into the patient room.
    folder.Put("script.txt",
               "wait 500\nclick 100 100\nwait 500\nmove 600 120\nwait 200\nclick 600 120\n"
               "wait 300\nmove 600 370\nwait 200\nclick 600 370\nwait 300\nclick 110 300\n"
               "wait 500\nclose\n");
    EXPECT_EQ(RunReplay(game.string(), folder.Path() + "/script.txt", folder.Path() + "/trace.txt",
                        folder.Path() + "/stderr.txt"),
              0);

    std::vector<std::string> reports;
    std::istringstream lines(folder.Get("stderr.txt"));
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(soak::IsReportOnCraftedObjects(line)) << line;
        reports.push_back(line);
    }
    ASSERT_EQ(reports.size(), 2u) << ::testing::PrintToString(reports);
    EXPECT_NE(reports[0].find("knotdoor/press.txt: nests blocks and conditions"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("\"toobj_echodoor_runscript_press\" is dropped"), std::string::npos) << reports[1];
    EXPECT_NE(folder.Get("trace.txt").find("screen floor1room1\n"), std::string::npos);

    EXPECT_FALSE(soak::IsReportOnCraftedObjects("tumblewick: \\Info\\other.txt: cannot be loaded"));
    EXPECT_FALSE(soak::IsReportOnCraftedObjects("==1234==ERROR: AddressSanitizer: knotdoor"));
}

// The arcade door: a click takes the player into the brick game, whose balls
// fall while the pointer stays away from them; lost, the game leaves for the
// hall, where the next click takes the player into the puzzle, given up.
TEST(CraftedObjects, TheArcadeDoorLeadsIntoTheSubgamesInTurn)
{
    platform::testing::TempFolder folder;
    const fs::path game = fs::path(folder.Path()) / "game";
    fs::copy(TW_DEMO_GAME_DIR, game, fs::copy_options::recursive);
    ASSERT_EQ(soak::PlantCraftedObjects(game.string()), "");
    std::string script = "wait 500\nclick 100 100\nwait 500\nclick 730 150\nwait 500\nclick 560 280\n";
    for (int ball = 1; ball <= 3; ++ball)
        script += "move 0 400\nwait 3000\nclick 560 290\n";
    script += "wait 500\nclick 730 150\nwait 500\nclick 720 520\nwait 500\nclose\n";
    folder.Put("script.txt", script);
    EXPECT_EQ(RunReplay(game.string(), folder.Path() + "/script.txt", folder.Path() + "/trace.txt",
                        folder.Path() + "/stderr.txt"),
              0);

    std::vector<std::string> road;
    std::istringstream lines(folder.Get("trace.txt"));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("screen ") || line.starts_with("message subgame_"))
            road.push_back(line);
    EXPECT_EQ(road,
              (std::vector<std::string>{"screen introscreen", "screen floor1hall1", "message subgame_bricksscreen",
                                        "screen bricksscreen", "message subgame_lost", "screen floor1hall1",
                                        "message subgame_puzzlescreen", "screen puzzlescreen", "message subgame_lost",
                                        "screen floor1hall1"}));
    std::istringstream errors(folder.Get("stderr.txt"));
    for (std::string line; std::getline(errors, line);)
        EXPECT_TRUE(soak::IsReportOnCraftedObjects(line)) << line;
}

}  // namespace

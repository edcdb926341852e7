// Games saved with the demo's data of before the kitten and the calf needed
// a third tool, played on with today's demo through the replay harness
// (fixtures/demo-old-saves, DemoCopy.h): a kitten and a calf that such a
// save left ready to play, halfway through their games or cured are each
// cured, at the game's own difficulty; from the save with both cured the
// puppy and the monkey are cured too, and the fourth cure brings the party.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/replay/DemoCopy.h"

namespace fs = std::filesystem;

namespace {

struct OldSave {
    const char* savedGame;
    std::vector<std::string> kitten;  // the way to the kitten's cure, from the intro
    std::vector<std::string> calf;
    bool toTheEnd = false;  // then the puppy's and the monkey's, to the party
};

void PrintTo(const OldSave& save, std::ostream* out) { *out << save.savedGame; }

const std::string kToFloor1 = "../demo-subgames/saved-floor1room1.txt";
const std::string kToFloor2 = "../demo-walkthrough/saved-floor2room1.txt";
const std::string kPuzzleWon = "../demo-subgames/puzzle-win.txt";
const std::string kBricksWon = "../demo-subgames/bricks-win.txt";

class DemoFromOldSaves : public ::testing::TestWithParam<OldSave> {
protected:
    democopy::DemoCopy demo{"demo-old-saves"};
};

TEST_P(DemoFromOldSaves, TheKittenAndTheCalfAreCured)
{
    const OldSave& save = GetParam();
    fs::copy_file(fs::path(TW_FIXTURES_DIR) / "demo-old-saves" / save.savedGame, demo.Game() / "userdata.txt");
    ASSERT_EQ(demo.Run(save.kitten, "../demo-subgames/puzzle.random"), 0);
    ASSERT_EQ(demo.Run(save.calf), 0);
    EXPECT_EQ(demo.SavedState("kitten"), "better4");
    EXPECT_EQ(demo.SavedState("calf"), "better4");
    if (!save.toTheEnd)
        return;
    // The puppy's game, the monkey's tools and its game: the fourth cure
    // brings the party, and its button a new game.
    ASSERT_EQ(demo.Run({kToFloor1, "../demo-subgames/germs-win.txt"}, "../demo-subgames/germs.random"), 0);
    EXPECT_EQ(demo.SavedState("puppy"), "better3");
    ASSERT_EQ(
        demo.Run({"monkey-treated.txt", "../demo-walkthrough/last-cure.txt"}, "../demo-subgames/shooter-win.random"),
        0);
    EXPECT_TRUE(demo.TraceHas("screen partyscreen"));
    EXPECT_TRUE(demo.TraceHas("sound \\Info\\GlobalReferences\\sounds\\doctor\\allwell.wma"));
    demo.ExpectSavedAsANewGame();
}

// The bandage and the thermometer never left the bar under the earlier data;
// a patient that was ready to play, or playing, needs its one now. One that
// was cured is ready to play again.
INSTANTIATE_TEST_SUITE_P(
    Saves, DemoFromOldSaves,
    ::testing::Values(OldSave{"ready-to-play.userdata.txt",
                              {"wrong-tool-then-bandage.txt", kPuzzleWon},
                              {kToFloor2, "thermometer-on-calf.txt", kBricksWon}},
                      OldSave{"games-left-halfway.userdata.txt",
                              {kToFloor1, "bandage-on-kitten.txt", kPuzzleWon},
                              {kToFloor2, "thermometer-on-calf.txt", kBricksWon}},
                      OldSave{"cured.userdata.txt", {kToFloor1, kPuzzleWon}, {kToFloor2, kBricksWon}, true}));

}  // namespace

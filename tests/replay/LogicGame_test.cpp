// The game running through the replay harness on a small game made for the
// logic layer: screens, tools, a sub-game, the exit dialog and the saved
// game, seen in the trace, the game's files and the drawn frames.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/BmpFixtures.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kKey = 0xC8C8C8;  // the sprites' transparent grey

// The colours of each object's frames, in frame order.
const std::map<std::string, std::vector<std::uint32_t>>& Colours()
{
    static const std::map<std::string, std::vector<std::uint32_t>> colours = {
        {"introscreen", {0xC80000}}, {"floor1hall1", {0x00A000}}, {"floor1room1", {0xA0A000}},
        {"game1", {0x0000A0}},       {"winscreen", {0xFFFFFF}},   {"lamp", {0x640064, 0xFFFF00}},
        {"exitdialog", {0xFF8000, 0xFF8000}}, {"exityes", {0x00FF00}}, {"exitno", {0xFF0000}},
        {"handcursor", {0x000000}},  {"tweezerscursor", {0xFF00FF}}, {"tweezerstool", {0x00FFFF}},
    };
    return colours;
}

// Every object's picture.bmp, its frames side by side; the tool bar is
// transparent but for its bottom strip.
void PaintPictures(const fs::path& game)
{
    for (const auto& entry : fs::recursive_directory_iterator(game / "Info")) {
        if (entry.path().filename() != "data.txt")
            continue;
        std::ifstream data(entry.path());
        std::string line;
        std::getline(data, line);
        std::getline(data, line);
        int width = 0, height = 0, frames = 1;
        if (line.find("screen-anim") != std::string::npos)
            width = 800, height = 600;
        else if (line.find("button-anim") != std::string::npos)
            width = 100, height = 100, frames = 2;
        else if (line.find("tool-anim") != std::string::npos)
            width = height = 80;
        else if (line.find("small-anim") != std::string::npos)
            width = height = 20;
        else
            continue;
        const std::string name = entry.path().parent_path().filename().string();
        const auto found = Colours().find(name);
        const std::vector<std::uint32_t> colours =
            found != Colours().end() ? found->second : std::vector<std::uint32_t>{0x323232, 0x5A5A5A};
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * frames * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width * frames; ++x) {
                std::uint32_t colour = colours[std::min<std::size_t>(x / width, colours.size() - 1)];
                if (name == "tools")
                    colour = y >= 500 ? 0x0000FF : kKey;
                pixels[static_cast<std::size_t>(y * width * frames + x)] = colour;
            }
        std::ofstream(entry.path().parent_path() / "picture.bmp", std::ios::binary)
            << bmpfixtures::Bmp24(width * frames, height, pixels);
    }
    fs::create_directories(game / "info/tools");
    std::ofstream(game / "info/tools/tool.bmp", std::ios::binary) << bmpfixtures::Bmp24(1, 1, {kKey});
}

// A 24-bit bottom-up snapshot's pixel as 0xRRGGBB.
std::uint32_t PixelOf(const std::string& bmp, int x, int y)
{
    if (bmp.size() < 54)
        return 0xFFFFFFFFu;
    const int height = 600, rowBytes = 800 * 3;
    const std::size_t at = 54 + static_cast<std::size_t>((height - 1 - y) * rowBytes + 3 * x);
    if (at + 2 >= bmp.size())
        return 0xFFFFFFFFu;
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[i])); };
    return byte(at + 2) << 16 | byte(at + 1) << 8 | byte(at);
}

class LogicGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy(fs::path(TW_FIXTURES_DIR) / "logic-game", Game(), fs::copy_options::recursive);
        PaintPictures(Game());
    }

    std::string Game() const { return folder.Path() + "/game"; }
    std::string GameFile(const std::string& name) const { return folder.Get("game/" + name); }
    bool GameHas(const std::string& name) const { return fs::exists(fs::path(Game()) / name); }

    int Run(const std::string& script, const std::string& game = "")
    {
        folder.Put("script.txt", script);
        const std::string command = std::string("'") + TW_REPLAY_EXE + "' --game '" +
                                    (game.empty() ? Game() : game) + "' --script '" + folder.Path() +
                                    "/script.txt' --trace '" + folder.Path() + "/trace.txt' --snapshot-dir '" +
                                    folder.Path() + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The trace's message and screen lines.
    std::vector<std::string> Road() const
    {
        std::vector<std::string> lines;
        std::istringstream trace(folder.Get("trace.txt"));
        for (std::string line; std::getline(trace, line);)
            if (line.starts_with("message ") || line.starts_with("screen ") || line == "end")
                lines.push_back(line);
        return lines;
    }

    std::string Snapshot(const std::string& name) const { return folder.Get(name); }

    platform::testing::TempFolder folder;
};

using Lines = std::vector<std::string>;

TEST_F(LogicGame, TheIntroLeadsToTheHallWithTheToolBarAndTheCursorOnTop)
{
    ASSERT_EQ(Run("wait 100\nsnapshot intro.bmp\nclick 400 300\nwait 100\nsnapshot hall.bmp\n"), 0);
    EXPECT_EQ(Road(), (Lines{"screen introscreen", "message cs_floor1hall1", "screen floor1hall1"}));

    const std::string intro = Snapshot("intro.bmp");
    EXPECT_EQ(PixelOf(intro, 400, 300), 0xC80000u);
    EXPECT_EQ(PixelOf(intro, 400, 550), 0xC80000u);  // the tool bar is off on the intro
    const std::string hall = Snapshot("hall.bmp");
    EXPECT_EQ(PixelOf(hall, 300, 300), 0x00A000u);
    EXPECT_EQ(PixelOf(hall, 150, 150), 0x640064u);  // the lamp over the hall
    EXPECT_EQ(PixelOf(hall, 300, 550), 0x0000FFu);  // the tool bar over the hall
    EXPECT_EQ(PixelOf(hall, 390, 295), 0x000000u);  // the hand cursor at the click, less (16, 8)
    EXPECT_EQ(PixelOf(hall, 383, 295), 0x00A000u);
}

TEST_F(LogicGame, ToolsSubgamesAndTheExitDialogThenTheNextRunRestoresTheGame)
{
    ASSERT_EQ(Run("wait 100\nclick 400 300\n"
                  "click 150 150\n"          // the lamp lights
                  "click 450 150\n"          // the door: the room
                  "click 150 150\n"          // tweezers: the tool bar takes the tool
                  "click 100 540\n"          // the tool on the bar: the cursor changes, the room gets nothing
                  "click 700 400\n"          // the room gets the tweezers' click
                  "wait 100\nsnapshot room.bmp\n"
                  "click 300 150\n"          // the sub-game
                  "click 150 150\n"          // its won button
                  "key esc\nwait 100\nsnapshot dialog.bmp\n"
                  "click 365 265\n"),        // yes: the game ends
              0);
    EXPECT_EQ(Road(), (Lines{"screen introscreen", "message cs_floor1hall1", "screen floor1hall1",
                             "message cs_floor1room1", "screen floor1room1", "message tool_tweezers",
                             "message tool_yes_tweezers", "message toscreen_tools_addglobalobj_tweezerstool",
                             "message cursor_tweezers", "message playmusic",
                             // the room's own script sees the click on the sub-game button too
                             "message playmusic", "message subgame_game1",
                             "message cs_game1", "screen game1", "message cursor_hand", "message subgame_won",
                             "message subgamedone", "message cs_floor1room1", "screen floor1room1",
                             "message cursor_tweezers", "message cs_winscreen", "screen winscreen",
                             "message cursor_hand", "message exitondemand", "message exitgame", "end"}));
    const std::string room = Snapshot("room.bmp");
    EXPECT_EQ(PixelOf(room, 100, 540), 0x00FFFFu);  // the tool on the bar
    EXPECT_EQ(PixelOf(room, 686, 395), 0xFF00FFu);  // the tweezers cursor
    const std::string dialog = Snapshot("dialog.bmp");
    EXPECT_EQ(PixelOf(dialog, 355, 255), 0xFF8000u);
    EXPECT_EQ(PixelOf(dialog, 365, 265), 0x00FF00u);

    EXPECT_EQ(GameFile("GameRunning.txt"), "Off\r\n");
    EXPECT_EQ(GameFile("HelpSys.txt"), "True\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n");
    const std::string saved = GameFile("userdata.txt");
    EXPECT_NE(saved.find("begin\r\nlamp\r\nlit\r\n"), std::string::npos) << saved;

    // The next run finds the lamp lit and the help flags kept.
    ASSERT_EQ(Run("wait 100\nclick 400 300\nwait 100\nsnapshot again.bmp\nclose\n"), 0);
    EXPECT_EQ(PixelOf(Snapshot("again.bmp"), 150, 150), 0xFFFF00u);
    EXPECT_EQ(GameFile("HelpSys.txt"), "True\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n");
}

// A cursor change shows the new cursor object where it was last drawn; only
// the next mouse event brings it to the pointer.
TEST_F(LogicGame, ANewCursorStaysWhereItWasUntilTheMouseMoves)
{
    ASSERT_EQ(Run("wait 100\nclick 400 300\nclick 450 150\n"
                  "click 150 150\n"           // tweezers: the tool bar takes the tool
                  "click 100 540\n"           // the hand's last place: the tweezers cursor takes over
                  "click 300 150\n"           // the sub-game: its screen sets the hand again
                  "wait 100\nsnapshot kept.bmp\n"
                  "move 500 400\nwait 100\nsnapshot moved.bmp\n"),
              0);
    const std::string kept = Snapshot("kept.bmp");
    EXPECT_EQ(PixelOf(kept, 90, 540), 0x000000u);   // the hand at (100, 540) less (16, 8)
    EXPECT_EQ(PixelOf(kept, 290, 150), 0x0000A0u);  // not at the pointer
    const std::string moved = Snapshot("moved.bmp");
    EXPECT_EQ(PixelOf(moved, 490, 400), 0x000000u);
    EXPECT_EQ(PixelOf(moved, 90, 540), 0x0000A0u);
}

TEST_F(LogicGame, NoFrameIsDrawnWhileTheGameIsInactive)
{
    ASSERT_EQ(Run("wait 100\ndeactivate\nclick 400 300\nwait 500\nsnapshot inactive.bmp\n"
                  "activate\nwait 100\nsnapshot active.bmp\n"),
              0);
    EXPECT_EQ(Road(), (Lines{"screen introscreen", "message cs_floor1hall1", "screen floor1hall1"}));
    EXPECT_EQ(PixelOf(Snapshot("inactive.bmp"), 300, 300), 0xC80000u);  // still the intro
    EXPECT_EQ(PixelOf(Snapshot("active.bmp"), 300, 300), 0x00A000u);
}

TEST_F(LogicGame, ResetGameDeletesTheSavedGameForGood)
{
    ASSERT_EQ(Run("wait 100\nclick 400 300\nclick 450 150\nclose\n"), 0);
    ASSERT_TRUE(GameHas("userdata.txt"));
    ASSERT_EQ(Run("wait 100\nclick 400 300\nclick 450 150\nclick 600 150\n"
                  "click 150 350\n"  // back to the hall
                  "key esc\nclick 415 265\n"  // no: the dialog goes, the game goes on
                  "close\n"),
              0);
    EXPECT_EQ(Road(), (Lines{"screen introscreen", "message cs_floor1hall1", "screen floor1hall1",
                             "message cs_floor1room1", "screen floor1room1", "message resetgame",
                             "message screenprevious", "screen floor1hall1", "message exitondemand",
                             "message endexitondemand", "message hideobj_exitdialog",
                             // from the cursor screen, sent down to the hall, which passes it up again
                             "message hideobj_exitdialog", "end"}));
    EXPECT_FALSE(GameHas("userdata.txt"));
    EXPECT_TRUE(GameHas("HelpSys.txt"));
}

TEST_F(LogicGame, TheDemoGoesFromTheIntroToTheFirstHall)
{
    const fs::path demo = fs::path(folder.Path()) / "demo";
    fs::copy(TW_DEMO_GAME_DIR, demo, fs::copy_options::recursive);
    ASSERT_EQ(Run("wait 200\nclick 400 300\nwait 200\nclose\n", demo.string()), 0);
    EXPECT_EQ(Road(), (Lines{"screen introscreen", "message cs_floor1hall1", "screen floor1hall1", "end"}));
}

}  // namespace

// The game running through the replay harness on a small game made for the
// logic layer: screens, tools, a sub-game, the exit dialog and the saved
// game, seen in the trace, the game's files and the drawn frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/BmpFixtures.h"
#include "tests/replay/FixtureGame.h"

namespace fs = std::filesystem;

namespace {

using fixturegame::kKey;
using fixturegame::PixelOf;

// The colours of each object's frames, in frame order.
const fixturegame::Colours& Colours()
{
    static const fixturegame::Colours colours = {
        {"introscreen", {0xC80000}},
        {"floor1hall1", {0x00A000}},
        {"floor1room1", {0xA0A000}},
        {"game1", {0x0000A0}},
        {"winscreen", {0xFFFFFF}},
        {"lamp", {0x640064, 0xFFFF00}},
        {"exitdialog", {0xFF8000, 0xFF8000}},
        {"exityes", {0x00FF00}},
        {"exitno", {0xFF0000}},
        {"handcursor", {0x000000}},
        {"tweezerscursor", {0xFF00FF}},
        {"tweezerstool", {0x00FFFF}},
    };
    return colours;
}

// Every object's picture.bmp, its frames side by side; the tool bar is
// transparent but for its bottom strip.
void PaintPictures(const fs::path& game)
{
    fixturegame::PaintPictures(game,
                               {{"screen-anim", 800, 600, 1},
                                {"button-anim", 100, 100, 2},
                                {"tool-anim", 80, 80, 1},
                                {"small-anim", 20, 20, 1}},
                               Colours(), [](const std::string& object, int, int y, std::uint32_t colour) {
                                   if (object == "tools")
                                       return y >= 500 ? std::uint32_t{0x0000FF} : kKey;
                                   return colour;
                               });
    fs::create_directories(game / "info/tools");
    std::ofstream(game / "info/tools/tool.bmp", std::ios::binary) << bmpfixtures::Bmp24(1, 1, {kKey});
}

class LogicGame : public fixturegame::FixtureGameTest {
protected:
    void SetUp() override
    {
        CopyGame("logic-game");
        PaintPictures(Game());
    }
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
                  "click 150 150\n"  // the lamp lights
                  "click 450 150\n"  // the door: the room
                  "click 150 150\n"  // tweezers: the tool bar takes the tool
                  "click 100 540\n"  // the tool on the bar: the cursor changes, the room gets nothing
                  "click 700 400\n"  // the room gets the tweezers' click
                  "wait 100\nsnapshot room.bmp\n"
                  "click 300 150\n"  // the sub-game
                  "click 150 150\n"  // its won button
                  "key esc\nwait 100\nsnapshot dialog.bmp\n"
                  "click 365 265\n"),  // yes: the game ends
              0);
    EXPECT_EQ(Road(),
              (Lines{"screen introscreen", "message cs_floor1hall1", "screen floor1hall1", "message cs_floor1room1",
                     "screen floor1room1", "message tool_tweezers", "message tool_yes_tweezers",
                     "message toscreen_tools_addglobalobj_tweezerstool", "message cursor_tweezers", "message playmusic",
                     // the room's own script sees the click on the sub-game button too
                     "message playmusic", "message subgame_game1", "message cs_game1", "screen game1",
                     "message cursor_hand", "message subgame_won", "message subgamedone", "message cs_floor1room1",
                     "screen floor1room1", "message cursor_tweezers", "message cs_winscreen", "screen winscreen",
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

// A cursor change draws the new cursor object at the pointer at once: a
// child who holds the mouse still sees the tool taken in the hand.
TEST_F(LogicGame, ANewCursorIsDrawnAtThePointerBeforeTheMouseMoves)
{
    ASSERT_EQ(Run("wait 100\nclick 400 300\nclick 450 150\n"
                  "click 150 150\n"  // tweezers: the tool bar takes the tool
                  "click 100 540\n"  // the tool from the bar: the tweezers cursor
                  "wait 100\nsnapshot taken.bmp\n"
                  "click 300 150\n"  // the sub-game: its screen sets the hand again
                  "wait 100\nsnapshot subgame.bmp\n"
                  "click 150 150\n"  // won: the room, the tweezers, and the room's win screen, the hand
                  "wait 100\nsnapshot won.bmp\n"),
              0);
    const std::string taken = Snapshot("taken.bmp");
    EXPECT_EQ(PixelOf(taken, 90, 540), 0xFF00FFu);  // at (100, 540) less (16, 8)
    const std::string subgame = Snapshot("subgame.bmp");
    EXPECT_EQ(PixelOf(subgame, 290, 150), 0x000000u);
    EXPECT_EQ(PixelOf(subgame, 90, 540), 0x0000A0u);  // not where it was last drawn
    const std::string won = Snapshot("won.bmp");
    EXPECT_EQ(PixelOf(won, 140, 150), 0x000000u);
    EXPECT_EQ(PixelOf(won, 290, 150), 0xFFFFFFu);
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
                  "click 150 350\n"           // back to the hall
                  "key esc\nclick 415 265\n"  // no: the dialog goes, the game goes on
                  "close\n"),
              0);
    EXPECT_EQ(Road(),
              (Lines{"screen introscreen", "message cs_floor1hall1", "screen floor1hall1", "message cs_floor1room1",
                     "screen floor1room1", "message resetgame", "message screenprevious", "screen floor1hall1",
                     "message exitondemand", "message endexitondemand", "message hideobj_exitdialog",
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

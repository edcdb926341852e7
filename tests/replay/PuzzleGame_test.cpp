// The sliding-tile puzzle through the replay harness, on the sub-game
// fixture's puzzle screen: 3 by 3 tiles of pitch 100 from (250, 150), dealt
// from scripted random numbers, solved by four clicks and won by the clock,
// or lost by the time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/replay/FixtureGame.h"
#include "tests/replay/PuzzleTiles.h"
#include "tests/replay/SubgameFixture.h"

namespace {

using fixturegame::Lines;
using fixturegame::PixelOf;
using puzzletiles::kPieceColours;

constexpr std::uint32_t kScreen = 0x0000A0;

class PuzzleGame : public fixturegame::FixtureGameTest {
protected:
    void SetUp() override
    {
        CopyGame("subgame-game");
        subgamefixture::Prepare(Game(), {{"puzzlescreen", {kScreen}}});
        // Pieces 1 2 3 / 4 8 5 / 7 6, which four clicks put in order.
        folder.Put("random.txt", "0\n0.125\n0.25\n0.375\n0.875\n0.5\n0.75\n0.625\n");
    }

    // Into the room, onto the puzzle's screen, and Play1: the deal at 200 ms.
    static std::string Started() { return "wait 100\nclick 400 300\nclick 350 300\nwait 100\nclick 400 300\n"; }
    int RunWithDraws(const std::string& script)
    {
        return Run(script, "", "--random '" + folder.Path() + "/random.txt'");
    }
    static std::string ClickOn(int position)
    {
        return "click " + std::to_string(250 + 45 + (position - 1) % 3 * 100) + " " +
               std::to_string(150 + 45 + (position - 1) / 3 * 100) + "\n";
    }
    // The colour near the top-left corner of each board position's home.
    static std::vector<std::uint32_t> Board(const std::string& bmp)
    {
        std::vector<std::uint32_t> colours;
        for (int p = 0; p < 9; ++p)
            colours.push_back(PixelOf(bmp, 250 + 10 + p % 3 * 100, 150 + 10 + p / 3 * 100));
        return colours;
    }
    static std::vector<std::uint32_t> Pieces(const std::vector<int>& pieces)
    {
        std::vector<std::uint32_t> colours;
        for (int k : pieces)
            colours.push_back(k == 0 ? kScreen : kPieceColours[static_cast<std::size_t>(k - 1)]);
        return colours;
    }
    Lines Problems() const
    {
        Lines lines = TraceLines({"warn", "box"});
        std::erase(lines, std::string("warn /Info/doodle.wma: is missing; it stays silent"));
        return lines;
    }
    // The road from the puzzle's screen on.
    Lines RoadFromThePuzzle() const
    {
        const Lines road = Road();
        const auto entered = std::find(road.begin(), road.end(), "screen puzzlescreen");
        return entered == road.end() ? Lines{} : Lines(entered, road.end());
    }
};

TEST_F(PuzzleGame, FourClicksSolveTheDealAndTheWinComesByTheClock)
{
    // The last slide ends at about 1.57 s: the solve's mark is 12:00:02, so
    // the win comes at the first tick past 12:00:04, not 2 s after the slide.
    ASSERT_EQ(RunWithDraws(Started() + "wait 200\nsnapshot dealt.bmp\n" +  //
                           ClickOn(8) + "wait 200\n" + ClickOn(5) + "wait 200\n" + ClickOn(6) + "wait 700\n" +
                           ClickOn(9) + "wait 300\nsnapshot flown.bmp\n" +  // t = 1.8 s
                           "wait 2100\nsnapshot waiting.bmp\n"              // t = 3.9 s
                           "wait 200\nsnapshot won.bmp\n"),                 // t = 4.1 s
              0);
    EXPECT_EQ(Problems(), Lines{});
    EXPECT_EQ(Board(Snapshot("dealt.bmp")), Pieces({1, 2, 3, 4, 8, 5, 7, 6, 0}));
    EXPECT_EQ(Board(Snapshot("flown.bmp")), Pieces({0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(PixelOf(Snapshot("waiting.bmp"), 100, 300), kScreen);
    EXPECT_NE(PixelOf(Snapshot("won.bmp"), 100, 300), kScreen);
#ifdef TW_WITH_FFMPEG
    const std::string owww = "sound \\Info\\screens\\puzzlescreen\\playarea\\tile\\owww.wma";
    EXPECT_EQ(TraceLines({"sound"}), Lines(4, owww));
#endif
    EXPECT_EQ(RoadFromThePuzzle(),
              (Lines{"screen puzzlescreen", "message cursor_hand", "message hideobj_Play1", "message subgame_won",
                     "message subgamedone", "message cs_floor1room1", "screen floor1room1", "message cursor_hand",
                     "message cs_wonscreen", "screen wonscreen", "message cursor_hand"}));
}

TEST_F(PuzzleGame, WithoutAClickTheTimeLimitLosesTheGame)
{
    std::string settings = GameFile("Info/screens/puzzlescreen/playarea/squaresettings.txt");
    settings.replace(settings.find("\r\n60\r\n"), 6, "\r\n10\r\n");
    folder.Put("game/Info/screens/puzzlescreen/playarea/squaresettings.txt", settings);
    // Started at 0.2 s, so the mark is 12:00:00 and the limit falls at 10 s.
    ASSERT_EQ(RunWithDraws(Started() + "wait 9750\nsnapshot waiting.bmp\nwait 150\nsnapshot lost.bmp\n"), 0);
    EXPECT_EQ(Problems(), Lines{});
    EXPECT_EQ(PixelOf(Snapshot("waiting.bmp"), 100, 300), kScreen);
    EXPECT_NE(PixelOf(Snapshot("lost.bmp"), 100, 300), kScreen);
    EXPECT_EQ(RoadFromThePuzzle(),
              (Lines{"screen puzzlescreen", "message cursor_hand", "message hideobj_Play1", "message subgame_lost",
                     "message subgamedone", "message cs_floor1room1", "screen floor1room1", "message cursor_hand",
                     "message cs_lostscreen", "screen lostscreen", "message cursor_hand"}));
}

}  // namespace

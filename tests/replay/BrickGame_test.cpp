// The brick game through the replay harness, on the sub-game fixture's brick
// screen: its cells in "\Info\bricksscreen\" (bricks and ball 20 by 20, a
// paddle 100 by 20) and a "replay" button that the area shows after a lost
// ball and whose click plays on. A second field made from the same screen
// has bricks of 400 by 400 that cover the ball where it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "tests/replay/SubgameFixture.h"

namespace {

using brickcells::kBall;
using brickcells::kPaddle;
using fixturegame::Lines;
using fixturegame::PixelOf;
using subgamefixture::kScreen;

constexpr std::uint32_t kReplay = 0x20FF20;

// The "replay" button.
constexpr const char* kReplayButton = "click 400 150\n";

class BrickGame : public subgamefixture::SubgameFixtureTest {
protected:
    void SetUp() override { CopyAndPaint({{"replay", {kReplay, kReplay}}}); }

    // The brick screen entered and Play1 pressed.
    static std::string Start() { return EnterSubgame(2) + "click 400 300\n"; }

    // The top-left corner of the ball in a snapshot, if it shows.
    static std::optional<std::pair<int, int>> BallIn(const std::string& bmp)
    {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (PixelOf(bmp, x, y) == kBall)
                    return std::pair{x, y};
        return std::nullopt;
    }

    int Sounds(const std::string& name) const
    {
        const Lines sounds = TraceLines({"sound"});
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                              [&name](const std::string& line) { return line.ends_with(name); }));
    }
};

// The game's sounds count only where they can be decoded.
void ExpectSounds(int played, int expected)
{
#ifdef TW_WITH_FFMPEG
    EXPECT_EQ(played, expected);
#else
    (void)played;
    (void)expected;
#endif
}

TEST_F(BrickGame, ABallLeftAloneFallsOnTheTwentyNinthTickAndTheThirdLosesTheGame)
{
    ASSERT_EQ(Run(Start() +
                  "wait 2125\nsnapshot before.bmp\n"  // 28 ticks of 75 ms: the ball at (580, 580)
                  "wait 100\nsnapshot after.bmp\n" +  // the 29th: back at (300, 300), "replay" shown
                  kReplayButton +
                  "wait 2225\n" + kReplayButton + "wait 2225\n"),
              0);
    EXPECT_EQ(Problems(), Lines{});
    EXPECT_EQ(BallIn(Snapshot("before.bmp")), (std::pair{580, 580}));
    EXPECT_EQ(BallIn(Snapshot("after.bmp")), (std::pair{300, 300}));
    EXPECT_EQ(PixelOf(Snapshot("before.bmp"), 360, 110), kScreen);
    EXPECT_EQ(PixelOf(Snapshot("after.bmp"), 360, 110), kReplay);
    EXPECT_EQ(PixelOf(Snapshot("after.bmp"), 360, 560), kPaddle);  // still where it started
    ExpectSounds(Sounds("hit.wma"), 3);
    ExpectSounds(Sounds("bounce.wma"), 0);
    EXPECT_EQ(Road(),
              (Lines{"screen introscreen", "message cs_floor1room1", "screen floor1room1",
                     "message subgame_bricksscreen", "message cs_bricksscreen", "screen bricksscreen",
                     "message cursor_hand", "message hideobj_Play1", "message hideobj_replay", "message hideobj_replay",
                     "message subgame_lost", "message subgamedone", "message cs_floor1room1", "screen floor1room1",
                     "message cursor_hand", "message cs_lostscreen", "screen lostscreen", "message cursor_hand"}));
}

TEST_F(BrickGame, BricksCoveringTheBallAllGoOnTheFirstTickAndTheNextWins)
{
    brickcells::MakeBricks(Game(), 400);
    ASSERT_EQ(Run(Start() + "wait 100\nsnapshot first.bmp\nwait 100\n"), 0);
    EXPECT_EQ(Problems(), Lines{});
    // (550, 550) lay under the bricks of the lowest row.
    EXPECT_EQ(PixelOf(Snapshot("first.bmp"), 550, 550), kScreen);
    EXPECT_TRUE(BallIn(Snapshot("first.bmp")));
    ExpectSounds(Sounds("bounce.wma"), 2 * 32);  // each brick's, and the ball's turn at each
    EXPECT_EQ(
        Road(),
        (Lines{"screen introscreen", "message cs_floor1room1", "screen floor1room1", "message subgame_bricksscreen",
               "message cs_bricksscreen", "screen bricksscreen", "message cursor_hand", "message hideobj_Play1",
               "message subgame_won", "message subgamedone", "message cs_floor1room1", "screen floor1room1",
               "message cursor_hand", "message cs_wonscreen", "screen wonscreen", "message cursor_hand"}));
}

TEST_F(BrickGame, TheBallMovesEverySeventyFiveMillisecondsAndEveryFiftyOnHard)
{
    struct Case {
        const char* difficulty;
        std::pair<int, int> ball;
    };
    for (const Case& c : {Case{"Normal", {430, 430}}, Case{"Hard", {490, 490}}}) {
        SCOPED_TRACE(c.difficulty);
        folder.Put("game/DifficultyLevel.txt", std::string(c.difficulty) + "\r\n");
        ASSERT_EQ(Run(Start() + "wait 1025\nsnapshot played.bmp\n"), 0);
        EXPECT_EQ(BallIn(Snapshot("played.bmp")), c.ball);
    }
}

}  // namespace

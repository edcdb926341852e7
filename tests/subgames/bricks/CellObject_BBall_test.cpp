// The ball: its move with the walls and the gutter, its turn after meeting a
// brick or the paddle, and its contact test.
#include "subgames/bricks/CellObject_BBall.h"

#include <gtest/gtest.h>

#include "support/FakeGameObject.h"
#include "tests/subgames/bricks/BrickGameTest.h"

namespace {

using brickstest::Lines;

// Each test starts from an area that is already turned on. TheBall and Brick reach into that area,
// so they stay valid only while the member area holds it.
class Ball : public brickstest::BrickGameTest {
protected:
    void SetUp() override
    {
        BrickGameTest::SetUp();
        area = TurnedOn();
        // Turning on may leave lines in the trace. Clearing them here means the sound checks below
        // count only what each test does itself.
        trace.lines.clear();
    }
    CellObject_BBall& TheBall() { return *area->Ball(); }
    // Bricks are numbered from 1, as in their names cell1, cell2 and so on, so number 1 reads
    // index 0. The number must lie between 1 and the count of cells.
    GameObject& Brick(int number) { return *area->Cells()[static_cast<std::size_t>(number - 1)]; }

    std::shared_ptr<PlayAreaObject_Bkr> area;
};

// The walls are tested at the place the ball stands before it moves, and only then is the step,
// turned or not, added. At x 0 with step −10, the step turns to 10 and the ball ends at 10. At x
// 779 the right side is at 799, short of 800, so the ball goes on to 789 with no sound. From y 5
// with step −20 nothing turns and the ball reaches −15; only the next move turns it. From y −5 it
// still sounds, although its step 10 already points down and stays 10.
TEST_F(Ball, UpdateMovesAfterTestingTheWallsAtItsOldPlaceAndSoundsOnceAMove)
{
    struct Case {
        std::int16_t x, y, h, v;
        std::int16_t endX, endY, endH, endV;
        int bounces;
        bool gutter;
    };
    // The ball is 20 by 20 in an 800 by 600 field.
    for (const Case& c :
         {Case{0, 100, -10, 10, 10, 110, 10, 10, 1, false}, Case{780, 100, 10, 10, 770, 110, -10, 10, 1, false},
          Case{779, 100, 10, 10, 789, 110, 10, 10, 0, false}, Case{300, 0, 10, -20, 310, 10, 10, 10, 1, false},
          Case{0, 0, -10, -10, 10, 10, 10, 10, 1, false}, Case{300, 580, 10, 10, 310, 570, 10, -10, 0, true},
          Case{300, 579, 10, 10, 310, 589, 10, 10, 0, false}, Case{300, 5, 10, -20, 310, -15, 10, -20, 0, false},
          Case{310, -15, 10, -20, 320, -5, 10, 10, 1, false}, Case{320, -5, 10, 10, 330, 5, 10, 10, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ") steps " << c.h << ", " << c.v);
        CellObject_BBall& ball = TheBall();
        // ResetBall clears any gutter flag a previous case set, since the flag otherwise stays.
        // The place and steps set next replace the ones the reset gives.
        ball.ResetBall();
        ball.Letxpos(c.x);
        ball.Letypos(c.y);
        ball.SetHDisposition(c.h);
        ball.SetVDisposition(c.v);
        ball.Update();
        EXPECT_EQ(ball.Getxpos(), c.endX);
        EXPECT_EQ(ball.Getypos(), c.endY);
        EXPECT_EQ(ball.GetHDisposition(), c.endH);
        EXPECT_EQ(ball.GetVDisposition(), c.endV);
        // The gutter is reached when the 20-high ball's bottom touches 600, from y 580. It turns
        // the step up without a bounce sound; y 579 falls short of it.
        EXPECT_EQ(ball.DidWeHitTheGutter(), c.gutter);
        // Lines(n, s) holds n copies of s. A corner such as (0, 0) turns both steps yet sounds
        // only once.
        EXPECT_EQ(SoundsPlayed(), Lines(static_cast<std::size_t>(c.bounces), "ballbounce.wma"));
    }
}

TEST_F(Ball, TheGutterStaysUntilTheBallIsReset)
{
    CellObject_BBall& ball = TheBall();
    // Only y is set, so x stays where turning on put it. The first Update sets the gutter flag
    // from y 590; the second, from 580 moving up, still reports it.
    ball.Letypos(590);
    ball.Update();
    ball.Update();
    EXPECT_TRUE(ball.DidWeHitTheGutter());
    ball.SetHDisposition(-10);
    // ResetBall brings back (300, 300) with steps 10 and 10 whatever the steps were, including the
    // −10 set just before.
    ball.ResetBall();
    EXPECT_FALSE(ball.DidWeHitTheGutter());
    EXPECT_EQ((std::pair{ball.Getxpos(), ball.Getypos()}), (std::pair<std::int16_t, std::int16_t>{300, 300}));
    EXPECT_EQ((std::pair{ball.GetHDisposition(), ball.GetVDisposition()}),
              (std::pair<std::int16_t, std::int16_t>{10, 10}));
}

TEST_F(Ball, ChangeDirectionTurnsByTheAngleFromTheOtherAndItsRow)
{
    struct Case {
        std::int16_t dx, dy;  // ball x - co x, co y - ball y
        std::int16_t coY;
        std::int16_t h, v;
    };
    // Only the other object's y differs between these two rows, yet the same offsets give
    // different turns. For example, (5, 0) gives (−10, −1) at y 200 but (10, 1) at y 550.
    constexpr std::int16_t brick = 200;
    constexpr std::int16_t paddle = 550;
    for (const Case& c : {Case{0, 0, brick, 10, 20}, Case{0, 30, brick, 10, 20}, Case{0, -30, brick, 10, 20},
                          Case{0, 0, paddle, -10, -20}, Case{0, -30, paddle, -10, -20}, Case{5, 0, brick, -10, -1},
                          Case{5, 0, paddle, 10, 1}, Case{-5, 0, brick, -10, -1}, Case{-5, 0, paddle, -10, -1},
                          // Exact diagonals fall just inside the quarters that keep the step.
                          Case{10, 10, brick, 10, 10}, Case{10, -10, brick, 10, -10}, Case{-10, 10, brick, 10, -10},
                          Case{-10, -10, brick, 10, 10}, Case{1, 10, brick, 10, 20}, Case{10, 1, brick, -10, 1},
                          Case{-10, 3, brick, -10, -3}, Case{40, 15, paddle, 10, -4}, Case{-40, 15, paddle, -10, -4}}) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy << " co at y " << c.coY);
        FakeGameObject co;
        co.Letxpos(100);
        co.Letypos(c.coY);
        CellObject_BBall& ball = TheBall();
        ball.Letxpos(static_cast<std::int16_t>(100 + c.dx));
        ball.Letypos(static_cast<std::int16_t>(c.coY - c.dy));
        // Every case starts from the same steps, −10 and −7, so each expected result holds for
        // these starting steps.
        ball.SetHDisposition(-10);
        ball.SetVDisposition(-7);
        ball.ChangeDirection(co, 1);
        EXPECT_EQ(ball.GetHDisposition(), c.h);
        EXPECT_EQ(ball.GetVDisposition(), c.v);
        // Each call sounds the bounce exactly once, whichever way the ball turns.
        EXPECT_EQ(SoundsPlayed(), Lines{"ballbounce.wma"});
    }
}

// With velocity 0, the ball at (140, 535) beside the paddle at (100, 550), offsets 40 and 15,
// turns to 10 and −4. That matches the velocity-1 case with the same offsets above.
TEST_F(Ball, AVelocityOfZeroTurnsTheBallAsOneDoes)
{
    FakeGameObject co;
    co.Letxpos(100);
    co.Letypos(550);
    CellObject_BBall& ball = TheBall();
    ball.Letxpos(140);
    ball.Letypos(535);
    ball.ChangeDirection(co, 0);
    EXPECT_EQ(ball.GetHDisposition(), 10);
    EXPECT_EQ(ball.GetVDisposition(), -4);
}

TEST_F(Ball, ItMeetsACellWhenACornerOfEitherLiesOnTheOther)
{
    // Brick 1 (file 5, 15 by 15) stands at (150, 0), brick 4 (file 3, 13 by
    // 13) at (150, 50), the paddle (20 by 20) at (350, 550).
    struct Case {
        std::int16_t x, y;
        int brick;
        bool met;
    };
    for (const Case& c : {Case{160, 10, 1, true},   // the ball's top-left corner on the brick
                          Case{135, 40, 4, true},   // its bottom-right corner
                          Case{145, 45, 4, true},   // larger than the brick, covering it
                          Case{170, 10, 1, false},  // beside it
                          Case{165, 10, 1, false},  // on its right edge only
                          Case{152, -1, 1, true},   // at the top, over the brick it overlaps
                          Case{152, -1, 4, false},  // but not over the one below it
                          Case{152, 100, 4, false}}) {
        SCOPED_TRACE(testing::Message() << "ball at (" << c.x << ", " << c.y << ") brick " << c.brick);
        TheBall().Letxpos(c.x);
        TheBall().Letypos(c.y);
        // The brick is 15 by 15 from (150, 0). From (165, 10) the ball's top-left corner lies on
        // the brick's right edge at x 165, which does not count, while from (160, 10) it lies
        // inside.
        EXPECT_EQ(TheBall().DidWeHitCell(Brick(c.brick)), c.met);
    }
    TheBall().Letxpos(352);
    TheBall().Letypos(-1);
    // From (352, −1) the 20-high ball spans y −1 to 19, far above the paddle at 550. From (352,
    // 540) its bottom corners at y 560 lie on the paddle.
    EXPECT_FALSE(TheBall().DidWeHitCell(*area->Paddle()));
    TheBall().Letypos(540);
    EXPECT_TRUE(TheBall().DidWeHitCell(*area->Paddle()));
}

}  // namespace

// The brick game's area: its field, its tick (bricks, paddle, gutter, win),
// the pause for a replay and the paddle's goal.
#include "subgames/bricks/PlayAreaObject_Bkr.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/subgames/bricks/BrickGameTest.h"

namespace {

using brickstest::Lines;
using Place = std::pair<std::int16_t, std::int16_t>;

class BrickPlayArea : public brickstest::BrickGameTest {
protected:
    static Place PlaceOf(GameObject& object) { return {object.Getxpos(), object.Getypos()}; }
    static GameObject& Brick(const PlayAreaObject_Bkr& area, int number)
    {
        return *area.Cells()[static_cast<std::size_t>(number - 1)];
    }
    static void PutBall(const PlayAreaObject_Bkr& area, std::int16_t x, std::int16_t y)
    {
        area.Ball()->Letxpos(x);
        area.Ball()->Letypos(y);
    }
    static Lines HiddenBricks(const PlayAreaObject_Bkr& area)
    {
        Lines hidden;
        for (const auto& brick : area.Cells())
            if (!brick->GetVisible())
                hidden.push_back(brick->GetObjectName());
        return hidden;
    }
    static void Move(PlayAreaObject_Bkr& area, std::int16_t x) { area.UpdateGameObject(x, 20, "mouseover"); }
};

TEST_F(BrickPlayArea, TurningOnBuildsThirtyTwoBricksFromTheirFilesThenTheBallAndThePaddle)
{
    auto area = TurnedOn();
    struct Row {
        int brick, file;
        std::int16_t x, y;
    };
    const Row rows[] = {
        {1, 5, 150, 0},    {2, 5, 200, 0},    {3, 4, 100, 50},   {4, 3, 150, 50},   {5, 2, 200, 50},
        {6, 1, 100, 50},   {7, 5, 150, 50},   {8, 3, 200, 100},  {9, 4, 100, 100},  {10, 2, 150, 100},
        {11, 5, 200, 100}, {12, 1, 100, 100}, {13, 5, 150, 150}, {14, 5, 200, 150}, {15, 2, 100, 150},
        {16, 3, 150, 150}, {17, 5, 200, 150}, {18, 1, 100, 200}, {19, 5, 150, 200}, {20, 2, 200, 200},
        {21, 4, 100, 200}, {22, 5, 150, 200}, {23, 5, 200, 250}, {24, 1, 100, 250}, {25, 2, 150, 250},
        {26, 5, 200, 250}, {27, 4, 100, 250}, {28, 3, 150, 300}, {29, 5, 200, 300}, {30, 1, 100, 300},
        {31, 5, 150, 300}, {32, 3, 200, 300},
    };
    ASSERT_EQ(area->Cells().size(), std::size(rows));
    const auto children = area->BaseObject()->GetChildren();
    ASSERT_EQ(children->Count(), std::size(rows) + 2);
    for (const Row& row : rows) {
        SCOPED_TRACE("brick " + std::to_string(row.brick));
        GameObject& brick = Brick(*area, row.brick);
        EXPECT_EQ(brick.GetObjectName(), "cell" + std::to_string(row.brick));
        EXPECT_EQ(brick.GetObjectType(), "cell1");
        EXPECT_EQ(brick.Getwidth(), 10 + row.file);  // the size of its file's picture
        EXPECT_EQ(PlaceOf(brick), (Place{row.x, row.y}));
        EXPECT_TRUE(brick.GetVisible());
        EXPECT_EQ(children->At(static_cast<std::size_t>(row.brick - 1)).get(), &brick);
    }
    EXPECT_EQ(children->At(32), area->Ball());
    EXPECT_EQ(children->At(33), area->Paddle());
    EXPECT_EQ(area->Ball()->GetObjectName(), "shot1");
    EXPECT_EQ(area->Ball()->GetObjectType(), "shot");
    EXPECT_EQ(PlaceOf(*area->Ball()), (Place{300, 300}));
    EXPECT_EQ(area->Paddle()->GetObjectName(), "paddle1");
    EXPECT_EQ(area->Paddle()->GetObjectType(), "paddle");
    EXPECT_EQ(PlaceOf(*area->Paddle()), (Place{350, 550}));
    EXPECT_EQ(area->Lives(), 3);
    EXPECT_EQ(area->GameState(), 1);
    EXPECT_TRUE(area->IsStopped());
    EXPECT_EQ(bricksScreen->messages, Lines{"showobj_Play1"});
}

TEST_F(BrickPlayArea, BricksAtOnePlaceVanishTogetherAndTheLastOneTurnsTheBall)
{
    auto area = Started();
    // Bricks 3 (14 by 14) and 6 (11 by 11) both stand at (100, 50).
    PutBall(*area, 105, 55);
    area->UpdateGameData();
    EXPECT_EQ(HiddenBricks(*area), (Lines{"cell3", "cell6"}));
    EXPECT_EQ(SoundsPlayed(), (Lines{"brickbounce.wma", "ballbounce.wma", "brickbounce.wma", "ballbounce.wma"}));
    // Seen from (100, 50) the ball lies at 315 degrees, less a little: right and up.
    EXPECT_EQ(PlaceOf(*area->Ball()), (Place{115, 45}));
    EXPECT_EQ(area->Lives(), 3);
    EXPECT_EQ(bricksScreen->messages, Lines{});
}

TEST_F(BrickPlayArea, TheWinComesATickAfterTheLastBrickAndIsTheOnlyResult)
{
    auto area = Started();
    for (const auto& brick : area->Cells())
        brick->LetVisible(brick->GetObjectName() == "cell3" || brick->GetObjectName() == "cell6");
    PutBall(*area, 105, 55);
    area->UpdateGameData();
    EXPECT_EQ(HiddenBricks(*area).size(), 32u);
    EXPECT_FALSE(area->HasEnded());
    EXPECT_EQ(bricksScreen->messages, Lines{});

    // A ball in the gutter in the tick of the win costs nothing.
    PutBall(*area, 300, 585);
    SoundsPlayed();
    area->UpdateGameData();
    EXPECT_TRUE(area->HasEnded());
    EXPECT_EQ(bricksScreen->messages, Lines{"subgame_won"});
    EXPECT_EQ(SoundsPlayed(), Lines{});
    EXPECT_EQ(area->Lives(), 3);
}

TEST_F(BrickPlayArea, EachLostBallPausesUntilRestartgameAndTheThirdLoses)
{
    auto area = Started();
    for (int lost = 1; lost <= 3; ++lost) {
        SCOPED_TRACE("ball " + std::to_string(lost));
        PutBall(*area, 400, 585);
        area->UpdateGameData();
        EXPECT_EQ(SoundsPlayed(), Lines{"hit.wma"});
        if (lost == 3) {
            EXPECT_TRUE(area->HasEnded());
            EXPECT_EQ(bricksScreen->messages, Lines{"subgame_lost"});
            break;
        }
        EXPECT_EQ(area->Lives(), 3 - lost);
        EXPECT_EQ(PlaceOf(*area->Ball()), (Place{300, 300}));
        EXPECT_EQ(bricksScreen->messages, Lines{"showobj_replay"});
        EXPECT_EQ(area->GameState(), 2);
        // Paused: the ball stands, and "startgame" does not end the pause.
        Send(*area, "startgame");
        area->UpdateGameData();
        EXPECT_EQ(PlaceOf(*area->Ball()), (Place{300, 300}));
        Send(*area, "restartGame");
        area->UpdateGameData();
        EXPECT_EQ(PlaceOf(*area->Ball()), (Place{310, 310}));
        bricksScreen->messages.clear();
        SoundsPlayed();
    }
}

TEST_F(BrickPlayArea, StopThenStartBringsEveryBrickBackAndEndsAPauseButNotTheLostLives)
{
    auto area = Started();
    PutBall(*area, 105, 55);
    area->UpdateGameData();
    PutBall(*area, 400, 585);
    area->UpdateGameData();
    ASSERT_EQ(area->GameState(), 2);
    ASSERT_EQ(HiddenBricks(*area).size(), 2u);

    Send(*area, "stopgame");
    EXPECT_EQ(HiddenBricks(*area).size(), 32u);
    Send(*area, "restartgame");  // only the game state: the game stays stopped
    EXPECT_TRUE(area->IsStopped());
    Send(*area, "startgame");
    EXPECT_EQ(HiddenBricks(*area), Lines{});
    EXPECT_EQ(area->GameState(), 1);
    EXPECT_EQ(area->Lives(), 2);
}

TEST_F(BrickPlayArea, ThePaddleWaitsForAMoveWhileRunningAndThenJumpsToIt)
{
    auto area = TurnedOn();
    Move(*area, 600);  // stopped: no goal
    Send(*area, "startgame");
    area->UpdateGameData();
    EXPECT_EQ(PlaceOf(*area->Paddle()), (Place{350, 550}));

    Move(*area, 790);
    EXPECT_EQ(PlaceOf(*area->Paddle()), (Place{350, 550}));  // not before the next tick
    area->UpdateGameData();
    EXPECT_EQ(PlaceOf(*area->Paddle()), (Place{790, 550}));  // past the right edge, as asked

    PutBall(*area, 400, 585);
    area->UpdateGameData();
    ASSERT_EQ(area->GameState(), 2);
    Move(*area, 120);  // a move in the pause is kept for the next tick that plays
    area->UpdateGameData();
    EXPECT_EQ(PlaceOf(*area->Paddle()), (Place{790, 550}));
    Send(*area, "restartgame");
    area->UpdateGameData();
    EXPECT_EQ(PlaceOf(*area->Paddle()), (Place{120, 550}));
}

TEST_F(BrickPlayArea, ThePaddleTurnsTheBallBackUp)
{
    auto area = Started();
    // The ball's bottom-left corner lies on the paddle at (350, 550).
    PutBall(*area, 360, 535);
    area->UpdateGameData();
    EXPECT_EQ(area->Ball()->GetHDisposition(), 10);
    EXPECT_EQ(area->Ball()->GetVDisposition(), -15);
    EXPECT_EQ(PlaceOf(*area->Ball()), (Place{370, 520}));
    EXPECT_EQ(SoundsPlayed(), Lines{"ballbounce.wma"});
}

TEST_F(BrickPlayArea, AnAcceptedBrickIsNoLongerMetNorCounted)
{
    auto area = Started();
    Send(*area, "selectcell5");
    Send(*area, "acceptedcell");
    ASSERT_EQ(area->Cells().size(), 31u);
    // Brick 5 stood alone at (200, 50).
    PutBall(*area, 200, 50);
    area->UpdateGameData();
    EXPECT_EQ(PlaceOf(*area->Ball()), (Place{210, 60}));
    EXPECT_EQ(SoundsPlayed(), Lines{});
}

// The end drops the bricks; the ball and the paddle leave the inner object's
// children but stay held, still loaded, until the area is released.
TEST_F(BrickPlayArea, TheBallAndThePaddleStayHeldUntilTheAreaEnds)
{
    auto area = Started();
    for (int lost = 1; lost <= 3; ++lost) {
        PutBall(*area, 400, 585);
        area->UpdateGameData();
        Send(*area, "restartgame");
    }
    ASSERT_TRUE(area->HasEnded());
    EXPECT_TRUE(area->Cells().empty());
    EXPECT_TRUE(area->BaseObject()->GetChildren()->IsEmpty());
    ASSERT_TRUE(area->Ball() && area->Paddle());
    EXPECT_EQ(area->Ball()->GetCurrentState(), "default");
    EXPECT_EQ(area->Paddle()->GetCurrentState(), "default");
    EXPECT_NE(area->Ball()->QuerySoundState("hit"), nullptr);

    area->Release(false);
    EXPECT_EQ(area->Ball()->QuerySoundState("hit"), nullptr);
    EXPECT_EQ(area->Paddle()->GetCurrentState(), "");
}

// Turned on again after its end (the screen shown again without being
// rebuilt), the area lets go of the ball and the paddle it held: they are
// released, and the new set has a ball and a paddle of its own.
TEST_F(BrickPlayArea, TurnedOnAgainAfterItsEndTheAreaReleasesTheBallAndThePaddleItHeld)
{
    auto area = Started();
    for (int lost = 1; lost <= 3; ++lost) {
        PutBall(*area, 400, 585);
        area->UpdateGameData();
        Send(*area, "restartgame");
    }
    ASSERT_TRUE(area->HasEnded());
    const std::shared_ptr<CellObject> ball = area->Ball();
    const std::shared_ptr<CellObject> paddle = area->Paddle();

    area->TurnOn();
    EXPECT_EQ(ball->QuerySoundState("hit"), nullptr);
    EXPECT_EQ(paddle->GetCurrentState(), "");
    ASSERT_TRUE(area->Ball() && area->Paddle());
    EXPECT_NE(area->Ball(), ball);
    EXPECT_NE(area->Ball()->QuerySoundState("hit"), nullptr);
    EXPECT_EQ(area->BaseObject()->GetChildren()->Count(), 34u);
    area->Release(false);
}

// The brick game has no shots: its enemy fire launches nothing, and the
// game plays on as before.
TEST_F(BrickPlayArea, EnemyFireLaunchesNothing)
{
    auto area = Started();
    area->EnemyFire(150, 0);
    area->EnemyFire(-5, 700);
    EXPECT_EQ(HiddenBricks(*area), Lines{});
    EXPECT_EQ(area->BaseObject()->GetChildren()->Count(), 34u);
    EXPECT_EQ(SoundsPlayed(), Lines{});
    EXPECT_EQ(bricksScreen->messages, Lines{});
    area->UpdateGameData();
    EXPECT_EQ(PlaceOf(*area->Ball()), (Place{310, 310}));
}

}  // namespace

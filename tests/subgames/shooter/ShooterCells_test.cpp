// The shooter's cells on their own: the enemy's swing and fire, the ship's
// jump, a shot's flights and its hit countdown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "subgames/shooter/CellObject_Shooter.h"
#include "subgames/shooter/CellObject_Shot.h"
#include "subgames/shooter/EnemyFire.h"
#include "tests/subgames/shooter/ShooterFixture.h"

namespace {

// A parent that writes down where its enemies fire from.
class FireSpy final : public ParentObject, public EnemyFireTarget {
public:
    // Accepts every message and does nothing with it. Only the fire it receives matters to these
    // tests.
    void HandleMessage(const std::string&, const GameObjectPtr&, bool, bool&) override {}
    void EnemyFire(std::int16_t xpos, std::int16_t ypos) override { shots.push_back({xpos, ypos}); }
    std::vector<std::pair<std::int16_t, std::int16_t>> shots;
};

class ShooterCells : public shootertest::ShooterTest {
protected:
    template <class Cell>
    std::shared_ptr<Cell> Loaded(const std::string& data = "\\Info\\cell\\data.txt")
    {
        auto cell = std::make_shared<Cell>();
        std::int16_t width = 300;
        std::int16_t height = 300;
        // The spy is the parent, so an enemy's fire reaches the spy's list.
        cell->LoadObject("cell", "cell", data, 1, spy, width, height, "nothing", cell, "unused", 0);
        return cell;
    }

    // The single draw sets the enemy's speed. The goal (0, 7) is the point it swings from.
    std::shared_ptr<CellObject_Shooter> Enemy(float draw, bool turnedOn = true)
    {
        Draws({draw});
        auto enemy = Loaded<CellObject_Shooter>();
        if (turnedOn)
            enemy->TurnOn(800, 600);
        enemy->SetGoal(0, 7);
        return enemy;
    }

    // Shows the shot at its goal and clears any earlier hit with Reset. The good flag then sets
    // which way the shot flies.
    std::shared_ptr<CellObject_Shot> Fired(bool good, std::int16_t x, std::int16_t y)
    {
        auto shot = Loaded<CellObject_Shot>();
        shot->TurnOn(800, 600);
        shot->LetVisible(true);
        shot->SetGoal(x, y);
        shot->Reset();
        shot->SetGoodCell(good);
        return shot;
    }

    std::shared_ptr<FireSpy> spy = std::make_shared<FireSpy>();
};

TEST_F(ShooterCells, AnEnemySwingsAtItsSpeedAndTurnsAtOrBeyondTheLimitAndAtZero)
{
    struct Case {
        float draw;
        std::int16_t speed;
        std::size_t peakAt;
        std::int16_t peak, afterPeak;
        std::size_t backAt;
    };
    // Speed 3 climbs from 0 to 150 at update 50, turns, and is back at 0 at update 100. Speed 4
    // overshoots to 152 at update 38 before it turns, and is back at 0 at update 76. Speed 5
    // reaches 150 at update 30 and is back at 0 at update 60.
    for (const Case& c :
         {Case{0.0f, 3, 50, 150, 147, 100}, Case{0.5f, 4, 38, 152, 148, 76}, Case{0.9f, 5, 30, 150, 145, 60}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        auto enemy = Enemy(c.draw);
        ASSERT_EQ(enemy->Speed(), c.speed);
        std::vector<std::int16_t> shown;
        for (int i = 0; i < 130; ++i) {
            enemy->Update();
            shown.push_back(enemy->Getxpos());
            ASSERT_EQ(enemy->Getypos(), 7);
        }
        EXPECT_EQ(shown[0], 0);
        EXPECT_EQ(shown[1], c.speed);
        EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), c.peak);
        EXPECT_EQ(shown[c.peakAt], c.peak);
        EXPECT_EQ(shown[c.peakAt + 1], c.afterPeak);
        EXPECT_EQ(shown[c.backAt], 0);
        EXPECT_EQ(shown[c.backAt + 1], c.speed);
    }
}

TEST_F(ShooterCells, AnEnemyFiresWhenRTimesTheOddsRoundsToOne)
{
    struct Case {
        float draw;
        bool turnedOn;
        bool fires;
    };
    // 150 r: 1.17 fires; 0.29 and 1.76 do not; a cell never turned on has the odds 0.
    for (const Case& c : {Case{1.0f / 128, true, true}, Case{1.0f / 512, true, false}, Case{3.0f / 256, true, false},
                          Case{1.0f / 128, false, false}}) {
        SCOPED_TRACE("r " + std::to_string(c.draw) + (c.turnedOn ? "" : " never turned on"));
        spy->shots.clear();
        auto enemy = Enemy(c.draw, c.turnedOn);
        enemy->SetGoal(30, 40);
        enemy->Update();
        enemy->Update();
        if (c.fires)
            EXPECT_EQ(spy->shots, (std::vector<std::pair<std::int16_t, std::int16_t>>{{30, 40}, {33, 40}}));
        else
            EXPECT_TRUE(spy->shots.empty());
    }
}

TEST_F(ShooterCells, TheShipJumpsToItsGoalAndNeverFires)
{
    // This draw makes an enemy fire, yet a good cell does not fire at all.
    auto ship = Enemy(1.0f / 128);
    ship->SetGoodCell(true);
    ship->SetGoal(700, 535);
    ship->Update();
    EXPECT_EQ(ship->Getxpos(), 700);
    EXPECT_EQ(ship->Getypos(), 535);
    EXPECT_TRUE(spy->shots.empty());
}

TEST_F(ShooterCells, AShotFliesTwelvePixelsATickUntilItLeavesTheField)
{
    struct Case {
        const char* what;
        bool good;
        std::int16_t x, y;
        std::int16_t lastShown;
        int updatesShown;  // hidden on the next one
        std::int16_t hiddenAt;
    };
    // Each update moves the shot 12 pixels. Up from 535, the 45th update shows it at 535 − 12 × 44
    // = 7, and the next update hides it at −5. Down from 100, the 42nd update shows it at 592, and
    // the next hides it at 604, past the field's height of 600. A shot at (0, 0) is shown once,
    // then hidden at −12.
    for (const Case& c :
         {Case{"the player's, up", true, 120, 535, 7, 45, -5}, Case{"an enemy's, down", false, 120, 100, 592, 42, 604},
          Case{"never fired", true, 0, 0, 0, 1, -12}}) {
        SCOPED_TRACE(c.what);
        auto shot = Fired(c.good, c.x, c.y);
        for (int i = 1; i <= c.updatesShown; ++i) {
            shot->Update();
            ASSERT_TRUE(shot->GetVisible()) << "update " << i;
            ASSERT_EQ(shot->Getxpos(), c.x);
        }
        EXPECT_EQ(shot->Getypos(), c.lastShown);
        shot->Update();
        EXPECT_FALSE(shot->GetVisible());
        EXPECT_EQ(shot->Getypos(), c.hiddenAt);
        shot->Update();
        EXPECT_EQ(shot->Getypos(), c.hiddenAt);  // it no longer advances
    }
}

TEST_F(ShooterCells, AHitShotShowsBadForTwoUpdatesAndASecondHitCountsAgain)
{
    struct Case {
        const char* what;
        std::vector<const char*> steps;  // "hit" or "update"
        std::vector<bool> visibleAfterUpdates;
    };
    // After a hit, the shot is shown for two more updates and hidden on the third. A second hit
    // starts the count again, so it is shown for one update more.
    for (const Case& c : {Case{"one hit", {"hit", "update", "update", "update"}, {true, true, false}},
                          Case{"a second hit before it vanished",
                               {"hit", "update", "hit", "update", "update", "update"},
                               {true, true, true, false}}}) {
        SCOPED_TRACE(c.what);
        auto shot = Fired(true, 100, 300);
        shot->Update();
        std::vector<bool> visible;
        for (const std::string step : c.steps) {
            if (step == "hit") {
                shot->LetGettingDestroyed(true);
                EXPECT_EQ(shot->GetCurrentState(), "bad");
            } else {
                shot->Update();
                visible.push_back(shot->GetVisible());
            }
        }
        EXPECT_EQ(visible, c.visibleAfterUpdates);
        // Reset clears both the hit flag and the "bad" state.
        shot->Reset();
        EXPECT_FALSE(shot->GettingDestroyed());
        EXPECT_EQ(shot->GetCurrentState(), "default");
    }

    auto unmarked = Fired(true, 100, 300);
    unmarked->LetGettingDestroyed(false);
    EXPECT_EQ(unmarked->TicksLeft(), 2);
    for (int i = 0; i < 5; ++i)
        unmarked->Update();
    EXPECT_TRUE(unmarked->GetVisible());
    EXPECT_EQ(unmarked->TicksLeft(), 2);  // without the flag the count does not run
    EXPECT_EQ(unmarked->GetCurrentState(), "default");
}

}  // namespace

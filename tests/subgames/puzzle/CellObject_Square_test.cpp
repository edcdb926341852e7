// The puzzle's tile: its glides and its presses.
#include "subgames/puzzle/CellObject_Square.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/subgames/puzzle/PuzzleTest.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// The tile's area: it writes down presses, arrivals and messages.
class SpyArea final : public ParentObject, public SquareTileOwner {
public:
    // The message the tile's script sends ends up here; with the fixture's script it is
    // "tilescript", after every press and click the cases expect.
    void HandleMessage(const std::string& message, const GameObjectPtr&, bool, bool&) override
    {
        log.push_back(message);
    }
    // Which is the tile's current state, so a tile from Made logs "clicked p4".
    void SquareClicked(CellObject_Square&, const std::string& Which) override { log.push_back("clicked " + Which); }
    // Glide counts these lines to find the tick on which a glide arrives.
    void AnimationDone() override { log.push_back("done"); }
    std::vector<std::string> log;
};

class Tile : public puzzletest::PuzzleTest {
protected:
    // Builds a tile owned by the spy, showing state p4 and turned on at its home, then updates it
    // once so tests start from a settled tile.
    std::shared_ptr<CellObject_Square> Made(std::int16_t homeX, std::int16_t homeY)
    {
        auto tile = std::make_shared<CellObject_Square>();
        std::int16_t width = 300;
        std::int16_t height = 300;
        tile->LoadObject("Square1", "Square1", "\\Info\\area\\tile\\data.txt", 1, owner, width, height, "nothing", tile,
                         "unused", 0);
        tile->ProcessState("p4");
        tile->TurnOn(homeX, homeY);
        tile->Update();
        return tile;
    }
    // Where the tile stands after each of count updates, and the tick of
    // each arrival.
    Points Glide(CellObject_Square& tile, int count)
    {
        Points shown;
        // Each pass is one Update. It records the position afterwards and, as a tick number
        // counted from 1, every "done" the spy logged during that pass.
        for (int i = 0; i < count; ++i) {
            tile.Update();
            shown.emplace_back(tile.Getxpos(), tile.Getypos());
            for (const std::string& line : owner->log)
                if (line == "done")
                    arrivals.push_back(i + 1);
            // Clearing after each pass means a "done" is counted only on the tick it appeared.
            owner->log.clear();
        }
        return shown;
    }

    std::shared_ptr<SpyArea> owner = std::make_shared<SpyArea>();
    std::vector<int> arrivals;
};

TEST_F(Tile, AGlideShowsEqualFractionsOfTheWayAndArrivesOnItsLastStep)
{
    struct Case {
        const char* what;
        int fromX, fromY, toX, toY, steps;
        Points shown;
        std::vector<int> arrivals;
    };
    // Reading "three steps": the first update still shows (0, 0), the next two move a third of the
    // way each, (10, 20) then (20, 40), and "done" comes on update 3. For 5 in 2 steps, half of 5
    // is 2.5, shown as 2. With no steps, or fewer than none, the goal shows at once and "done"
    // comes on the first update.
    const std::vector<Case> cases = {
        {"three steps", 0, 0, 30, 60, 3, {{0, 0}, {10, 20}, {20, 40}, {30, 60}, {30, 60}}, {3}},
        {"halves to even", 0, 0, 5, 0, 2, {{0, 0}, {2, 0}, {5, 0}}, {2}},
        {"no step ends at the goal at once", 10, 10, 40, 50, 0, {{40, 50}, {40, 50}}, {1}},
        {"fewer than none too", 10, 10, 40, 50, -3, {{40, 50}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arrivals.clear();
        auto tile = Made(static_cast<std::int16_t>(c.fromX), static_cast<std::int16_t>(c.fromY));
        EXPECT_EQ(tile->Getxpos(), c.fromX);
        tile->SetGoal(static_cast<std::int16_t>(c.toX), static_cast<std::int16_t>(c.toY),
                      static_cast<std::int16_t>(c.steps));
        EXPECT_EQ(Glide(*tile, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_EQ(arrivals, c.arrivals);
        EXPECT_EQ(tile->GetCurrentPosition().X, c.toX);
        EXPECT_EQ(tile->GetCurrentPosition().Y, c.toY);
    }
}

TEST_F(Tile, ANewGoalRestartsFromHome)
{
    auto tile = Made(0, 0);
    tile->SetGoal(100, 0, 4);
    Glide(*tile, 3);  // at 50 now
    // The second glide starts from (0, 0), where the tile was turned on, not from 50 where the
    // first one stopped.
    tile->SetGoal(0, 100, 2);
    EXPECT_EQ(Glide(*tile, 3), (Points{{0, 0}, {0, 50}, {0, 100}}));
    EXPECT_EQ(arrivals, std::vector<int>{2});
}

TEST_F(Tile, APressInsideTellsTheAreaAndEveryPressReachesTheScript)
{
    struct Case {
        const char* what;
        int dx, dy;
        const char* action;
        std::vector<std::string> log;
    };
    auto tile = Made(100, 200);
    const int w = tile->Getwidth();
    const int h = tile->Getheight();
    // Offsets of exactly w and h still count as inside, but -1 and h + 1 do not. A press or click
    // anywhere reaches the script, including the mixed-case handMouseClick. Moves and releases
    // reach neither the area nor the script.
    const std::vector<Case> cases = {
        {"the top-left corner", 0, 0, "mousedown", {"clicked p4", "tilescript"}},
        {"one beyond the right and bottom edges", w, h, "handMouseClick", {"clicked p4", "tilescript"}},
        {"one to the left", -1, 5, "mousedown", {"tilescript"}},
        {"one below", 5, h + 1, "mouseclick", {"tilescript"}},
        {"a move", 5, 5, "mouseover", {}},
        {"a release", 5, 5, "mouseup", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner->log.clear();
        // The tile's home is (100, 200), so each case's offset is measured from its top-left
        // corner.
        tile->UpdateGameObject(static_cast<std::int16_t>(100 + c.dx), static_cast<std::int16_t>(200 + c.dy), c.action);
        EXPECT_EQ(owner->log, c.log);
    }
}

}  // namespace

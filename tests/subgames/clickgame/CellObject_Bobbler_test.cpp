// The click game's cell: its start steps from the draws, the move with its
// turns at the edges, the change of direction and the corner test.
#include "subgames/clickgame/CellObject_Bobbler.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/globals/GlobalVariables.h"
#include "platform/time/Random.h"
#include "platform/time/ScriptedRandom.h"
#include "support/FakeGameObject.h"
#include "tests/platform/TempFolder.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// Globals are reset before each test, and the random source is put back after each. This way no
// scripted source is left installed for the next test, even when a check fails.
class BobblerCell : public ::testing::Test {
protected:
    void SetUp() override { GlobalVariables::ResetAllGlobals(); }
    void TearDown() override { platform::SetRandom(installed); }

    // A cell whose two start steps come from the two draws.
    std::shared_ptr<CellObject_Bobbler> MadeWith(float horizontal, float vertical)
    {
        // draws lives only in this function, so the source installed before is restored as soon as
        // the cell is built. Only the constructor runs while the scripted source is installed, and
        // it takes the horizontal draw first.
        platform::ScriptedRandom draws({horizontal, vertical});
        platform::SetRandom(&draws);
        auto cell = std::make_shared<CellObject_Bobbler>();
        platform::SetRandom(installed);
        return cell;
    }

    // A cell at (x, y), 40 by 30, with the given steps.
    std::shared_ptr<CellObject_Bobbler> At(std::int16_t x, std::int16_t y, std::int16_t h, std::int16_t v)
    {
        // Draws of 0.5 give steps 0 and 0. The place, size and steps are all set afterwards, so
        // the draws leave no trace on the cell returned.
        auto cell = MadeWith(0.5f, 0.5f);
        cell->Letxpos(x);
        cell->Letypos(y);
        cell->Letwidth(40);
        cell->Letheight(30);
        cell->SetHDisposition(h);
        cell->SetVDisposition(v);
        return cell;
    }

    platform::HeadlessPlatform headless;
    // Members start in declared order, so this is taken after the headless platform is built. It
    // is what TearDown restores.
    platform::Random* installed = &platform::GetRandom();
};

TEST_F(BobblerCell, StartStepsAreRoundedHalfToEvenFromTheDraws)
{
    struct Case {
        float horizontalDraw, verticalDraw;
        std::int16_t h, v;
    };
    // The cases fit h = draw × 8 − 4 and v = draw × 10 − 5, rounded half to even. For example,
    // 0.0625 gives −3.5, so −4, and 0.25 gives −2.5, so −2.
    for (const Case& c : {Case{0.0f, 0.25f, -4, -2}, Case{0.0625f, 0.75f, -4, 2}, Case{0.5f, 0.5f, 0, 0},
                          Case{0.9375f, 0.0f, 4, -5}, Case{0.999f, 0.96f, 4, 5}}) {
        auto cell = MadeWith(c.horizontalDraw, c.verticalDraw);
        EXPECT_EQ(cell->GetHDisposition(), c.h) << "draw " << c.horizontalDraw;
        EXPECT_EQ(cell->GetVDisposition(), c.v) << "draw " << c.verticalDraw;
    }
}

TEST_F(BobblerCell, UpdateTurnsAtTheEdgesBeforeItMoves)
{
    struct Case {
        const char* what;
        std::int16_t x, y, h, v;
        int updates;
        std::int16_t xAfter, yAfter, hAfter, vAfter;
    };
    // The cell is 40 by 30, so its right edge is at 800 from x 760 and its
    // bottom at 600 from y 570.
    for (const Case& c : {
             // At an edge the step becomes a fixed 10 across or 8 up and down, pointing back into
             // the field, whatever it was. So −3 at the left edge becomes 10, and a step of 0 at x
             // 800 becomes −10. The cell moves by the new step in the same update. From x 5 the
             // first update finds no edge and goes to −5; only the second update turns.
             Case{"left edge", 0, 100, -3, 1, 1, 10, 101, 10, 1},
             Case{"right edge", 760, 100, 3, 1, 1, 750, 101, -10, 1},
             Case{"wholly beyond the right edge", 800, 100, 0, 0, 1, 790, 100, -10, 0},
             Case{"one step beyond, then back", 5, 100, -10, 0, 1, -5, 100, -10, 0},
             Case{"one step beyond, then back", 5, 100, -10, 0, 2, 5, 100, 10, 0},
             Case{"top edge", 100, 0, 2, -5, 1, 102, 8, 2, 8},
             Case{"bottom edge", 100, 570, 2, 5, 1, 102, 562, 2, -8},
             Case{"still inside the field", 400, 300, 0, 0, 3, 400, 300, 0, 0},
             Case{"upright inside the field", 400, 300, 0, 4, 2, 400, 308, 0, 4},
         }) {
        SCOPED_TRACE(c.what);
        auto cell = At(c.x, c.y, c.h, c.v);
        for (int i = 0; i < c.updates; ++i)
            cell->Update();
        EXPECT_EQ(cell->Getxpos(), c.xAfter);
        EXPECT_EQ(cell->Getypos(), c.yAfter);
        EXPECT_EQ(cell->GetHDisposition(), c.hAfter);
        EXPECT_EQ(cell->GetVDisposition(), c.vAfter);
    }
}

TEST_F(BobblerCell, ChangeDirectionFollowsTheSignsOfBothSteps)
{
    struct Case {
        std::int16_t h, v, hAfter, vAfter;
    };
    // A zero step mostly counts with the positive ones: (0, 0) and (2, 0) turn like (3, 4), and
    // (−3, 0) turns like (−3, 2). Of these cases, only (0, −5) is left as it was.
    for (const Case& c : {Case{3, 4, -10, -8}, Case{0, 0, -10, -8}, Case{2, 0, -10, -8}, Case{3, -2, 10, 8},
                          Case{-3, -2, -10, 8}, Case{-3, 2, 10, -8}, Case{-3, 0, 10, -8}, Case{0, -5, 0, -5}}) {
        auto cell = At(100, 100, c.h, c.v);
        cell->ChangeDirection();
        EXPECT_EQ(std::pair(cell->GetHDisposition(), cell->GetVDisposition()), std::pair(c.hAfter, c.vAfter))
            << "steps " << c.h << ", " << c.v;
    }
}

// An object with a picture that answers for the points of its box (edges
// included) and writes down each point it is asked about.
class Target final : public FakeGameObject {
public:
    // The box runs from (x, y) to (x + w, y + h).
    Target(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h) : m_x(x), m_y(y), m_w(w), m_h(h) {}
    // A nonzero handle gives the target a picture, so its points are answered by the box test
    // below.
    GdiHandle GetPictureHandle() override { return 1; }
    bool AreWeOnTheObject(std::int16_t X, std::int16_t Y) override
    {
        asked.emplace_back(X, Y);
        // Both edges count, so a box from x 90 of width 20 answers for x 90 through 110.
        return m_x <= X && X <= m_x + m_w && m_y <= Y && Y <= m_y + m_h;
    }
    // Every point asked, in the order asked, stored as ints so the expected list can be written as
    // plain numbers.
    std::vector<std::pair<int, int>> asked;

private:
    std::int16_t m_x, m_y, m_w, m_h;
};

TEST_F(BobblerCell, DidWeHitCellAsksAllFourCornersOfTheCellAndNoOtherPoint)
{
    auto cell = At(100, 200, 0, 0);  // corners (100, 200) to (140, 230)
    struct Case {
        const char* what;
        Target target;
        bool hit;
    };
    // Each case is copied into c, so its target starts with an empty list and can be written to.
    // The const elements of the initializer list could not be written to.
    for (Case c : {Case{"covers the top-left corner", Target(90, 190, 20, 20), true},
                   Case{"covers the bottom-right corner", Target(135, 225, 50, 50), true},
                   Case{"smaller, inside the cell", Target(110, 205, 10, 10), false},
                   Case{"beside the cell", Target(200, 200, 40, 40), false}}) {
        SCOPED_TRACE(c.what);
        // All four corners are asked even when the first already lies on the target. A target
        // wholly inside the cell is not met, because none of the cell's corners lie on it.
        EXPECT_EQ(cell->DidWeHitCell(c.target), c.hit);
        EXPECT_EQ(c.target.asked, (std::vector<std::pair<int, int>>{{100, 200}, {140, 200}, {100, 230}, {140, 230}}));
    }
}

}  // namespace

// The puzzle's game: the deal on the tiles, slides and shakes, the clicks it
// ignores, the solve with the flight off the screen, the time limit and the
// win on the clock, and settings that make no board.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/VirtualClock.h"
#include "tests/subgames/puzzle/PuzzleTest.h"

namespace {

using Board = std::vector<std::int16_t>;
using Points = std::vector<std::pair<int, int>>;
using puzzletest::kInOrder;
using subgametest::Lines;

class SquareGame : public puzzletest::PuzzleTest {
protected:
    // Pieces 1 to 8 dealt in order, then 6, 5 and 4 slid on: the hole at 4.
    std::shared_ptr<PlayAreaObject_Square> HoleAtFour()
    {
        auto area = Dealt();
        for (int p : {6, 5, 4}) {
            Press(*area, p);
            Ticks(area, 8);
        }
        EXPECT_EQ(area->Board(), (Board{1, 2, 3, 0, 4, 5, 7, 8, 6}));
        return area;
    }
    // Dealt in order; 8 slides into the hole and back: solved.
    void Solve(const std::shared_ptr<PlayAreaObject_Square>& area, std::int64_t pauseBeforeLastMs = 0)
    {
        Press(*area, 8);
        Ticks(area, 7);
        clock->Advance(pauseBeforeLastMs);
        Press(*area, 9);
        Ticks(area, 7);
        ASSERT_TRUE(area->IsSolved());
    }
    // Ticks until a result, for at most a minute: the result and the tick.
    std::pair<std::string, std::int64_t> Result(const std::shared_ptr<PlayAreaObject_Square>& area)
    {
        for (int i = 0; i < 6000; ++i) {
            Ticks(area, 1);
            for (const std::string& message : screen->messages)
                if (message.starts_with("subgame_"))
                    return {message, clock->NowMs()};
        }
        return {"none", clock->NowMs()};
    }
    static Points At(const std::vector<std::shared_ptr<CellObject_Square>>& tiles, std::size_t first, std::size_t count)
    {
        Points points;
        for (std::size_t i = first; i < first + count; ++i)
            points.emplace_back(tiles[i]->Getxpos(), tiles[i]->Getypos());
        return points;
    }
};

TEST_F(SquareGame, TheDealShowsEachPieceOnATileAtItsPositionsHome)
{
    // Drawn 3 2 1 4 5 6 7 8, an odd deal: the first two pieces swap.
    auto area = Dealt({0.25F, 0.125F, 0, 0.375F, 0.5F, 0.625F, 0.75F, 0.875F});
    EXPECT_EQ(area->Board(), (Board{2, 3, 1, 4, 5, 6, 7, 8, 0}));
    const auto& tiles = area->Tiles();
    ASSERT_EQ(tiles.size(), 8u);
    Lines states;
    for (const auto& tile : tiles)
        states.push_back(tile->GetObjectName() + " " + tile->GetCurrentState());
    EXPECT_EQ(states, (Lines{"Square1 p2", "Square2 p3", "Square3 p1", "Square4 p4", "Square5 p5", "Square6 p6",
                             "Square7 p7", "Square8 p8"}));
    EXPECT_EQ(At(tiles, 0, 8),
              (Points{{250, 150}, {350, 150}, {450, 150}, {250, 250}, {350, 250}, {450, 250}, {250, 350}, {350, 350}}));
    EXPECT_EQ(area->GetChildren()->At(7), tiles[7]);
}

TEST_F(SquareGame, ATileBesideTheHoleSlidesIntoItAndNoTileWrapsAroundARow)
{
    struct Case {
        const char* what;
        int pressed;
        Board after;
    };
    const std::vector<Case> cases = {
        {"from above", 1, {0, 2, 3, 1, 4, 5, 7, 8, 6}},
        {"from the right", 5, {1, 2, 3, 4, 0, 5, 7, 8, 6}},
        {"from below", 7, {1, 2, 3, 7, 4, 5, 0, 8, 6}},
        {"the end of the row above shakes", 3, {1, 2, 3, 0, 4, 5, 7, 8, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto area = HoleAtFour();
        const auto tile = TileAt(*area, c.pressed);
        Draws({0.5F});
        Press(*area, c.pressed);
        EXPECT_TRUE(area->IsBusy());
        EXPECT_EQ(area->Board(), c.after);
        const bool slides = c.after[3] != 0;
        Ticks(area, slides ? 6 : 8);
        EXPECT_TRUE(area->IsBusy());
        Ticks(area, 1);
        EXPECT_FALSE(area->IsBusy());
        Ticks(area, 1);
        EXPECT_EQ(At({tile}, 0, 1), slides ? (Points{{250, 250}}) : (Points{{450, 150}}));
    }
}

TEST_F(SquareGame, AShakeIsTwoJittersAndTheWayHomeOfThreeTicksEach)
{
    auto area = Dealt();
    const auto tile = TileAt(*area, 3);
    Draws({0, 0.75F, 0.9F, 0.1F});
    Press(*area, 3);
    Points shown;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(area->IsBusy(), i < 9) << "tick " << i + 1;
        Ticks(area, 1);
        shown.push_back(At({tile}, 0, 1).front());
    }
    // Aims at (425, 162), then (470, 130), then home (450, 150).
    EXPECT_EQ(shown, (Points{{450, 150},
                             {442, 154},
                             {433, 158},
                             {425, 162},
                             {440, 151},
                             {455, 141},
                             {470, 130},
                             {463, 137},
                             {457, 143},
                             {450, 150}}));
    EXPECT_EQ(area->Board(), (Board{1, 2, 3, 4, 5, 6, 7, 8, 0}));
}

TEST_F(SquareGame, ClicksWhileBusyAfterTheSolveOrOnANameBeyondTheLastPieceMoveNothing)
{
    // A ninth name, which no tile of a 3 by 3 board shows.
    Lines states;
    for (int k = 1; k <= 9; ++k)
        states.insert(states.end(), {"p" + std::to_string(k), "nothing", "nothing", "tell", "-", "-"});
    WriteLines("Info/area/tile/states.txt", states);
    Lines names = PieceNames();
    names.push_back("p9");
    WriteSettings("60", "3", names);

    auto area = Dealt();
    const auto tile = TileAt(*area, 8);
    tile->ProcessState("p9");
    PressTile(*tile);
    EXPECT_FALSE(area->IsBusy());
    EXPECT_EQ(area->Board(), (Board{1, 2, 3, 4, 5, 6, 7, 8, 0}));

    area = Dealt();
    Press(*area, 6);
    const Board sliding = area->Board();
    Press(*area, 5);  // beside the hole the slide leaves behind
    EXPECT_EQ(area->Board(), sliding);
    area->UpdateGameObject(355, 255, "mousedown");  // the area passes nothing on
    EXPECT_EQ(area->Board(), sliding);

    area = Dealt();
    Solve(area);
    screen->messages.clear();
    Press(*area, 8);
    EXPECT_EQ(area->Board(), (Board{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_FALSE(area->IsBusy());
    EXPECT_EQ(screen->messages, Lines{"tilescript"});  // the tile's own script still runs
}

// A tile sent left lands with its right side up to 100 pixels past the left
// edge: wider than that span, it would otherwise stay on the screen, piled
// up at the edge with the others. (These tiles have no frames: each is as
// wide as the screen.)
TEST_F(SquareGame, AtTheSolveTheTilesFlyOffTheScreenInTenTicks)
{
    std::vector<float> draws = kInOrder;
    // left by half the span; right by a quarter; left by none of it
    draws.insert(draws.end(), {0.3F, 0.5F, 0.5F, 0.7F, 0.25F, 0.125F, 0.1F, 0.0F, 1.0F / 6});
    auto area = Dealt(draws);
    const int width = area->Tiles().front()->Getwidth();
    ASSERT_GT(width, 100);
    Solve(area);
    Ticks(area, 10);
    EXPECT_NE(At(area->Tiles(), 0, 1), (Points{{-50 - width, 300}}));
    Ticks(area, 1);
    EXPECT_EQ(At(area->Tiles(), 0, 3), (Points{{-50 - width, 300}, {825, 75}, {-width, 100}}));
    for (const Points::value_type& point : At(area->Tiles(), 0, 8)) {
        const bool left = point.first + width <= 0 && point.first >= -100 - width;
        EXPECT_TRUE(left || (point.first >= 800 && point.first <= 900)) << point.first;
        EXPECT_TRUE(point.second >= 0 && point.second <= 600);
    }
}

TEST_F(SquareGame, TheGameEndsByTheClock)
{
    struct Case {
        const char* what;
        const char* limit;
        std::int64_t startAtMs;
        bool solve;
        std::int64_t pauseBeforeSolvingMs;
        std::pair<std::string, std::int64_t> result;
    };
    // The virtual day starts at 12:00:00.000; the whole-second marks fall at
    // the start and at the solve.
    const std::vector<Case> cases = {
        {"won at the first tick more than 2 s past the solve's mark", "60", 0, true, 500, {"subgame_won", 3010}},
        {"a limit under 2 s loses a solved game", "1", 0, true, 0, {"subgame_lost", 1000}},
        {"lost when the limit is reached", "10", 400, false, 0, {"subgame_lost", 10000}},
        {"a limit of 0 loses once the time of day reaches the mark", "0", 600, false, 0, {"subgame_lost", 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings(c.limit, "3");
        platform::VirtualClock day;
        UseClock(day);
        auto area = TurnedOn();
        Draws(kInOrder);
        clock->Advance(c.startAtMs);
        Send(area, "startgame");
        if (c.solve)
            Solve(area, c.pauseBeforeSolvingMs);
        EXPECT_EQ(Result(area), c.result);
        EXPECT_EQ(area->GetChildren()->Count(), 0u);
    }
}

TEST_F(SquareGame, AGameAcrossMidnightStillEnds)
{
    WriteSettings("5", "3");
    platform::VirtualClock lateEvening({2004, 6, 1, 23, 59, 58});
    UseClock(lateEvening);
    auto area = TurnedOn();
    Draws(kInOrder);
    clock->Advance(600);
    Send(area, "startgame");  // the mark: 23:59:59
    EXPECT_EQ(Result(area), (std::pair<std::string, std::int64_t>{"subgame_lost", 6000}));
}

TEST_F(SquareGame, SettingsThatMakeNoBoardAreReportedOnceAndDealNothing)
{
    struct Case {
        const char* what;
        Lines areaData;
        Lines settings;
        std::size_t boxes;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"a missing file", {"<CurrentDirectory>\\none.txt"}, {}, 1, nullptr},
        {"no settings file", {"nothing"}, {}, 0, "area/data.txt: names no square settings file on line 6"},
        {"no line 6", {}, {}, 0, "area/data.txt: names no square settings file on line 6"},
        {"too few names",
         {"<CurrentDirectory>\\square.txt"},
         {"t", "60", "3", "100", "0", "0", "p1"},
         0,
         "area/square.txt: names 1 pieces; a board of 3 by 3 needs 8"},
        {"a name twice",
         {"<CurrentDirectory>\\square.txt"},
         {"t", "60", "2", "100", "0", "0", "a", "b", "a"},
         0,
         "area/square.txt: names the piece \"a\" twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.lines.clear();
        const std::size_t boxesBefore = Boxes().size();
        WriteAreaDataLines(c.areaData);
        if (!c.settings.empty())
            WriteLines("Info/area/square.txt", c.settings);
        auto area = TurnedOn();
        Send(area, "startgame");
        Send(area, "startgame");
        EXPECT_TRUE(area->IsStopped());
        EXPECT_EQ(area->GetChildren()->Count(), 0u);
        EXPECT_EQ(Boxes().size() - boxesBefore, c.boxes);
        Lines warnings;
        for (const std::string& line : trace.lines)
            if (line.starts_with("warn "))
                warnings.push_back(line);
        ASSERT_EQ(warnings.size(), c.warning ? 1u : 0u) << ::testing::PrintToString(warnings);
        if (c.warning) {
            EXPECT_NE(warnings.front().find(c.warning), std::string::npos) << warnings.front();
        }
    }
}

}  // namespace

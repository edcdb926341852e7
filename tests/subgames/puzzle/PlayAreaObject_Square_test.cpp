// The puzzle's part of the play-area frame: its settings file, turning on
// with its messages in order, its three words, the mouse, the stop and the
// one result.
#include "subgames/puzzle/PlayAreaObject_Square.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/globals/GlobalVariables.h"
#include "tests/subgames/puzzle/PuzzleTest.h"

namespace {

using subgametest::Lines;
using subgametest::StandInCell;

class Puzzle : public puzzletest::PuzzleTest {
protected:
    // A cell that writes down what reaches it, among the inner object's
    // children beside the tiles.
    std::shared_ptr<StandInCell> AddCell(const std::shared_ptr<PlayAreaObject_Square>& area, const std::string& name)
    {
        auto cell = std::make_shared<StandInCell>();
        std::int16_t width = 0;
        std::int16_t height = 0;
        cell->LoadObject("cell", name, "\\Info\\cell\\data.txt", 1, area, width, height, "nothing", cell, "unused", 0);
        // The cell joins the area's children beside the tiles, which is how UpdateGameObject can
        // pass mouse actions on to it.
        area->GetChildren()->Add(cell, name);
        return cell;
    }
};

TEST_F(Puzzle, TheSettingsFileGivesTheNumbersAtTheStartOfItsLinesAndEveryPieceName)
{
    // Read in order, the lines give the tile data file, time limit, board size, pitch, origin x,
    // origin y, then one piece name per line. A number is taken from the start of its line, so "90
    // seconds" gives 90 and "abc" gives 0. Halves round to the even neighbour, and an empty name
    // is kept as a piece name.
    WriteLines("Info/area/square.txt", {"<CurrentDirectory>\\tile\\data.txt", "90 seconds", "3.5", "2.5", "abc", "-4",
                                        "piece1", "", "Piece 3"});
    auto area = Load(std::make_shared<PlayAreaObject_Square>());
    EXPECT_EQ(area->TileDataFile(), "<CurrentDirectory>\\tile\\data.txt");
    EXPECT_EQ(area->TimeLimit(), 90);
    EXPECT_EQ(area->BoardSize(), 4);  // 3.5 to the even neighbour
    EXPECT_EQ(area->Pitch(), 2);      // and 2.5 too
    EXPECT_EQ(area->OriginX(), 0);
    EXPECT_EQ(area->OriginY(), -4);
    EXPECT_EQ(area->PieceNames(), (Lines{"piece1", "", "Piece 3"}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Puzzle, TurnOnSendsItsMessagesInOrderStartsAOneMillisecondTimerAndRegisters)
{
    auto area = Load(std::make_shared<PlayAreaObject_Square>());
    // The area stays stopped until a startgame. It becomes the global current square play area and
    // starts a 1 ms update timer.
    area->TurnOn();
    EXPECT_EQ(screen->messages,
              (Lines{"hideobj_HOK1", "hideobj_EOK1", "showobj_Play1", "showobj_Help1", "hideobj_Scoring1"}));
    EXPECT_TRUE(area->IsStopped());
    EXPECT_TRUE(area->GetObjectOn());
    EXPECT_EQ(GlobalVariables::g_ptrCurrentSquarePlayArea, area);
    ASSERT_EQ(timers.m_live.count(area->GameUpdateTimerID()), 1u);
    EXPECT_EQ(timers.m_live.at(area->GameUpdateTimerID()).intervalMs, 1);

    // The ID is kept first because TurnOff resets it to 0.
    const int timer = area->GameUpdateTimerID();
    area->TurnOff();
    EXPECT_EQ(timers.m_killed, std::vector<int>{timer});
    EXPECT_EQ(area->GameUpdateTimerID(), 0);
}

TEST_F(Puzzle, TheThreeWords)
{
    struct Case {
        const char* what;
        bool running;
        const char* message;
        Lines toScreen;
        bool stoppedAfter;
    };
    // A message that is exactly startgame or endgame, in any letter case, is the area's own.
    // Longer texts go to the inner object, which shows them on the screen. Stopgame counts
    // anywhere in the message but shows nothing while already stopped. Endgame always reports a
    // loss.
    const std::vector<Case> cases = {
        {"startgame starts", false, "STARTGAME", {}, false},
        {"startgame with more text is the inner object's", false, "startgame_now", {"startgame_now"}, true},
        {"stopgame anywhere stops", true, "do_stopgame", {"showobj_Play1", "hideobj_Scoring1"}, true},
        {"stopgame while stopped changes nothing", false, "stopgame", {}, true},
        {"endgame ends lost, even before a start", false, "endgame", {"subgame_lost"}, true},
        {"endgame while running", true, "EndGame", {"subgame_lost"}, true},
        {"endgame with more text is the inner object's", true, "endgame_now", {"endgame_now"}, false},
        {"no select here", true, "selectcell1", {"selectcell1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a freshly turned-on area whose screen log is empty.
        auto area = TurnedOn();
        if (c.running)
            Send(area, "startgame");
        Send(area, c.message);
        EXPECT_EQ(screen->messages, c.toScreen);
        EXPECT_EQ(area->IsStopped(), c.stoppedAfter);
    }
}

TEST_F(Puzzle, StopAndEndTakeTheTilesAwayAndRelease)
{
    auto area = Dealt();
    // Dealing a 3 by 3 board adds eight tiles, one for each piece.
    EXPECT_EQ(area->GetChildren()->Count(), 8u);
    std::weak_ptr<CellObject_Square> tile = area->Tiles().front();
    Send(area, "stopgame");
    EXPECT_EQ(area->GetChildren()->Count(), 0u);
    // The weak pointer expiring shows that the area held the last reference to the tile.
    EXPECT_TRUE(tile.expired());

    Send(area, "startgame");  // the names are free again
    ASSERT_EQ(area->GetChildren()->Count(), 8u);
    EXPECT_EQ(area->GetChildren()->At(0)->GetObjectName(), "Square1");
    tile = area->Tiles().front();
    area->EndGame(true);
    EXPECT_EQ(area->GetChildren()->Count(), 0u);
    EXPECT_TRUE(tile.expired());
}

// TurnOff alone leaves the tiles in place; the next TurnOn removes them before any new deal.
TEST_F(Puzzle, ATurnOnAfterAnInterruptedGameDropsItsTiles)
{
    auto area = Dealt();
    std::weak_ptr<CellObject_Square> tile = area->Tiles().front();
    area->TurnOff();  // the screen left without a stop
    area->TurnOn();
    EXPECT_EQ(area->GetChildren()->Count(), 0u);
    EXPECT_TRUE(tile.expired());
    Send(area, "startgame");
    EXPECT_EQ(area->GetChildren()->Count(), 8u);
}

// Of the two endgame messages and the direct EndGame, only one result is sent. A startgame after
// that result does not start a new game.
TEST_F(Puzzle, OneResult)
{
    auto area = TurnedOn();
    Send(area, "startgame");
    Send(area, "endgame");
    Send(area, "endgame");
    area->EndGame(true);
    Send(area, "startgame");
    EXPECT_EQ(screen->messages, Lines{"subgame_lost"});
    EXPECT_TRUE(area->IsStopped());
}

TEST_F(Puzzle, TheMouseReachesTheTilesWhileAGameRuns)
{
    auto area = TurnedOn();
    area->Letxpos(30);
    area->Letypos(40);
    // These draws deal the pieces 1 to 8 in order.
    Draws(puzzletest::kInOrder);
    Send(area, "startgame");
    Ticks(area, 1);  // the tiles at home, away from the point
    auto tile = AddCell(area, "cell1");
    for (const char* action : {"handmouseclick", "handmousedown", "handmouseup", "handmouseover", "handmousewheel"})
        area->UpdateGameObject(100, 200, action);
    EXPECT_EQ(*tile->calls, (Lines{"cell1 handmouseclick 40 120", "cell1 handmousedown 40 120",
                                   "cell1 handmouseup 40 120", "cell1 handmouseover 40 120"}));

    Send(area, "stopgame");
    // The stop cleared the area's children, so the cell is added again to show that nothing
    // reaches it while stopped.
    tile = AddCell(area, "cell1");
    area->UpdateGameObject(100, 200, "handmouseclick");
    EXPECT_EQ(*tile->calls, Lines{});
}

}  // namespace

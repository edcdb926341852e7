// The frame of the cell games on a stand-in game: loading and its settings,
// turning on, the message words, the mouse in each state, the game timer, a
// second TurnOn, the one result and the release of dropped cells.
#include "subgames/common/CellListPlayArea.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/globals/GlobalVariables.h"
#include "engine/logic/TimerCallbacks.h"
#include "tests/subgames/StandInGame.h"

namespace {

using enginetest::Access;
using GlobalVariables::g_ptrCurrentShooterPlayArea;
using subgametest::Lines;
using subgametest::StandInArea;
using subgametest::StandInCell;

class CellGame : public subgametest::SubgameTest {
protected:
    // An area turned on, with its log and the screen's messages cleared.
    std::shared_ptr<StandInArea> TurnedOn(PlayAreaKind kind = PlayAreaKind::Shooter)
    {
        // The log and the screen's messages are cleared after TurnOn, so a test's expectations see
        // only what it does itself. Without the clear, they would also hold the LoadCells,
        // PlaceCells and OnTurnedOn entries and the "showobj_Play1" that TurnOn sends.
        auto area = LoadStandIn(kind);
        area->TurnOn();
        area->calls->clear();
        screen->messages.clear();
        return area;
    }

    // The validity flag is an out value the tests never read. verifyMode stays false except for
    // the last "acceptedcell" of SelectAndAcceptedCell.
    static void Send(const std::shared_ptr<StandInArea>& area, const std::string& message, bool verifyMode = false)
    {
        bool isValid = true;
        area->HandleMessage(message, nullptr, verifyMode, isValid);
    }

    static Lines NamesOf(const std::vector<std::shared_ptr<CellObject>>& cells)
    {
        // Names come out in the vector's order, so a comparison with Lines checks the order of the
        // cells as well as their names.
        Lines names;
        for (const auto& cell : cells)
            names.push_back(cell->GetObjectName());
        return names;
    }

    // An animation that runs a timer, as a cell's picture may have.
    void Animate(StandInCell& cell)
    {
        // The state and its looping animation are added before the cell is turned on.
        // ProcessState("dance") then starts the animation, which
        // CellsTheAreaDropsAreReleasedWithTheirAnimations counts in g_cAnimatedObjects.
        Access::AddState(*cell.BaseObject(), "dance", "nothing", "loop");
        AddAnimation(*cell.BaseObject(), "loop", 100, "loop", {{"f1", "f2"}});
        cell.GameObject_TurnOn();
        cell.ProcessState("dance");
    }
};

TEST_F(CellGame, LoadingIgnoresThePreferencesAndKeepsTheCellListOfTheSettings)
{
    auto area = LoadStandIn();
    EXPECT_EQ(area->CellListPath(), folder.Path() + "\\Info\\area\\cells.txt");
    EXPECT_TRUE(area->GetVisible());
    EXPECT_EQ(area->GetCurrentState(), "default");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(area->IsStopped());  // made, not yet waiting: "startgame" is refused
    // "startgame" before TurnOn leaves the log empty, so OnGameStarting is not called.
    Send(area, "startgame");
    EXPECT_EQ(*area->calls, Lines{});
}

TEST_F(CellGame, ADataFileWithoutASettingsLineNamesNoFileAndShowsNoBox)
{
    // There is no sixth line, an empty one, or "nothing" in two cases. Each must give an empty
    // cell list path and no message box, so the word is matched without regard to case.
    for (const Lines& after : {Lines{}, Lines{""}, Lines{"nothing"}, Lines{"NOTHING"}}) {
        SCOPED_TRACE(after.empty() ? "no line 6" : "'" + after.front() + "'");
        WriteAreaDataLines(after);
        auto area = LoadStandIn();
        EXPECT_EQ(area->CellListPath(), "");
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(CellGame, AMissingFileIsToldOnce)
{
    // The settings line names a file that does not exist. Loading shows exactly one box that names
    // it and keeps no path.
    WriteAreaData("<CurrentDirectory>\\missing.txt");
    auto area = LoadStandIn();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("missing.txt not found"), std::string::npos) << Boxes()[0].text;
    EXPECT_EQ(area->CellListPath(), "");

    // A missing data file: the inner object's box, and no settings read.
    std::int16_t width = 0;
    std::int16_t height = 0;
    auto lost = std::make_shared<StandInArea>(PlayAreaKind::Shooter);
    // A data file that cannot be found adds a single box, for two in all. The settings check shows
    // none of its own for it.
    lost->LoadObject("playarea", "lost", folder.Path() + "\\Info\\nowhere\\data.txt", 0, screen, width, height,
                     "nothing", lost, "", 0);
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(CellGame, TheChildrenFileObjectsAreKeptOutOfSight)
{
    // A child added before TurnOn is left off. Afterwards the children hold only the two cells, so
    // it is not counted either.
    auto area = LoadStandIn();
    auto kept = std::make_shared<StandInCell>();
    area->AddChildObject(kept);
    area->TurnOn();
    EXPECT_FALSE(kept->GetObjectOn());
    EXPECT_EQ(NamesOf(area->Cells()), (Lines{"cell1", "cell2"}));
    EXPECT_EQ(area->GetChildren()->Count(), 2u);
}

// TurnOn loads the cells from the settings' file, places them, calls OnTurnedOn in that order, and
// shows Play1 as sent by "playarea". It starts the game timer and registers the area as the
// current shooter area. The timer's ID is the only live one.
TEST_F(CellGame, TurnOnBuildsTheFieldShowsPlay1StartsTheTimerAndRegisters)
{
    auto area = LoadStandIn();
    area->TurnOn();
    EXPECT_EQ(*area->calls,
              (Lines{"LoadCells " + folder.Path() + "\\Info\\area\\cells.txt", "PlaceCells", "OnTurnedOn"}));
    EXPECT_EQ(screen->messages, Lines{"showobj_Play1"});
    EXPECT_EQ(screen->senders, Lines{"playarea"});
    EXPECT_TRUE(area->IsStopped());
    EXPECT_TRUE(area->GetObjectOn());
    EXPECT_EQ(g_ptrCurrentShooterPlayArea, area);
    ASSERT_EQ(timers.m_live.size(), 1u);
    EXPECT_EQ(area->GameUpdateTimerID(), timers.m_live.begin()->first);
    // The cells are the inner object's children, the area their Parent.
    EXPECT_EQ(area->GetChildren()->Count(), 2u);
    // The first made cell reports this area as its owner.
    EXPECT_EQ(area->made[0]->AreaAs<StandInArea>(), area);
}

TEST_F(CellGame, TheGameTimerFollowsTheKindAndTheDifficulty)
{
    struct Case {
        PlayAreaKind kind;
        const char* difficulty;
        int intervalMs;
    };
    // The expected intervals: Shooter is 50 ms on "hard" in any case and 60 ms otherwise. Blinker
    // is 50 ms on hard and 75 ms on normal. Bobbler is 75 ms on Hard and 100 ms on Easy.
    for (const Case& c : {Case{PlayAreaKind::Shooter, "Hard", 50}, Case{PlayAreaKind::Shooter, "hard", 50},
                          Case{PlayAreaKind::Shooter, "HARD", 50}, Case{PlayAreaKind::Shooter, "Normal", 60},
                          Case{PlayAreaKind::Shooter, "Easy", 60}, Case{PlayAreaKind::Blinker, "hard", 50},
                          Case{PlayAreaKind::Blinker, "normal", 75}, Case{PlayAreaKind::Bobbler, "Hard", 75},
                          Case{PlayAreaKind::Bobbler, "Easy", 100}}) {
        SCOPED_TRACE(std::string(KindInfo(c.kind).typeWord) + " " + c.difficulty);
        GlobalVariables::g_strDifficulty = c.difficulty;
        auto area = LoadStandIn(c.kind);
        area->TurnOn();
        ASSERT_EQ(timers.m_live.count(area->GameUpdateTimerID()), 1u);
        EXPECT_EQ(timers.m_live.at(area->GameUpdateTimerID()).intervalMs, c.intervalMs);
        // TurnOff kills this case's timer, so each case finds only its own timer among the live
        // ones.
        area->TurnOff();
    }
}

TEST_F(CellGame, TheMessageWords)
{
    struct Case {
        const char* what;
        bool running;
        const char* message;
        Lines toScreen;
        bool runningAfter;
    };
    // "startgame" must be the whole message, in any case, while "stopgame" counts anywhere in it.
    // Stopping a running game shows Play1 again. Words the game does not take are passed to the
    // screen unchanged.
    const std::vector<Case> cases = {
        {"startgame while waiting starts", false, "startgame", {}, true},
        {"in any case", false, "StartGame", {}, true},
        {"with more text it is the inner object's, which passes it up",
         false,
         "startgame now",
         {"startgame now"},
         false},
        {"startgame while running changes nothing", true, "startgame", {}, true},
        {"stopgame while running stops", true, "stopgame", {"showobj_Play1"}, false},
        {"stopgame anywhere in the message", true, "please_stopgame", {"showobj_Play1"}, false},
        {"stopgame before select", true, "stopgame_select", {"showobj_Play1"}, false},
        {"stopgame while waiting changes nothing", false, "stopgame", {}, false},
        {"the game's own words", true, "gameword", {}, true},
        {"other words are the inner object's", true, "hideobj_nobody", {"hideobj_nobody"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto area = TurnedOn();
        if (c.running) {
            // "busy" is set after starting so the return to "default" on stopping can be seen. The
            // log is cleared so that only a fresh OnGameStarting would show.
            Send(area, "startgame");
            area->ProcessState("busy");
            area->calls->clear();
        }
        Send(area, c.message);
        EXPECT_EQ(screen->messages, c.toScreen);
        EXPECT_EQ(area->IsStopped(), !c.runningAfter);
        if (c.runningAfter && !c.running) {
            EXPECT_EQ(*area->calls, Lines{"OnGameStarting"});
            EXPECT_TRUE(area->made[0]->GetVisible());
        }
        if (c.running && !c.runningAfter) {
            EXPECT_FALSE(area->made[0]->GetVisible());
            EXPECT_FALSE(area->made[1]->GetVisible());
            EXPECT_EQ(area->GetCurrentState(), "default");
        }
    }
}

TEST_F(CellGame, SelectAndAcceptedCell)
{
    auto area = LoadStandIn();
    // The two "cell7" entries make one accepted cell leave a single cell7 behind.
    area->cellNames = {"cell5", "cell7", "cell7"};
    area->TurnOn();
    Send(area, "startgame");
    area->made[0]->ProcessState("bad");

    Send(area, "selectcell5-x");
    EXPECT_EQ(area->SelectionPrefix(), "cell5-x");
    // Selecting cell5 leaves its "bad" state alone. Selecting cell7 next puts cell5, the
    // previously selected cell, back to "default".
    EXPECT_EQ(area->made[0]->GetCurrentState(), "bad");  // nothing was selected before

    Send(area, "SELECTcell7-y");
    EXPECT_EQ(area->SelectionPrefix(), "cell7-y");
    EXPECT_EQ(area->made[0]->GetCurrentState(), "default");

    Send(area, "acceptedcell");
    EXPECT_EQ(area->SelectionPrefix(), "");
    EXPECT_EQ(NamesOf(area->Cells()), (Lines{"cell5", "cell7"}));
    EXPECT_EQ(area->GetChildren()->Count(), 2u);
    EXPECT_EQ(area->AcceptedCount(), 1u);  // the shooter keeps them aside

    // No cell is named cell9. "acceptedcell" then removes nothing and leaves the prefix reading
    // "cell9".
    Send(area, "selectcell9-a");
    Send(area, "acceptedcell");
    EXPECT_EQ(area->SelectionPrefix(), "cell9");
    EXPECT_EQ(area->Cells().size(), 2u);

    Send(area, "selectcell5");
    Send(area, "acceptedcell");
    EXPECT_EQ(screen->messages, Lines{"showobj_Play1"});
    // Only accepting the last remaining cell sends "subgamedone"; accepting cell5 before it did
    // not.
    Send(area, "selectcell7");
    Send(area, "acceptedcell", true);
    EXPECT_EQ(area->Cells().size(), 0u);
    EXPECT_EQ(screen->messages, (Lines{"showobj_Play1", "subgamedone"}));
}

TEST_F(CellGame, AnAcceptedCellOfTheOtherGamesIsReleased)
{
    auto area = LoadStandIn(PlayAreaKind::Bobbler);
    area->TurnOn();
    std::weak_ptr<StandInCell> first = area->made[0];
    // The test drops its own reference here. Expiry then shows that the area kept none after
    // accepting the cell.
    area->made.clear();
    Send(area, "selectcell1");
    Send(area, "acceptedcell");
    EXPECT_EQ(area->AcceptedCount(), 0u);
    EXPECT_TRUE(first.expired());
}

TEST_F(CellGame, TheMouseReachesTheCellsAndTheGameOnlyWhileRunning)
{
    auto area = TurnedOn();
    area->Letxpos(30);
    area->Letypos(40);
    Send(area, "selectcell1-a");
    // While running, each cell gets the selection prefix joined to the action with the position 40
    // 120. The game then gets Click or Move with the raw 100 200. "handmousedown" reaches no one.
    const Lines seen = {"cell1 cell1-ahandmouseclick 40 120", "cell2 cell1-ahandmouseclick 40 120",
                        "Click handmouseclick 100 200",       "cell1 cell1-ahandmouseover 40 120",
                        "cell2 cell1-ahandmouseover 40 120",  "Move handmouseover 100 200"};
    struct Case {
        const char* state;
        Lines expected;
    };
    // One area goes through the states in turn: waiting, running, stopped by "stopgame", and ended
    // after starting again.
    for (const Case& c : {Case{"waiting", {}}, Case{"running", seen}, Case{"stopped", {}}, Case{"ended", {}}}) {
        SCOPED_TRACE(c.state);
        const std::string state = c.state;
        if (state == "running")
            Send(area, "startgame");
        if (state == "stopped")
            Send(area, "stopgame");
        if (state == "ended") {
            Send(area, "startgame");
            area->EndGame(true);
        }
        area->calls->clear();
        for (const char* action : {"handmouseclick", "handmouseover", "handmousedown"})
            area->UpdateGameObject(100, 200, action);
        EXPECT_EQ(*area->calls, c.expected);
    }
}

TEST_F(CellGame, TicksServeOnlyTheLatestAreaOfTheKindAndStopWithTheTimer)
{
    auto older = TurnedOn();
    const int olderTimer = older->GameUpdateTimerID();
    auto newer = TurnedOn();
    const int newerTimer = newer->GameUpdateTimerID();
    Send(older, "startgame");
    Send(newer, "startgame");
    older->calls->clear();
    newer->calls->clear();

    // Turning on the newer area of the same kind replaced the older one as the registered area.
    // The older timer's tick therefore plays nothing.
    Tick(olderTimer);  // a timer of an area no longer registered
    Tick(newerTimer);
    EXPECT_EQ(*older->calls, Lines{});
    EXPECT_EQ(*newer->calls, Lines{"PlayTick"});

    newer->TurnOff();
    EXPECT_EQ(timers.m_killed, std::vector<int>{newerTimer});
    EXPECT_EQ(newer->GameUpdateTimerID(), 0);
    EXPECT_FALSE(newer->IsStopped());                  // still marked running, but no tick comes
    // The killed timer's ID is ticked directly, and the area, still marked running, ignores
    // "startgame". The log thus keeps only the one earlier PlayTick.
    GlobalVariables::ShooterTimerProc(newerTimer, 0);  // a late tick of the killed timer
    Send(newer, "startgame");
    EXPECT_EQ(*newer->calls, Lines{"PlayTick"});
    // A fresh TurnOn puts the area back to waiting.
    newer->TurnOn();
    EXPECT_TRUE(newer->IsStopped());
}

TEST_F(CellGame, WithoutATimerNoTickComesAndTurnOffKillsNothing)
{
    // The timer service refuses to make a timer. The ID stays 0, TurnOff then kills no timer, and
    // no box is shown.
    timers.refuse = true;
    auto area = TurnedOn();
    EXPECT_EQ(area->GameUpdateTimerID(), 0);
    area->TurnOff();
    EXPECT_TRUE(timers.m_killed.empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CellGame, ASecondTurnOnReplacesTheCellsAndTheRunningTimer)
{
    auto area = TurnedOn();
    const int firstTimer = area->GameUpdateTimerID();
    // The weak pointer sees whether the first cell is freed once the test clears its own
    // references.
    std::weak_ptr<StandInCell> firstCell = area->made[0];
    Animate(*area->made[0]);
    area->made.clear();
    area->TurnOn();
    EXPECT_EQ(area->Cells().size(), 2u);
    EXPECT_EQ(area->GetChildren()->Count(), 2u);
    EXPECT_TRUE(firstCell.expired());
    EXPECT_EQ(timers.m_live.count(firstTimer), 0u);
    // One timer is live after the second TurnOn. The first game timer and the animation's timer
    // are both gone.
    EXPECT_EQ(timers.m_live.size(), 1u);  // the new game timer; the animation went with its cell
}

TEST_F(CellGame, EndGameSendsOneResultAfterWhichNothingPlays)
{
    auto area = TurnedOn();
    Send(area, "startgame");
    area->EndGame(true);
    // The second EndGame sends no result of its own, so the screen gets only "subgame_won".
    // "endgame" is a word the game does not take and is passed to the screen as is.
    area->EndGame(false);
    Send(area, "endgame");
    EXPECT_EQ(screen->messages, (Lines{"subgame_won", "endgame"}));
    EXPECT_TRUE(area->Cells().empty());
    EXPECT_EQ(area->GetChildren()->Count(), 0u);
    EXPECT_TRUE(area->IsStopped());

    area->calls->clear();
    // After the game has ended, stopping, starting and a tick of its timer log nothing.
    Send(area, "stopgame");
    Send(area, "startgame");
    Tick(area->GameUpdateTimerID());
    EXPECT_EQ(*area->calls, Lines{});
}

TEST_F(CellGame, AClickThatEndsTheGameGoesNoFurther)
{
    auto area = TurnedOn();
    Send(area, "startgame");
    // The first cell's mouse handler ends the game. The area then does not pass the click on to
    // the game, and the screen shows only the loss.
    area->made[0]->onMouse = [&area] { area->EndGame(false); };
    area->calls->clear();
    area->UpdateGameObject(10, 10, "handmouseclick");
    EXPECT_EQ(std::count(area->calls->begin(), area->calls->end(), "Click handmouseclick 10 10"), 0);
    EXPECT_EQ(screen->messages, Lines{"subgame_lost"});
}

TEST_F(CellGame, EachKindEndsInItsOwnOrder)
{
    struct Case {
        PlayAreaKind kind;
        Lines toScreen;
    };
    // Bobbler shows Play1 before sending its result; Shooter and Blinker send only the result.
    for (const Case& c : {Case{PlayAreaKind::Shooter, {"subgame_won"}}, Case{PlayAreaKind::Blinker, {"subgame_won"}},
                          Case{PlayAreaKind::Bobbler, {"showobj_Play1", "subgame_won"}}}) {
        SCOPED_TRACE(KindInfo(c.kind).typeWord);
        auto area = TurnedOn(c.kind);
        Send(area, "startgame");
        area->EndGame(true);
        EXPECT_EQ(screen->messages, c.toScreen);
        EXPECT_TRUE(area->IsStopped());
    }
}

TEST_F(CellGame, CellsTheAreaDropsAreReleasedWithTheirAnimations)
{
    auto area = TurnedOn();
    std::vector<std::weak_ptr<StandInCell>> cells(area->made.begin(), area->made.end());
    for (const auto& cell : area->made)
        Animate(*cell);
    ASSERT_EQ(GlobalVariables::g_cAnimatedObjects->Count(), 2u);
    // Clearing made leaves the area as the only holder of the cells. Ending the game must then
    // free them and take them off the animated list.
    area->made.clear();

    Send(area, "startgame");
    area->EndGame(false);
    EXPECT_EQ(GlobalVariables::g_cAnimatedObjects->Count(), 0u);
    for (const auto& cell : cells)
        EXPECT_TRUE(cell.expired());
}

TEST_F(CellGame, ReleasingTheAreaReleasesItsCells)
{
    auto area = TurnedOn();
    std::weak_ptr<StandInCell> cell = area->made[0];
    Animate(*area->made[0]);
    area->made.clear();
    // Release(true) empties the cell list and frees the animated cell the test no longer holds.
    area->Release(true);
    EXPECT_TRUE(area->Cells().empty());
    EXPECT_TRUE(cell.expired());
}

TEST_F(CellGame, LivesByKind)
{
    struct Case {
        PlayAreaKind kind;
        std::int16_t made, turnedOn;
    };
    for (const Case& c :
         {Case{PlayAreaKind::Shooter, 0, 2}, Case{PlayAreaKind::Blinker, 0, 3}, Case{PlayAreaKind::Bobbler, 5, 5}}) {
        SCOPED_TRACE(KindInfo(c.kind).typeWord);
        auto area = LoadStandIn(c.kind);
        EXPECT_EQ(area->Lives(), c.made);
        area->DecrementLife(-1);
        area->TurnOn();
        EXPECT_EQ(area->Lives(), c.kind == PlayAreaKind::Bobbler ? c.turnedOn - 1 : c.turnedOn);
        // Both calls take 2 off, whatever the sign, for 4 in all. Shooter goes from 2 to -2 and
        // Bobbler from 4 to 0.
        area->DecrementLife(2);
        area->DecrementLife(-2);
        EXPECT_EQ(area->Lives(), (c.kind == PlayAreaKind::Bobbler ? c.turnedOn - 1 : c.turnedOn) - 4);
    }
}

}  // namespace

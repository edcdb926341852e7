// The cell frame: what a cell's forwarding does differently, its shared own
// operations and how it reaches its play area.
#include "subgames/common/CellObject.h"

#include <memory>
#include <string>
#include <vector>

#include "subgames/common/FieldCell.h"
#include "subgames/common/StateCell.h"
#include "subgames/puzzle/PlayAreaObject_Square.h"
#include "tests/subgames/StandInGame.h"

namespace {

using subgametest::Lines;
using subgametest::SpyScreen;
using subgametest::StandInArea;
using subgametest::StandInCell;

// A cell with a field size and no state, as the shot is.
class StandInShot final : public FieldCell {
public:
    void Update() override {}
    std::int16_t MaxX() const { return m_nMaxX; }
    std::int16_t MaxY() const { return m_nMaxY; }
};

// A cell that keeps its caller's preferences, as the tile does.
class StandInTile final : public CellObject {
public:
    // AsGiven makes LoadObject apply the preferences string, so a tile loaded with "visible_off
    // state_bad" ends hidden and in state "bad", while a StandInCell given the same string stays
    // visible in "default".
    StandInTile() : CellObject(CellPreferences::AsGiven) {}
    void Update() override {}
};

class Cells : public subgametest::SubgameTest {
protected:
    template <class Cell>
    std::shared_ptr<Cell> Loaded(const std::shared_ptr<ParentObject>& parent, const std::string& preferences = "")
    {
        // Every cell is loaded from the fixture's cell data file under the given parent, with 300
        // by 300 passed in as variables and the cell passed as its own shared pointer.
        auto cell = std::make_shared<Cell>();
        std::int16_t width = 300;
        std::int16_t height = 300;
        // The data path starts with a backslash and names no folder; the first test finds the
        // cell's "bad" state, so the load puts the program folder in front of it.
        cell->LoadObject("cell", "cell1", "\\Info\\cell\\data.txt", 1, parent, width, height, "nothing", cell,
                         preferences, 0);
        return cell;
    }
};

TEST_F(Cells, LoadingPutsTheProgramFolderBeforeTheDataFileAndIgnoresThePreferences)
{
    // The state cell ignores both words of the preferences string: it stays visible and in
    // "default".
    auto cell = Loaded<StandInCell>(screen, "visible_off state_bad");
    EXPECT_EQ(cell->GetObjectName(), "cell1");
    EXPECT_TRUE(cell->GetVisible());
    EXPECT_EQ(cell->GetCurrentState(), "default");
    EXPECT_NE(cell->QueryObjState("bad"), nullptr);  // its states file was found
    EXPECT_TRUE(Boxes().empty());

    auto tile = Loaded<StandInTile>(screen, "visible_off state_bad");
    EXPECT_FALSE(tile->GetVisible());
    EXPECT_EQ(tile->GetCurrentState(), "bad");
}

TEST_F(Cells, TurnOffAndAddChildObjectDoNothing)
{
    auto cell = Loaded<StandInCell>(screen);
    cell->GameObject_TurnOn();
    // After TurnOn, TurnOff leaves the object on.
    cell->TurnOff();
    EXPECT_TRUE(cell->GetObjectOn());
    // The child is dropped, so the children count stays 0.
    cell->AddChildObject(std::make_shared<StandInCell>());
    EXPECT_EQ(cell->GetChildren()->Count(), 0u);
}

TEST_F(Cells, ResetAloneRunsDefaultAndEveryOtherMessageIsForwarded)
{
    struct Case {
        const char* message;
        bool verifyMode;
        const char* stateAfter;
        Lines toParent;
    };
    // Only the word "reset", in any case and with verify mode on or off, sends the cell back to
    // "default" and sends nothing on; words that merely start with it, such as "resetgame" or
    // "reset_now", leave "bad" in place and reach the parent unchanged.
    for (const Case& c :
         {Case{"reset", false, "default", {}}, Case{"RESET", true, "default", {}},
          Case{"resetgame", false, "bad", {"resetgame"}}, Case{"reset_now", false, "bad", {"reset_now"}}}) {
        SCOPED_TRACE(c.message);
        auto cell = Loaded<StandInCell>(screen);
        // Starting from "bad" makes a reset visible, and clearing the spy's log keeps only what
        // this one message forwards.
        cell->ProcessState("bad");
        screen->messages.clear();
        bool isValid = true;
        cell->HandleMessage(c.message, nullptr, c.verifyMode, isValid);
        EXPECT_EQ(cell->GetCurrentState(), c.stateAfter);
        EXPECT_EQ(screen->messages, c.toParent);
        EXPECT_TRUE(isValid);
    }
}

TEST_F(Cells, InterpretIsCarriedOutInVerifyModeAndProcessStateAnswersNothing)
{
    auto cell = Loaded<StandInCell>(screen);
    bool isValid = true;
    // Verify mode does not hold the change back: the cell is in "bad" afterwards.
    cell->Interpret("change bad", true, isValid);
    EXPECT_EQ(cell->GetCurrentState(), "bad");
    EXPECT_TRUE(isValid);
    // ProcessState returns an empty string but still enters the state.
    EXPECT_EQ(cell->ProcessState("default"), "");
    EXPECT_EQ(cell->GetCurrentState(), "default");
}

TEST_F(Cells, TheSharedOwnOperations)
{
    auto cell = Loaded<StandInCell>(screen);
    cell->SetGoodCell(true);
    cell->SetGoal(120, -7);
    EXPECT_EQ(cell->GetXGoal(), 120);
    EXPECT_EQ(cell->GetYGoal(), -7);
    cell->LetXGoal(5);
    cell->LetYGoal(6);
    EXPECT_EQ(cell->GetXGoal(), 5);
    EXPECT_EQ(cell->GetYGoal(), 6);

    // SwitchState flips the index between 0 ("default") and 1 ("bad"): 0 to 1, then back to 0.
    cell->SwitchState();
    EXPECT_EQ(cell->CurrentState(), 1);
    EXPECT_EQ(cell->GetCurrentState(), "bad");
    cell->SwitchState();
    EXPECT_EQ(cell->CurrentState(), 0);
    EXPECT_EQ(cell->GetCurrentState(), "default");

    // Its own TurnOn sets the state and the hit countdown back, records the
    // field and keeps the goal and the good-cell flag.
    cell->SwitchState();
    cell->LetHitRecently(4);
    cell->TurnOn(800, 600);
    EXPECT_EQ(cell->CurrentState(), 0);
    EXPECT_EQ(cell->GetHitRecently(), 0);
    EXPECT_EQ(cell->MaxX(), 800);
    EXPECT_EQ(cell->MaxY(), 600);
    EXPECT_EQ(cell->GetXGoal(), 5);
    EXPECT_TRUE(cell->IsGood());
    EXPECT_TRUE(cell->GetObjectOn());
    EXPECT_EQ(cell->GetCurrentState(), "bad");  // the inner object keeps its state: it is re-entered

    // The last two arguments replace the bounds that TurnOn recorded, 800 by 600 becoming 640 by
    // 480.
    cell->UpdateValidMoveArea(0, 640, 480);
    EXPECT_EQ(cell->MaxX(), 640);
    EXPECT_EQ(cell->MaxY(), 480);

    // A field cell's TurnOn records the same bounds and also turns the object on.
    auto shot = Loaded<StandInShot>(screen);
    shot->TurnOn(800, 600);
    EXPECT_EQ(shot->MaxX(), 800);
    EXPECT_EQ(shot->MaxY(), 600);
    EXPECT_TRUE(shot->GetObjectOn());
}

TEST_F(Cells, ACellReachesOnlyAnAreaOfTheClassItAsksFor)
{
    auto area = LoadStandIn();
    auto cell = Loaded<StandInCell>(area);
    EXPECT_EQ(cell->GetParent(), area);
    // AreaAs answers the parent only when the parent has the requested class: a square area, a
    // SpyScreen parent or no parent at all all give null.
    EXPECT_EQ(cell->AreaAs<StandInArea>(), area);
    EXPECT_EQ(cell->AreaAs<PlayAreaObject_Square>(), nullptr);
    EXPECT_EQ(Loaded<StandInCell>(screen)->AreaAs<StandInArea>(), nullptr);
    EXPECT_EQ(Loaded<StandInCell>(nullptr)->AreaAs<StandInArea>(), nullptr);
}

}  // namespace

// The demo game's data, as built: every global object and every screen of
// its screen list loads without a message box or a reported problem, and the
// self-check of each of them leaves the event log empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/globals/GlobalVariables.h"
#include "objects/ForwardingObject.h"
#include "tests/demo/LoadedDemo.h"
#include "tests/support/BaseGameObjectTestAccess.h"
#include "tests/support/StartedSubgames.h"

using namespace GlobalVariables;

namespace {

std::string Joined(const std::vector<std::string>& lines)
{
    std::ostringstream text;
    for (const std::string& line : lines)
        text << "  " << line << "\n";
    return text.str();
}

// The sounds each game plays on its cells, by the play area's type and the
// cell's type word: without one a hit is silent (and told when it is played).
struct CellSounds {
    const char* areaType;
    const char* cellType;
    std::vector<std::string> sounds;
};
const CellSounds kCellSounds[] = {
    {"playareashooter", "cell1", {"fire", "hit"}},  // the ship
    {"playareashooter", "cell2", {"hit"}},          // the enemies, by their line of the cell list
    {"playareashooter", "cell3", {"hit"}},
    {"playareashooter", "shot", {}},
    {"playareasquare", "", {"owww"}},                // every tile, whatever its piece
    {"playareablinker", "cell1", {"bounce"}},        // the bricks
    {"playareablinker", "shot", {"bounce", "hit"}},  // the ball
    {"playareablinker", "paddle", {}},
    {"playareabobbler", "good", {"owww"}},
    {"playareabobbler", "bad", {"hit"}},
};

// What a cell lacks of what its game needs: a picture (without one nothing
// hits it) and the sounds of kCellSounds; or that no row knows the cell.
std::vector<std::string> CellFaults(const GameObjectPtr& area, const GameObjectPtr& cell)
{
    const std::string name = area->GetObjectType() + " " + cell->GetObjectName() + ": ";
    std::vector<std::string> faults;
    if (cell->GetPictureHandle() == 0)
        faults.push_back(name + "no picture");
    for (const CellSounds& row : kCellSounds) {
        const bool tiles = std::string(row.cellType).empty();
        if (area->GetObjectType() != row.areaType || (!tiles && cell->GetObjectType() != row.cellType))
            continue;
        for (const std::string& sound : row.sounds)
            if (!cell->QuerySoundState(sound))
                faults.push_back(name + "no sound " + sound);
        return faults;
    }
    faults.push_back(name + "a cell of no known kind, type " + cell->GetObjectType());
    return faults;
}

class DemoData : public demotest::LoadedDemo {
protected:
    // The base object of a kind, or the object itself when it is one.
    static std::shared_ptr<BaseGameObject> BaseOf(const GameObjectPtr& object)
    {
        if (auto kind = std::dynamic_pointer_cast<ForwardingObject>(object))
            return kind->BaseObject();
        return std::dynamic_pointer_cast<BaseGameObject>(object);
    }

    // The failing state checks and the frames outside the picture of an
    // object and its sub-tree, each object
    // once (a global object is a child of several screens).
    static void CollectFailedChecks(const GameObjectPtr& object, std::set<const GameObject*>& seen,
                                    std::vector<std::string>& failed)
    {
        if (!object || !seen.insert(object.get()).second)
            return;
        if (const auto base = BaseOf(object)) {
            for (const std::string& check : BaseGameObjectTestAccess::FailedStateChecks(*base))
                failed.push_back(object->GetObjectName() + " " + check);
            for (const std::string& frame : BaseGameObjectTestAccess::FramesOutsidePicture(*base))
                failed.push_back(object->GetObjectName() + " frame " + frame);
        }
        if (const auto children = object->GetChildren())
            for (const GameObjectPtr& child : children->Snapshot())
                CollectFailedChecks(child, seen, failed);
    }
};

TEST_F(DemoData, EveryGlobalObjectAndScreenLoadsWithoutABoxOrAReport)
{
    EXPECT_TRUE(Boxes().empty()) << Joined(BoxTexts());
    EXPECT_TRUE(Reports().empty()) << Joined(Reports());

    ASSERT_EQ(screens.size(), screenFiles.size());
    for (const char* name : {"introscreen", "tools", "cursors"})
        EXPECT_TRUE(std::any_of(screens.begin(), screens.end(), [&](const GameObjectPtr& s) {
            return s->GetObjectName() == name;
        })) << name;
    for (const char* name : {"handcursor", "doctor", "personcursor"})
        EXPECT_NE(GetGlobalObject(name), nullptr) << name;
    EXPECT_EQ(g_cGlobalGameObjects->Count(), 26u);
    EXPECT_EQ(EventLog(), "");
    // What reached the top while loading, for the record of a failure.
    SCOPED_TRACE(Joined(layer->calls));
}

TEST_F(DemoData, TheSelfCheckOfEveryObjectLeavesTheEventLogEmpty)
{
    for (const GameObjectPtr& object : g_cGlobalGameObjects->Snapshot())
        object->Verify();
    for (const GameObjectPtr& screen : screens)
        screen->Verify();

    EXPECT_EQ(EventLog(), "") << "messages at the top:\n" << Joined(layer->calls);
    EXPECT_TRUE(Boxes().empty()) << Joined(BoxTexts());
    EXPECT_TRUE(Reports().empty()) << Joined(Reports());
}

// Verdicts that Verify drops: every state's sound file exists and its frames
// lie on the play field; and every frame lies within its object's picture. (Script verdicts are left out: a patient's
// script changes state and then names "<currentstate>-heal", which the check reads with the state the object is in,
// since verify mode changes nothing.)
TEST_F(DemoData, EveryStateOfEveryObjectPassesItsChecks)
{
    if (!DoesFileExist(g_strAppPath + "\\Info\\GlobalReferences\\sounds\\arrive.wma"))
        GTEST_SKIP() << "the demo was built without its sounds";
    std::set<const GameObject*> seen;
    std::vector<std::string> failed;
    for (const GameObjectPtr& object : g_cGlobalGameObjects->Snapshot())
        CollectFailedChecks(object, seen, failed);
    for (const GameObjectPtr& screen : screens)
        CollectFailedChecks(screen, seen, failed);

    EXPECT_GT(seen.size(), screens.size() + g_cGlobalGameObjects->Count());
    EXPECT_TRUE(failed.empty()) << Joined(failed);
}

// The sub-game screens make their cells when they are turned on, the puzzle
// its tiles when its game starts: every cell of the four games loads without
// a box or a report, each play area holds its cells, each with a picture and
// the sounds its game plays on it, and the self-check and the state checks
// pass on them as on every other object.
TEST_F(DemoData, TheCellsOfEverySubgameLoadAndPassTheChecks)
{
    std::vector<GameObjectPtr> started;
    std::vector<GameObjectPtr> areas;
    for (const GameObjectPtr& screen : screens) {
        const std::vector<GameObjectPtr> screenAreas = startedsubgames::Start(screen);
        if (!screenAreas.empty())
            started.push_back(screen);
        areas.insert(areas.end(), screenAreas.begin(), screenAreas.end());
    }
    ASSERT_EQ(areas.size(), 4u);
    std::vector<std::string> cellFaults;
    for (const GameObjectPtr& area : areas) {
        EXPECT_GT(area->GetChildren()->Count(), 0u) << area->GetObjectType();
        for (const GameObjectPtr& cell : area->GetChildren()->Snapshot())
            for (const std::string& fault : CellFaults(area, cell))
                cellFaults.push_back(fault);
    }
    EXPECT_TRUE(cellFaults.empty()) << Joined(cellFaults);
    for (const GameObjectPtr& screen : started)
        screen->Verify();
    std::set<const GameObject*> seen;
    std::vector<std::string> failed;
    if (DoesFileExist(g_strAppPath + "\\Info\\GlobalReferences\\sounds\\games\\hit.wma"))
        for (const GameObjectPtr& screen : started)
            CollectFailedChecks(screen, seen, failed);
    for (const GameObjectPtr& screen : started)
        screen->TurnOff();

    EXPECT_TRUE(failed.empty()) << Joined(failed);
    EXPECT_EQ(EventLog(), "") << "messages at the top:\n" << Joined(layer->calls);
    EXPECT_TRUE(Boxes().empty()) << Joined(BoxTexts());
    EXPECT_TRUE(Reports().empty()) << Joined(Reports());
}

// The exit dialog's "no" button ends the exit question and hides the dialog
// (through the dialog's own script, which the self-check accepts).
TEST_F(DemoData, TheExitDialogsNoButtonHidesTheDialog)
{
    const auto cursors = std::find_if(screens.begin(), screens.end(),
                                      [](const GameObjectPtr& s) { return s->GetObjectName() == "cursors"; });
    ASSERT_NE(cursors, screens.end());
    GameObjectPtr dialog;
    for (const GameObjectPtr& child : (*cursors)->GetChildren()->Snapshot())
        if (child->GetObjectName() == "exitdialog")
            dialog = child;
    ASSERT_NE(dialog, nullptr);
    (*cursors)->TurnOn();
    dialog->LetVisible(true);
    layer->calls.clear();

    // The dialog lies at 200, 150 and its "no" button at 240, 130 in it.
    (*cursors)->UpdateGameObject(200 + 240 + 50, 150 + 130 + 50, "handmouseclick");

    EXPECT_FALSE(dialog->GetVisible());
    EXPECT_EQ(layer->calls, (std::vector<std::string>{"message endexitondemand", "message hideobj_exitdialog"}));
    EXPECT_EQ(EventLog(), "");
}

}  // namespace

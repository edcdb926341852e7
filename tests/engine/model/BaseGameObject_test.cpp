/*
 * Exercises BaseGameObject's tree behaviour through SpyObject kinds that record each call they
 * receive in one shared log, so the order of calls across objects can be checked. The tests cover
 * defaults and frame position codes, TurnOn and TurnOff walking children in order, guarded adding
 * and removal of children, and objects surviving while a walk removes or drops them. They also
 * cover saving and restoring a three-level tree through a memento, and Release sparing global
 * objects and stopping animation timers. BaseGameObjectTestAccess reaches private state such as
 * states, return states and the derived object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/model/BaseGameObject.h"
#include "engine/model/GameObjectMemento.h"
#include "engine/model/GlobalTables.h"
#include "engine/globals/GlobalVariables.h"
#include "tests/support/BaseGameObjectTestAccess.h"
#include "tests/support/FakeTimers.h"
#include "tests/support/SpyObject.h"

namespace {

using Access = BaseGameObjectTestAccess;
using Log = SpyObject::Log;

// SetUp installs an empty global-object collection, since adding, releasing and mementos look
// objects up there; TearDown resets all globals so each test starts alike.
class ObjectTree : public testing::Test {
protected:
    void SetUp() override { GlobalVariables::g_cGlobalGameObjects = std::make_unique<GameObjectCollection>(); }
    void TearDown() override { GlobalVariables::ResetAllGlobals(); }

    // Every spy shares m_log, so entries from different objects interleave in call order.
    std::shared_ptr<SpyObject> Spy(const std::string& name) { return SpyObject::Make(name, m_log); }

    std::shared_ptr<Log> m_log = std::make_shared<Log>();
};

TEST(BaseGameObject, StartsVisibleOffAndEmpty)
{
    auto object = std::make_shared<BaseGameObject>();
    EXPECT_TRUE(object->GetVisible());
    EXPECT_FALSE(object->GetObjectOn());
    EXPECT_EQ(object->Getxpos(), 0);
    EXPECT_EQ(object->Getypos(), 0);
    EXPECT_EQ(object->Getwidth(), 0);
    EXPECT_EQ(object->Getheight(), 0);
    EXPECT_EQ(object->GetObjectName(), "");
    EXPECT_EQ(object->GetCurrentState(), "");
    EXPECT_EQ(object->GetParent(), nullptr);
    EXPECT_EQ(object->GetTimerID(), 0);
    EXPECT_EQ(object->GetPicture(), nullptr);
    ASSERT_NE(object->GetChildren(), nullptr);
    EXPECT_TRUE(object->GetChildren()->IsEmpty());
    // The previous sound state starts as "nothing" rather than empty.
    EXPECT_EQ(Access::PrevSoundState(*object), "nothing");
    // The picture handle is a plain stored value that reads back unchanged.
    object->LetPictureHandle(1234);
    EXPECT_EQ(object->GetPictureHandle(), 1234);
}

TEST(BaseGameObject, FramePositionCodes)
{
    struct Case {
        int position, code, expected;
    };
    // Codes 0 and above are returned as they are (0 gives 0, 120 gives 120). Negative codes derive
    // from the position: 50 with -1 gives 50, 50 with -3 gives 53, and -5 with -2 gives -3.
    for (const Case& c : {Case{50, -1, 50}, Case{50, -3, 53}, Case{50, 0, 0}, Case{50, 120, 120}, Case{-5, -2, -3}})
        EXPECT_EQ(BaseGameObject::GetFramePosition(c.position, c.code), c.expected) << c.position << " " << c.code;
}

TEST_F(ObjectTree, TurnOnSetsEachChildsParentThenTurnsItOnInOrder)
{
    auto screen = Spy("screen");
    screen->AddChildObject(Spy("a"));
    screen->AddChildObject(Spy("b"));
    m_log->clear();
    screen->TurnOn();
    EXPECT_TRUE(screen->GetObjectOn());
    // The screen logs first, and each child has its parent set just before its own TurnOn, in
    // insertion order.
    EXPECT_EQ(*m_log, (Log{"screen.TurnOn", "a.SetParent", "a.TurnOn", "b.SetParent", "b.TurnOn"}));
    for (const GameObjectPtr& child : *screen->GetChildren()) {
        EXPECT_EQ(child->GetParent(), screen);  // the kind, not its inner object
        EXPECT_TRUE(child->GetObjectOn());
    }

    m_log->clear();
    screen->TurnOff();
    EXPECT_FALSE(screen->GetObjectOn());
    // TurnOff goes down the tree in the same order, without touching parents.
    EXPECT_EQ(*m_log, (Log{"screen.TurnOff", "a.TurnOff", "b.TurnOff"}));
}

TEST_F(ObjectTree, TurnOnReentersTheStateAndTurnOffEntersTheReturnState)
{
    auto object = Spy("door");
    BaseGameObject& base = *object->BaseObject();
    // Adds two states, enters open, then pushes default as the return state, as a pending runstate
    // would.
    Access::AddState(base, "default");
    Access::AddState(base, "open");
    object->ProcessState("open");
    Access::SetReturnState(base, "default");
    // TurnOn stays in the current state, open.
    object->TurnOn();
    EXPECT_EQ(object->GetCurrentState(), "open");
    // TurnOff enters the return state and empties the return-state list, so the next TurnOn stays
    // in default.
    object->TurnOff();
    EXPECT_EQ(object->GetCurrentState(), "default");
    EXPECT_EQ(Access::ReturnStateCount(base), 0u);
    object->TurnOn();
    EXPECT_EQ(object->GetCurrentState(), "default");
}

TEST_F(ObjectTree, AddChildObject)
{
    auto screen = Spy("screen");
    auto first = Spy("Door");
    // Null is ignored, and a name already present in any case is refused, so only the first Door
    // is kept.
    screen->AddChildObject(nullptr);
    screen->AddChildObject(first);
    screen->AddChildObject(Spy("DOOR"));  // the name is taken in another case
    ASSERT_EQ(screen->GetChildren()->Count(), 1u);
    EXPECT_EQ(screen->GetChildren()->At(0), first);
    // A child added to a parent that is off stays off, and its parent is not set until the
    // parent's TurnOn.
    EXPECT_FALSE(first->GetObjectOn());  // added to a parent that is off
    EXPECT_EQ(first->GetParent(), nullptr);

    screen->TurnOn();
    auto late = Spy("late");
    m_log->clear();
    screen->AddChildObject(late);
    // Once the screen is on, a new child is turned on at once without SetParent.
    EXPECT_EQ(*m_log, (Log{"late.TurnOn"}));  // turned on at once, Parent left as it was
    EXPECT_EQ(late->GetParent(), nullptr);
}

TEST_F(ObjectTree, AnObjectNeverBecomesItsOwnDescendant)
{
    auto top = Spy("top");
    auto middle = Spy("middle");
    auto bottom = Spy("bottom");
    top->AddChildObject(middle);
    middle->AddChildObject(bottom);

    // Adding the object itself, an ancestor, or top under middle (top already holds middle) would
    // make a cycle; each attempt is refused.
    bottom->AddChildObject(bottom);  // itself
    bottom->AddChildObject(top);     // holds bottom in its subtree
    middle->AddChildObject(top);
    EXPECT_TRUE(bottom->GetChildren()->IsEmpty());
    EXPECT_EQ(middle->GetChildren()->Count(), 1u);
    // The inner object of a kind is the kind too.
    bottom->AddChildObject(bottom->BaseObject());
    EXPECT_TRUE(bottom->GetChildren()->IsEmpty());

    // A shared object may sit under two branches; that is no cycle.
    auto shared = Spy("shared");
    // shared sits under top and, deeper, under bottom; the TurnOn below must still finish when it
    // meets shared twice.
    top->AddChildObject(shared);
    bottom->AddChildObject(shared);
    EXPECT_EQ(bottom->GetChildren()->Count(), 1u);
    top->TurnOn();  // ends
}

TEST_F(ObjectTree, RemoveChildTurnsTheFirstMatchOffThenRemovesIt)
{
    auto screen = Spy("screen");
    auto door = Spy("door");
    screen->AddChildObject(Spy("lamp"));
    screen->AddChildObject(door);
    screen->TurnOn();
    m_log->clear();
    // An unknown name changes nothing and logs nothing; matching ignores case.
    screen->RemoveChild("unknown");
    EXPECT_TRUE(m_log->empty());
    screen->RemoveChild("DOOR");
    EXPECT_EQ(*m_log, (Log{"door.TurnOff"}));
    ASSERT_EQ(screen->GetChildren()->Count(), 1u);
    EXPECT_EQ(screen->GetChildren()->At(0)->GetObjectName(), "lamp");
    // After removal the door keeps its parent pointer, and adding it back to a screen that is on
    // turns it on again.
    EXPECT_EQ(door->GetParent(), screen);  // keeps its parent and can come back
    screen->AddChildObject(door);
    EXPECT_TRUE(door->GetObjectOn());
}

TEST_F(ObjectTree, AChildThatRemovesItselfWhileTurnedOffLeavesTheWalkIntact)
{
    auto screen = Spy("screen");
    auto leaving = Spy("leaving");
    auto staying = Spy("staying");
    screen->AddChildObject(leaving);
    screen->AddChildObject(staying);
    screen->TurnOn();
    std::weak_ptr<SpyObject> weakScreen = screen;
    // The callback removes leaving from the screen on its first TurnOff only; the flag stops the
    // TurnOff that RemoveChild itself sends from removing again.
    leaving->m_onTurnOff = [weakScreen, fired = false]() mutable {
        if (std::exchange(fired, true))
            return;
        if (auto parent = weakScreen.lock())
            parent->RemoveChild("leaving");
    };
    leaving.reset();  // only the screen holds it now
    m_log->clear();
    screen->TurnOff();
    // leaving logs TurnOff twice, once from the walk and once from RemoveChild, and staying is
    // still reached, so removing an entry during the walk skipped nothing.
    EXPECT_EQ(*m_log, (Log{"screen.TurnOff", "leaving.TurnOff", "leaving.TurnOff", "staying.TurnOff"}));
    EXPECT_EQ(screen->GetChildren()->Count(), 1u);
}

TEST_F(ObjectTree, AScreenDroppedWhileItTurnsOnIsKeptAliveUntilTheWalkEnds)
{
    // The screen is held through a shared holder that trigger's TurnOn empties, dropping one owner
    // in the middle of the walk.
    auto holder = std::make_shared<std::shared_ptr<SpyObject>>(Spy("screen"));
    auto trigger = Spy("trigger");
    (*holder)->AddChildObject(trigger);
    (*holder)->AddChildObject(Spy("after"));
    trigger->m_onTurnOn = [holder] { holder->reset(); };
    trigger.reset();
    std::shared_ptr<SpyObject> screen = *holder;
    // Only the local copy keeps the screen alive; the inner object's walk logs no screen entry
    // because the spy wrapper is bypassed.
    screen->BaseObject()->TurnOn();  // the walk runs on the inner object alone
    // Dropping the last owner frees the screen, and the children's Release(false) entries appear
    // only after the last TurnOn.
    screen.reset();
    EXPECT_EQ(*holder, nullptr);
    // The walk went on to the last child; the screen was freed after it.
    EXPECT_EQ(*m_log, (Log{"trigger.SetParent", "trigger.TurnOn", "after.SetParent", "after.TurnOn",
                           "trigger.Release(false)", "after.Release(false)"}));
}

TEST_F(ObjectTree, MementoRoundTripOverThreeLevelsWithASharedGlobal)
{
    // Builds screen, shelf and jar, each with default and open states entered at default. With
    // withGlobal, the global at index 0 is added under both screen and shelf.
    auto build = [this](bool withGlobal) {
        auto screen = Spy("screen");
        auto shelf = Spy("shelf");
        auto jar = Spy("jar");
        for (const auto& spy : {screen, shelf, jar}) {
            Access::AddState(*spy->BaseObject(), "default");
            Access::AddState(*spy->BaseObject(), "open");
            spy->ProcessState("default");
        }
        screen->AddChildObject(shelf);
        shelf->AddChildObject(jar);
        if (withGlobal) {
            GameObjectPtr global = GlobalVariables::g_cGlobalGameObjects->At(0);
            screen->AddChildObject(global);
            shelf->AddChildObject(global);
        }
        return screen;
    };
    auto scissors = Spy("scissorstool");
    Access::AddState(*scissors->BaseObject(), "default");
    Access::AddState(*scissors->BaseObject(), "used");
    scissors->ProcessState("used");
    // scissors is in state used when it is registered as the global that build(true) adds.
    GlobalVariables::g_cGlobalGameObjects->Add(scissors, "scissorstool");

    auto saved = build(true);
    GameObjectPtr shelf = saved->GetChildren()->At(0);
    GameObjectPtr jar = shelf->GetChildren()->At(0);
    shelf->Letxpos(12);
    shelf->Letypos(-4);
    jar->LetVisible(false);
    jar->ProcessState("open");
    // A pending runstate is saved as the state it returns to.
    Access::SetReturnState(*std::static_pointer_cast<SpyObject>(shelf)->BaseObject(), "default");
    shelf->ProcessState("open");

    GameObjectMemento memento;
    saved->CreateMemento(memento);
    // The screen's memento holds shelf and the global scissors; the nested jar is stored under
    // shelf.
    ASSERT_EQ(memento.m_ptrMementoChildren.Count(), 2u);
    EXPECT_EQ(memento.m_ptrMementoChildren.At(1)->m_strObjectName, "scissorstool");

    // scissors is moved away from used, so the restore must bring back the saved state.
    scissors->ProcessState("default");
    // This tree has no global children; LoadMemento must add scissors back at both levels.
    auto restored = build(false);
    restored->LoadMemento(memento);

    auto children = restored->GetChildren();
    ASSERT_EQ(children->Count(), 2u);
    GameObjectPtr restoredShelf = children->At(0);
    EXPECT_EQ(restoredShelf->GetCurrentState(), "default");
    EXPECT_EQ(restoredShelf->Getxpos(), 12);
    EXPECT_EQ(restoredShelf->Getypos(), -4);
    ASSERT_EQ(restoredShelf->GetChildren()->Count(), 2u);
    GameObjectPtr restoredJar = restoredShelf->GetChildren()->At(0);
    EXPECT_EQ(restoredJar->GetCurrentState(), "open");
    EXPECT_FALSE(restoredJar->GetVisible());
    // The global object comes back as the same object, in its saved state,
    // neither turned on nor given a parent.
    EXPECT_EQ(children->At(1), scissors);
    EXPECT_EQ(restoredShelf->GetChildren()->At(1), scissors);
    EXPECT_EQ(scissors->GetCurrentState(), "used");
    EXPECT_FALSE(scissors->GetObjectOn());
    EXPECT_EQ(scissors->GetParent(), nullptr);
}

TEST_F(ObjectTree, LoadMementoSkipsChildrenThatAreNeitherChildNorGlobal)
{
    auto screen = Spy("screen");
    GameObjectMemento memento;
    memento.m_strObjectName = "screen";
    memento.m_bIsVisible = true;
    auto ghost = std::make_shared<GameObjectMemento>();
    ghost->m_strObjectName = "ghost";
    memento.m_ptrMementoChildren.Add(ghost, "ghost");
    // ghost is neither a child of the screen nor a global object, so it is skipped and no child is
    // created.
    screen->LoadMemento(memento);
    EXPECT_TRUE(screen->GetChildren()->IsEmpty());
}

TEST_F(ObjectTree, ReleasingAScreenSparesTheGlobalObjectItHolds)
{
    auto global = Spy("handcursor");
    global->AddChildObject(Spy("handchild"));
    Access::AddState(*global->BaseObject(), "default");
    GlobalVariables::g_cGlobalGameObjects->Add(global, "handcursor");
    // A different object bearing the global object's name is no global object.
    auto namesake = Spy("handcursor");
    namesake->AddChildObject(Spy("namesakechild"));

    auto screen = Spy("screen");
    auto plain = Spy("plain");
    plain->AddChildObject(Spy("plainchild"));
    screen->AddChildObject(plain);
    screen->AddChildObject(global);
    auto other = Spy("other");
    other->AddChildObject(namesake);
    screen->TurnOn();

    // The screen and plain lose their children, and plain loses its parent. The global keeps its
    // child, its state and its derived object, while namesake is emptied through other.
    screen->Release(false);
    other->Release(false);
    EXPECT_TRUE(screen->GetChildren()->IsEmpty());
    EXPECT_TRUE(plain->GetChildren()->IsEmpty());
    EXPECT_EQ(plain->GetParent(), nullptr);
    EXPECT_EQ(global->GetChildren()->Count(), 1u);
    EXPECT_EQ(Access::ObjStateCount(*global->BaseObject()), 1u);
    EXPECT_TRUE(Access::HasDerivedObject(*global->BaseObject()));
    EXPECT_TRUE(namesake->GetChildren()->IsEmpty());

    // At shutdown the globals are released too.
    GlobalVariables::g_bReleasingGlobals = true;
    global->Release(true);
    EXPECT_TRUE(global->GetChildren()->IsEmpty());
    EXPECT_FALSE(Access::HasDerivedObject(*global->BaseObject()));
    global->Release(true);  // a second release does no harm
}

TEST_F(ObjectTree, ReleaseStopsTheAnimationTimer)
{
    // FakeTimers records each killed timer id in m_killed.
    FakeTimers timers;
    GlobalVariables::g_cAnimatedObjects = std::make_unique<GameObjectCollection>();
    auto object = Spy("fan");
    int id = platform::GetTimers().SetTimer(100, [](int, std::int64_t) {});
    object->LetTimerID(id);
    // The animated table keys the object by its timer id as a string.
    GlobalVariables::g_cAnimatedObjects->Add(object->BaseObject(), std::to_string(id));

    // Release kills the timer, drops the object from the animated table and resets the timer id to
    // 0.
    object->Release(false);
    EXPECT_EQ(timers.m_killed, std::vector<int>{id});
    EXPECT_TRUE(GlobalVariables::g_cAnimatedObjects->IsEmpty());
    EXPECT_EQ(object->GetTimerID(), 0);

    // At shutdown the table may be gone already.
    GlobalVariables::g_cAnimatedObjects.reset();
    object->LetTimerID(platform::GetTimers().SetTimer(100, [](int, std::int64_t) {}));
    object->Release(false);
    EXPECT_EQ(object->GetTimerID(), 0);
}

TEST_F(ObjectTree, DoesGlobalObjectExist)
{
    GlobalVariables::g_cGlobalGameObjects->Add(Spy("doctor"), "doctor");
    // The lookup ignores case, returns false while globals are being released, and returns false
    // when the collection is gone.
    EXPECT_TRUE(GlobalVariables::DoesGlobalObjectExist("Doctor"));
    EXPECT_FALSE(GlobalVariables::DoesGlobalObjectExist("nurse"));
    GlobalVariables::g_bReleasingGlobals = true;
    EXPECT_FALSE(GlobalVariables::DoesGlobalObjectExist("doctor"));
    GlobalVariables::g_bReleasingGlobals = false;
    GlobalVariables::g_cGlobalGameObjects.reset();
    EXPECT_FALSE(GlobalVariables::DoesGlobalObjectExist("doctor"));
}

}  // namespace

/*
 * Checks that four kinds of object (buttons, tools, patients and body views) pass each GameObject
 * operation on to the inner BaseGameObject they return from BaseObject(). ForwardedOperations
 * lists each operation as a call made on the kind and a check read off the inner object and, in
 * most rows, the kind too. The typed test runs every row on a fresh kind whose inner object has
 * the states "default" and "open". Further tests cover three more things: a kind held in the
 * global collection is released only once globals are being released, what ProcessState answers
 * for each kind, and that a kind held by nothing frees its inner object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/GameObjectMemento.h"
#include "engine/globals/GlobalVariables.h"
#include "objects/BodyViewObject.h"
#include "objects/ButtonObject.h"
#include "objects/PatientObject.h"
#include "objects/ToolObject.h"
#include "tests/support/BaseGameObjectTestAccess.h"

namespace {

using Access = BaseGameObjectTestAccess;

// One operation called on the kind and how its effect shows on the inner object.
struct Forwarded {
    // The label printed when the check fails.
    const char* operation;
    // Acts on the kind, where self is the kind's own shared pointer for operations such as
    // LoadObject that take one.
    std::function<void(GameObject& kind, const GameObjectPtr& self)> call;
    // True when the effect is seen; most rows check both objects, and a few check only the inner
    // one.
    std::function<bool(BaseGameObject& base, GameObject& kind)> reached;
};

std::vector<Forwarded> ForwardedOperations()
{
    // Made once and captured by value, so the rows that set a parent or children, or add the
    // child, all share these objects.
    auto parent = std::make_shared<BaseGameObject>();
    auto children = std::make_shared<GameObjectCollection>();
    auto child = std::make_shared<BaseGameObject>();
    // Named so that RemoveChild with the empty name can tell it apart from the unnamed child added
    // beside it.
    child->LetObjectName("child");
    return {
        {"width", [](GameObject& k, auto&) { k.Letwidth(64); },
         [](BaseGameObject& b, GameObject& k) { return b.Getwidth() == 64 && k.Getwidth() == 64; }},
        {"height", [](GameObject& k, auto&) { k.Letheight(-3); },
         [](BaseGameObject& b, GameObject& k) { return b.Getheight() == -3 && k.Getheight() == -3; }},
        {"xpos", [](GameObject& k, auto&) { k.Letxpos(12); },
         [](BaseGameObject& b, GameObject& k) { return b.Getxpos() == 12 && k.Getxpos() == 12; }},
        {"ypos", [](GameObject& k, auto&) { k.Letypos(40); },
         [](BaseGameObject& b, GameObject& k) { return b.Getypos() == 40 && k.Getypos() == 40; }},
        {"Visible", [](GameObject& k, auto&) { k.LetVisible(false); },
         [](BaseGameObject& b, GameObject& k) { return !b.GetVisible() && !k.GetVisible(); }},
        {"ObjectOn", [](GameObject& k, auto&) { k.LetObjectOn(true); },
         [](BaseGameObject& b, GameObject& k) { return b.GetObjectOn() && k.GetObjectOn(); }},
        {"ObjectName", [](GameObject& k, auto&) { k.LetObjectName("lamp"); },
         [](BaseGameObject& b, GameObject& k) { return b.GetObjectName() == "lamp" && k.GetObjectName() == "lamp"; }},
        {"ObjectType", [](GameObject& k, auto&) { k.LetObjectType("key"); },
         [](BaseGameObject& b, GameObject& k) { return b.GetObjectType() == "key" && k.GetObjectType() == "key"; }},
        {"PictureName", [](GameObject& k, auto&) { k.LetPictureName("a.bmp"); },
         [](BaseGameObject& b, GameObject& k) {
             return b.GetPictureName() == "a.bmp" && k.GetPictureName() == "a.bmp";
         }},
        {"PictureHandle", [](GameObject& k, auto&) { k.LetPictureHandle(77); },
         [](BaseGameObject& b, GameObject& k) { return b.GetPictureHandle() == 77 && k.GetPictureHandle() == 77; }},
        {"DrawingSurface", [](GameObject& k, auto&) { k.LetDrawingSurface(5); },
         [](BaseGameObject& b, GameObject& k) { return b.GetDrawingSurface() == 5 && k.GetDrawingSurface() == 5; }},
        {"TimerID", [](GameObject& k, auto&) { k.LetTimerID(9); },
         [](BaseGameObject& b, GameObject& k) { return b.GetTimerID() == 9 && k.GetTimerID() == 9; }},
        {"CurrentTextureXCoord", [](GameObject& k, auto&) { k.LetCurrentTextureXCoord(100); },
         [](BaseGameObject& b, GameObject& k) {
             return b.GetCurrentTextureXCoord() == 100 && k.GetCurrentTextureXCoord() == 100;
         }},
        {"CurrentTextureYCoord", [](GameObject& k, auto&) { k.LetCurrentTextureYCoord(200); },
         [](BaseGameObject& b, GameObject& k) {
             return b.GetCurrentTextureYCoord() == 200 && k.GetCurrentTextureYCoord() == 200;
         }},
        {"Parent", [parent](GameObject& k, auto&) { k.SetParent(parent); },
         [parent](BaseGameObject& b, GameObject& k) { return b.GetParent() == parent && k.GetParent() == parent; }},
        {"Children", [children](GameObject& k, auto&) { k.SetChildren(children); },
         [children](BaseGameObject& b, GameObject& k) {
             return b.GetChildren() == children && k.GetChildren() == children;
         }},
        {"AddChildObject and RemoveChild",
         [child](GameObject& k, auto&) {
             k.AddChildObject(child);
             k.AddChildObject(std::make_shared<BaseGameObject>());
             // The check expects only the named child to be left, so removing by the empty name
             // takes the unnamed one.
             k.RemoveChild("");
         },
         [child](BaseGameObject& b, GameObject&) {
             return b.GetChildren()->Count() == 1 && b.GetChildren()->At(0) == child;
         }},
        {"TurnOn",
         [child](GameObject& k, const GameObjectPtr& self) {
             std::int16_t width = 0;
             std::int16_t height = 0;
             // Self goes in before TurnOn, which the check then expects to have made this kind the
             // child's parent.
             k.LoadObject("button", "kind", "", 0, nullptr, width, height, "nothing", self, "", 0);
             k.AddChildObject(child);
             k.TurnOn();
         },
         [child](BaseGameObject& b, GameObject& k) {
             // The child's parent is the kind, not its inner object.
             return b.GetObjectOn() && child->GetParent().get() == &k;
         }},
        {"TurnOff",
         [](GameObject& k, auto&) {
             // Turned on first so that TurnOff has a change to make.
             k.TurnOn();
             k.TurnOff();
         },
         [](BaseGameObject& b, GameObject&) { return !b.GetObjectOn(); }},
        {"ProcessState", [](GameObject& k, auto&) { k.ProcessState("Open"); },
         [](BaseGameObject& b, GameObject& k) {
             // The state is matched and stored in lower case, so "Open" becomes "open".
             return b.GetCurrentState() == "open" && k.GetCurrentState() == "open";
         }},
        {"LoadObject",
         [](GameObject& k, const GameObjectPtr& self) {
             std::int16_t width = 1;
             std::int16_t height = 1;
             k.LoadObject("button", "loaded", "", 0, nullptr, width, height, "nothing", self, "", 3);
             // Folds the 800 by 600 that LoadObject is expected to write back through the
             // references into width, so the check can read it as 1.
             k.Letwidth(width == 800 && height == 600 ? 1 : 0);  // the size came back to the caller
         },
         [](BaseGameObject& b, GameObject& k) {
             // DerivedObject is expected to point back at the kind after LoadObject.
             return b.GetObjectName() == "loaded" && b.Getwidth() == 1 && Access::DerivedObject(b).get() == &k;
         }},
        {"CreateMemento and LoadMemento",
         [](GameObject& k, auto&) {
             GameObjectMemento memento;
             memento.m_strObjectName = "restored";
             memento.m_strCurrentState = "open";
             memento.m_nCurrentX = 7;
             memento.m_bIsVisible = true;
             k.LoadMemento(memento);
             // Saves into a fresh memento and packs its name and state into ObjectType, since the
             // check sees only the objects.
             GameObjectMemento saved;
             k.CreateMemento(saved);
             k.LetObjectType(saved.m_strObjectName + "/" + saved.m_strCurrentState);
         },
         [](BaseGameObject& b, GameObject&) {
             return b.GetObjectName() == "restored" && b.Getxpos() == 7 && b.GetObjectType() == "restored/open";
         }},
        {"Release",
         [child](GameObject& k, auto&) {
             k.AddChildObject(child);
             // The check expects the added child to be gone afterwards.
             k.Release(true);
         },
         [](BaseGameObject& b, GameObject&) { return b.GetChildren()->IsEmpty(); }},
        {"reads with nothing to read", [](GameObject&, auto&) {},
         [](BaseGameObject& b, GameObject& k) {
             // No operation runs here; each read on the kind must match the same read on the inner
             // object, and the kind's picture must be null.
             return k.GetDShowObj() == b.GetDShowObj() && k.GetDirectDrawingSurface() == b.GetDirectDrawingSurface() &&
                    k.GetPicture() == nullptr && k.GetFrameAsObject("x") == b.GetFrameAsObject("x") &&
                    k.QueryObjState("open") == b.QueryObjState("open") &&
                    k.LoadCurrentDirectory("a\\b") == b.LoadCurrentDirectory("a\\b") &&
                    k.PeekCurrentState(1, 1, "m") == b.PeekCurrentState(1, 1, "m") &&
                    k.AreWeOnTheObject(1, 1) == b.AreWeOnTheObject(1, 1);
         }},
    };
}

template <class Kind>
class ForwardingKind : public testing::Test {
protected:
    // ReleaseOfAGlobalKind sets the global collection and g_bReleasingGlobals, so all globals are
    // reset after each test.
    void TearDown() override { GlobalVariables::ResetAllGlobals(); }
};

using Kinds = testing::Types<ButtonObject, ToolObject, PatientObject, BodyViewObject>;
TYPED_TEST_SUITE(ForwardingKind, Kinds);

TYPED_TEST(ForwardingKind, EveryOperationReachesTheInnerObject)
{
    for (const Forwarded& operation : ForwardedOperations()) {
        // A fresh kind for each row keeps one row's effects out of the next, apart from the shared
        // objects made in ForwardedOperations.
        auto kind = std::make_shared<TypeParam>();
        BaseGameObject& base = *kind->BaseObject();
        // These are the states the rows switch between, and "open" is the one ProcessState picks.
        Access::AddState(base, "default");
        Access::AddState(base, "open");
        operation.call(*kind, kind);
        EXPECT_TRUE(operation.reached(base, *kind)) << operation.operation;
        kind->LetTimerID(0);  // no timer service runs here to kill a timer at release
    }
}

TYPED_TEST(ForwardingKind, ReleaseOfAGlobalKindWaitsForShutdown)
{
    // Registered in the global collection under its loaded name, which makes it a global kind for
    // Release.
    GlobalVariables::g_cGlobalGameObjects = std::make_unique<GameObjectCollection>();
    auto kind = std::make_shared<TypeParam>();
    std::int16_t width = 0;
    std::int16_t height = 0;
    kind->LoadObject("tool", "scissorstool", "", 0, nullptr, width, height, "nothing", kind, "", 0);
    kind->AddChildObject(std::make_shared<BaseGameObject>());
    GlobalVariables::g_cGlobalGameObjects->Add(kind, "scissorstool");

    kind->Release(true);  // passed on as false: not at shutdown, so spared
    EXPECT_EQ(kind->GetChildren()->Count(), 1u);
    EXPECT_TRUE(Access::HasDerivedObject(*kind->BaseObject()));

    // Once globals are being released, the same call frees the children and drops the inner
    // object's back reference.
    GlobalVariables::g_bReleasingGlobals = true;
    kind->Release(true);
    EXPECT_TRUE(kind->GetChildren()->IsEmpty());
    EXPECT_FALSE(Access::HasDerivedObject(*kind->BaseObject()));
}

TEST(ForwardingKinds, ProcessStateAnswers)
{
    struct Case {
        const char* kind;
        // Held as ForwardingObject, the base that all four kinds convert to.
        std::shared_ptr<ForwardingObject> object;
        const char* answer;
    };
    for (const Case& c : {Case{"button", std::make_shared<ButtonObject>(), "nothing"},
                          Case{"patient", std::make_shared<PatientObject>(), "nothing"},
                          Case{"bodyview", std::make_shared<BodyViewObject>(), "nothing"},
                          Case{"tool", std::make_shared<ToolObject>(), ""}}) {
        Access::AddState(*c.object->BaseObject(), "open");
        // "OPEN" must find the state "open"; tools answer the empty text, while the other three
        // answer "nothing".
        EXPECT_EQ(c.object->ProcessState("OPEN"), c.answer) << c.kind;
        EXPECT_EQ(c.object->GetCurrentState(), "open") << c.kind;
    }
}

TEST(ForwardingKinds, AKindNothingHoldsIsFreedWithItsInnerObject)
{
    auto kind = std::make_shared<ButtonObject>();
    // A weak pointer watches the inner object without keeping it alive.
    std::weak_ptr<BaseGameObject> inner = kind->BaseObject();
    std::int16_t width = 0;
    std::int16_t height = 0;
    // LoadObject gives the kind's inner object a pointer back to the kind.
    kind->LoadObject("button", "ok", "", 0, nullptr, width, height, "nothing", kind, "", 0);
    kind.reset();  // the back reference is weak: no cycle keeps them
    EXPECT_TRUE(inner.expired());
}

}  // namespace

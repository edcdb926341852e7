// The animation timer procedure: ticks reach only the object of their timer,
// the walk survives objects leaving and joining, late ticks do nothing, and
// nothing moves while the application is inactive.
#include <memory>
#include <string>
#include <vector>

#include "engine/startup/StartupShutdown.h"
#include "engine/logic/TimerCallbacks.h"
#include "engine/model/AnimationTimer.h"
#include "support/FakeGameObject.h"
#include "tests/engine/AnimatedObjectTest.h"

namespace {

using enginetest::Access;
using enginetest::Names;
using GlobalVariables::AnimationTimerProc;
using GlobalVariables::g_cAnimatedObjects;

// An entry of the animated-objects table that runs a step when ticked.
class TickSpy final : public FakeGameObject {
public:
    std::int32_t GetTimerID() override { return timerId; }
    void UpdateAnimationState() override
    {
        ++ticks;
        if (onTick)
            onTick();
    }
    std::int32_t timerId = 0;
    int ticks = 0;
    std::function<void()> onTick;
};

class AnimationTimer : public enginetest::AnimatedObjectTest {
protected:
    // An object on, showing a looping animation of three frames.
    std::shared_ptr<BaseGameObject> Animated(const std::string& name, std::int16_t interval)
    {
        auto object = MakeObject(name);
        Access::AddState(*object, "default", "nothing", "loop");
        AddAnimation(*object, "loop", interval, "loop", {{name + "1", name + "2", name + "3"}});
        object->ProcessState("default");
        object->TurnOn();
        return object;
    }
};

TEST_F(AnimationTimer, ATickUpdatesOnlyTheObjectOfItsTimer)
{
    auto fox = Animated("fox", 100);
    auto hen = Animated("hen", 100);
    ASSERT_NE(fox->GetTimerID(), hen->GetTimerID());

    AnimationTimerProc(fox->GetTimerID(), 0);
    EXPECT_EQ(Access::ShownFrames(*fox), Names{"fox2"});
    EXPECT_EQ(Access::ShownFrames(*hen), Names{"hen1"});
}

TEST_F(AnimationTimer, AnObjectReleasedDuringTheWalkIsNotTicked)
{
    auto hen = Animated("hen", 100);
    std::weak_ptr<BaseGameObject> watched = hen;
    const std::int32_t henTimer = hen->GetTimerID();
    // An object earlier in the table whose tick releases the hen (as a
    // script removing it from the screen would), sharing its timer id so
    // that the walk would reach the hen next.
    auto spy = std::make_shared<TickSpy>();
    spy->timerId = henTimer;
    spy->onTick = [&] {
        hen->Release(false);
        hen.reset();
    };
    auto entries = std::make_unique<GameObjectCollection>();
    entries->Add(spy, "spy");
    entries->Add(watched.lock(), std::to_string(henTimer));
    g_cAnimatedObjects = std::move(entries);

    AnimationTimerProc(henTimer, 0);
    EXPECT_EQ(spy->ticks, 1);
    EXPECT_TRUE(watched.expired());  // kept alive by the walk only, then freed
    EXPECT_EQ(g_cAnimatedObjects->Count(), 1u);
    EXPECT_EQ(headless.Timers().NextDueMs(), std::nullopt);
}

TEST_F(AnimationTimer, AnObjectThatJoinsDuringTheWalkWaitsForItsOwnTimer)
{
    auto cub = MakeObject("cub");
    Access::AddState(*cub, "play", "nothing", "roll");
    AddAnimation(*cub, "roll", 100, "loop", {{"r1", "r2"}});
    cub->ProcessState("play");
    auto spy = std::make_shared<TickSpy>();
    spy->timerId = 4242;
    spy->onTick = [&] { cub->TurnOn(); };
    g_cAnimatedObjects->Add(spy, "4242");

    AnimationTimerProc(4242, 0);
    ASSERT_NE(cub->GetTimerID(), 0);
    EXPECT_EQ(Access::ShownFrames(*cub), Names{"r1"});
    EXPECT_EQ(g_cAnimatedObjects->Count(), 2u);
    headless.AdvanceMs(100);
    EXPECT_EQ(Access::ShownFrames(*cub), Names{"r2"});
}

TEST_F(AnimationTimer, ALateTickAfterItsObjectIsGoneDoesNothing)
{
    auto fox = Animated("fox", 100);
    const std::int32_t foxTimer = fox->GetTimerID();
    auto hen = Animated("hen", 100);
    fox->Release(false);
    EXPECT_EQ(fox->GetTimerID(), 0);
    AnimationTimerProc(foxTimer, 0);
    fox.reset();
    AnimationTimerProc(foxTimer, 0);
    EXPECT_EQ(Access::ShownFrames(*hen), Names{"hen1"});
    ASSERT_EQ(g_cAnimatedObjects->Count(), 1u);

    // And once the table itself is gone at shutdown.
    g_cAnimatedObjects.reset();
    AnimationTimerProc(hen->GetTimerID(), 0);
    EXPECT_EQ(Access::ShownFrames(*hen), Names{"hen1"});
}

TEST_F(AnimationTimer, AnimationsFreezeWhileTheApplicationIsInactive)
{
    GlobalVariables::g_hGameWindow = &headless.Window();
    GlobalVariables::HookGameWindow();
    auto fox = Animated("fox", 100);
    headless.AdvanceMs(100);
    EXPECT_EQ(Access::ShownFrames(*fox), Names{"fox2"});

    headless.ActivateApp(false);
    headless.AdvanceMs(1000);
    EXPECT_EQ(Access::ShownFrames(*fox), Names{"fox2"});
    EXPECT_NE(fox->GetTimerID(), 0);  // the timer keeps running

    headless.ActivateApp(true);
    headless.AdvanceMs(100);
    EXPECT_EQ(Access::ShownFrames(*fox), Names{"fox3"});
    GlobalVariables::UnhookGameWindow();
}

}  // namespace

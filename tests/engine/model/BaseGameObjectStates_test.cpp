// Object states on the virtual clock: entering states, the return state,
// animation ticks, frame positions, splines, sounds that end states and the
// patient rule.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/AnimatedObjectTest.h"

namespace {

using enginetest::Access;
using enginetest::Names;
using enginetest::RecordingParent;
using GlobalVariables::g_cAnimatedObjects;

// The virtual clock (headless), MakeObject, AddAnimation, AddSound, Frame and Boxes all come from
// AnimatedObjectTest; this fixture adds nothing of its own.
class ObjectStates : public enginetest::AnimatedObjectTest {};

// With wave at 50 ms and three frames, RunState shows wave1 at 0 ms, and the tick at 50 ms shows
// wave2. The tick at 100 ms reaches wave3, ends wave, pops default and starts idle at idle1. The
// next tick is then due after idle's own interval of 100 ms.
TEST_F(ObjectStates, AnAnimationThatEndsReturnsToTheRememberedState)
{
    auto cat = MakeObject("cat");
    Access::AddState(*cat, "default", "nothing", "idle");
    Access::AddState(*cat, "wave", "nothing", "wave");
    AddAnimation(*cat, "idle", 100, "loop", {{"idle1", "idle2"}});
    AddAnimation(*cat, "wave", 50, "nonloop", {{"wave1", "wave2", "wave3"}});
    cat->ProcessState("default");
    cat->TurnOn();
    EXPECT_EQ(Access::ShownFrames(*cat), Names{"idle1"});

    Access::RunState(*cat, "wave");
    EXPECT_EQ(cat->GetCurrentState(), "wave");
    EXPECT_EQ(Access::ReturnStates(*cat), Names{"default"});
    EXPECT_EQ(Access::ShownFrames(*cat), Names{"wave1"});
    // While an animation runs, the object holds a nonzero timer id, and g_cAnimatedObjects keys
    // the object by that id written as decimal text.
    const std::int32_t waveTimer = cat->GetTimerID();
    ASSERT_NE(waveTimer, 0);
    ASSERT_EQ(g_cAnimatedObjects->Count(), 1u);
    EXPECT_TRUE(g_cAnimatedObjects->Contains(std::to_string(waveTimer)));

    headless.AdvanceMs(50);
    EXPECT_EQ(Access::ShownFrames(*cat), Names{"wave2"});
    // The tick that shows the last frame ends the animation, and the
    // remembered state starts its own animation inside the same tick.
    headless.AdvanceMs(50);
    EXPECT_EQ(cat->GetCurrentState(), "default");
    EXPECT_TRUE(Access::ReturnStates(*cat).empty());
    EXPECT_EQ(Access::ShownFrames(*cat), Names{"idle1"});
    // The return to default starts a new timer rather than reusing wave's, and the collection
    // still holds only the one entry, under the new key.
    EXPECT_NE(cat->GetTimerID(), waveTimer);
    ASSERT_EQ(g_cAnimatedObjects->Count(), 1u);
    EXPECT_EQ(*g_cAnimatedObjects->KeyAt(0), std::to_string(cat->GetTimerID()));
    EXPECT_EQ(headless.Timers().NextDueMs(), headless.Clock().NowMs() + 100);

    headless.AdvanceMs(100);
    EXPECT_EQ(Access::ShownFrames(*cat), Names{"idle2"});
}

// spin starts before jump has ended, and the return states still hold only default, so jump is not
// remembered. spin's three frames at 50 ms are done by 100 ms. default's animation is "nothing",
// so no timer is left and the collection is empty.
TEST_F(ObjectStates, AChainOfRunStatesComesBackToWhereItStarted)
{
    auto cat = MakeObject("cat");
    Access::AddState(*cat, "default", "nothing", "nothing");
    Access::AddState(*cat, "jump", "nothing", "jump");
    Access::AddState(*cat, "spin", "nothing", "spin");
    AddAnimation(*cat, "jump", 50, "nonloop", {{"j1", "j2"}});
    AddAnimation(*cat, "spin", 50, "nonloop", {{"s1", "s2", "s3"}});
    cat->ProcessState("default");
    cat->TurnOn();

    Access::RunState(*cat, "jump");
    Access::RunState(*cat, "spin");
    EXPECT_EQ(Access::ReturnStates(*cat), Names{"default"});
    headless.AdvanceMs(100);
    EXPECT_EQ(cat->GetCurrentState(), "default");
    EXPECT_EQ(cat->GetTimerID(), 0);
    EXPECT_TRUE(g_cAnimatedObjects->IsEmpty());
}

// For an object not named doctor, running the current state again remembers nothing. For "Doctor"
// it pushes that state as its own return state. The state name matches regardless of case
// ("TALK").
TEST_F(ObjectStates, RunningTheCurrentStateAgainIsIgnoredExceptByTheDoctor)
{
    struct Case {
        const char* name;
        Names returnStates;
    };
    for (const Case& c : {Case{"cat", {}}, Case{"Doctor", {"talk"}}}) {
        SCOPED_TRACE(c.name);
        auto object = MakeObject(c.name);
        Access::AddState(*object, "talk", "nothing", "talk");
        AddAnimation(*object, "talk", 50, "loop", {{"t1", "t2", "t3"}});
        object->ProcessState("talk");
        object->TurnOn();
        headless.AdvanceMs(50);

        Access::RunState(*object, "TALK");
        EXPECT_EQ(Access::ReturnStates(*object), c.returnStates);
        // Either way the running animation goes on from where it was.
        EXPECT_EQ(Access::ShownFrames(*object), Names{"t2"});
        headless.AdvanceMs(50);
        EXPECT_EQ(Access::ShownFrames(*object), Names{"t3"});
        // Turning the object off ends its timer before the next case makes a new object on the
        // same clock.
        object->TurnOff();
    }
}

// ProcessState on an object that is off starts no animation. After TurnOff, no timer is due and no
// animated object is left, so the next TurnOn begins at "a" rather than going on from "b".
TEST_F(ObjectStates, TurningOnAgainRestartsTheAnimationFromItsFirstFrame)
{
    auto cat = MakeObject("cat");
    Access::AddState(*cat, "default", "nothing", "idle");
    AddAnimation(*cat, "idle", 100, "loop", {{"a", "b", "c"}});
    cat->ProcessState("default");
    EXPECT_EQ(cat->GetTimerID(), 0);  // off: no animation yet
    cat->TurnOn();
    headless.AdvanceMs(100);
    EXPECT_EQ(Access::ShownFrames(*cat), Names{"b"});

    cat->TurnOff();
    EXPECT_EQ(cat->GetTimerID(), 0);
    EXPECT_TRUE(g_cAnimatedObjects->IsEmpty());
    EXPECT_EQ(headless.Timers().NextDueMs(), std::nullopt);
    cat->TurnOn();
    EXPECT_EQ(Access::ShownFrames(*cat), Names{"a"});
}

// The two frame sets are shown side by side, one frame from each. Since each set has a single
// frame and the animation does not loop, it is done on the spot. RunState therefore falls straight
// back to default with no timer, while the frames stay on screen.
TEST_F(ObjectStates, ASingleFrameAnimationThatDoesNotLoopEndsItsStateAtOnce)
{
    auto cat = MakeObject("cat");
    Access::AddState(*cat, "default", "nothing", "nothing");
    Access::AddState(*cat, "blink", "nothing", "blink");
    AddAnimation(*cat, "blink", 50, "nonloop", {{"shut"}, {"lid"}});
    cat->ProcessState("default");
    cat->TurnOn();

    Access::RunState(*cat, "blink");
    EXPECT_EQ(cat->GetCurrentState(), "default");
    EXPECT_EQ(Access::ShownFrames(*cat), (Names{"shut", "lid"}));  // the frames shown stay
    EXPECT_EQ(cat->GetTimerID(), 0);
    EXPECT_EQ(headless.Timers().NextDueMs(), std::nullopt);
}

// The end of a painful state: who is told what, and where the patient goes.
TEST_F(ObjectStates, PatientRuleWhenAPainfulStateEnds)
{
    // Each case sets the game's difficulty and product number, the patient's name and type, and
    // the painful state. It says whether RunState remembered a state to return to, and lists the
    // messages expected at the parent and the state reached after the 50 ms tick that ends the
    // two-frame animation.
    struct Case {
        const char* difficulty;
        std::int16_t product;
        const char* name;
        const char* type;
        const char* state;
        bool remembered;
        Names messages;
        const char* finalState;
    };
    const std::string startOver = "toobj_doctor_runstate_startover";
    const std::string hide = "hideobj_surgerymachine";
    // From the rows: a painful "owww" state of a patient (matched regardless of case) that ends
    // with a remembered state sends startover in Normal and Hard and goes to default. In easy it
    // sends tryagain and returns to better1. The surgery machine is hidden and staged only for
    // kangaroo with product 2 (tumor) or scarecrow with product 1 (tonsils). With no remembered
    // state, another type or a state that is not painful, nothing is sent.
    const Case cases[] = {
        {"Normal",
         2,
         "kangaroo",
         "patient",
         "better1-owww",
         true,
         {startOver, hide, "toobj_surgerymachine_changestate_tumorStage1"},
         "default"},
        {"easy", 2, "kangaroo", "patient", "better1-owww", true, {"toobj_doctor_runstate_tryagain"}, "better1"},
        {"Hard",
         1,
         "Scarecrow",
         "Patient",
         "better1-OWWW",
         true,
         {startOver, hide, "toobj_surgerymachine_changestate_tonsilsStage1"},
         "default"},
        {"Normal", 2, "scarecrow", "patient", "better1-owww", true, {startOver}, "default"},
        {"Normal", 1, "kangaroo", "patient", "better1-owww", true, {startOver}, "default"},
        {"Normal", 2, "kangaroo", "patient", "better1-owww", false, {}, "better1-owww"},
        {"Normal", 2, "kangaroo", "button", "better1-owww", true, {}, "better1"},
        {"Normal", 2, "kangaroo", "patient", "better1-sad", true, {}, "better1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.difficulty) + " " + c.name + " " + c.type + " " + c.state);
        GlobalVariables::g_strDifficulty = c.difficulty;
        GlobalVariables::g_nProductNumber = c.product;
        auto parent = std::make_shared<RecordingParent>();
        auto patient = MakeObject(c.name, c.type);
        patient->SetParent(parent);
        for (const char* state : {"default", "better1"})
            Access::AddState(*patient, state, "nothing", "nothing");
        Access::AddState(*patient, c.state, "nothing", "ouch");
        AddAnimation(*patient, "ouch", 50, "nonloop", {{"ouch1", "ouch2"}});
        // better1 is current before the painful state runs, so RunState remembers better1; that is
        // where the easy and non-patient cases return.
        patient->ProcessState("better1");
        patient->TurnOn();

        if (c.remembered)
            Access::RunState(*patient, c.state);
        else
            patient->ProcessState(c.state);
        headless.AdvanceMs(50);
        EXPECT_EQ(parent->messages, c.messages);
        EXPECT_EQ(patient->GetCurrentState(), c.finalState);
        // The return states end empty in every case, including the Normal cases that go to default
        // instead of better1.
        EXPECT_TRUE(Access::ReturnStates(*patient).empty());
        patient->TurnOff();
    }
}

// --- Sounds ---

TEST_F(ObjectStates, ALoopingAnimationEndsWhenItsSoundHasPlayedToTheEnd)
{
    // Per the test's own timing, the whine lasts 250 ms, and the looping shake is checked every
    // 100 ms.
    auto dog = MakeObject("dog");
    AddSound(dog, "whine", 0.25);
    Access::AddState(*dog, "default", "nothing", "nothing");
    Access::AddState(*dog, "whining", "whine", "shake");
    AddAnimation(*dog, "shake", 100, "loop", {{"left", "right"}});
    dog->ProcessState("default");
    dog->TurnOn();

    Access::RunState(*dog, "whining");
    EXPECT_EQ(Access::CurrentSound(*dog), "whine");
    // At 200 ms the sound is still playing, so the state holds.
    headless.AdvanceMs(200);
    EXPECT_EQ(dog->GetCurrentState(), "whining");
    headless.AdvanceMs(100);  // the sound ended at 250 ms; the tick at 300 sees it
    EXPECT_EQ(dog->GetCurrentState(), "default");
    EXPECT_EQ(dog->GetTimerID(), 0);
}

TEST_F(ObjectStates, AStateWhoseSoundFileIsMissingEndsAtItsFirstTick)
{
    auto dog = MakeObject("dog");
    // A length of -1 stands for a sound whose file is missing. The state ends as soon as RunState
    // returns, with no time advanced and no message box.
    AddSound(dog, "ghost", -1);
    Access::AddState(*dog, "default", "nothing", "nothing");
    Access::AddState(*dog, "haunt", "ghost", "shake");
    AddAnimation(*dog, "shake", 100, "loop", {{"left", "right"}});
    dog->ProcessState("default");
    dog->TurnOn();

    Access::RunState(*dog, "haunt");
    EXPECT_EQ(dog->GetCurrentState(), "default");
    EXPECT_TRUE(Boxes().empty());
}

// A sound file that is there but cannot be played keeps its graph, which
// counts as playing: the state runs its looping animation on. Each entry that
// builds the graph again (the object played another sound between) shows
// the box again.
TEST_F(ObjectStates, AStateWhoseSoundCannotBePlayedRunsItsAnimationWithABoxAtEachInitialize)
{
    // croak can be found but not played. Each time its graph is built, a box naming croak.wma
    // appears, and the state then runs on as though the sound were still playing.
    auto dog = MakeObject("dog");
    AddUnplayableSound(dog, "croak");
    AddSound(dog, "bark", 0.1);
    Access::AddState(*dog, "default", "nothing", "nothing");
    Access::AddState(*dog, "barking", "bark", "nothing");
    Access::AddState(*dog, "croaking", "croak", "shake");
    AddAnimation(*dog, "shake", 100, "loop", {{"left", "right"}});
    dog->ProcessState("default");
    dog->TurnOn();

    Access::RunState(*dog, "croaking");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("croak.wma"), std::string::npos);
    // After 1000 ms, ten ticks of 100 ms have passed, and ten steps through two frames land back
    // on "left".
    headless.AdvanceMs(1000);
    EXPECT_EQ(dog->GetCurrentState(), "croaking");
    EXPECT_EQ(Access::ShownFrames(*dog), Names{"left"});
    EXPECT_NE(dog->GetTimerID(), 0);

    // Entering the same state again keeps the graph that was already built, so no box appears.
    // Going through barking first replaces the graph, and croaking then builds it again, giving
    // the second box.
    dog->ProcessState("croaking");
    EXPECT_EQ(Boxes().size(), 1u) << "the same file is not built again";
    dog->ProcessState("barking");
    dog->ProcessState("croaking");
    EXPECT_EQ(Boxes().size(), 2u);
    headless.AdvanceMs(500);
    EXPECT_EQ(dog->GetCurrentState(), "croaking");
}

TEST_F(ObjectStates, ReenteringTheStateRestartsItsSoundButNotItsAnimation)
{
    auto dog = MakeObject("dog");
    AddSound(dog, "whine", 0.25);
    Access::AddState(*dog, "default", "nothing", "nothing");
    Access::AddState(*dog, "whining", "whine", "shake");
    AddAnimation(*dog, "shake", 100, "loop", {{"a", "b", "c"}});
    dog->ProcessState("default");
    dog->TurnOn();
    Access::RunState(*dog, "whining");

    // At 200 ms the frames have gone a, b, c. Re-entering keeps c, and the frames go on a at 300
    // and b at 400. The restarted sound lasts until 450 ms, so the tick at 500 ends the state and
    // returns to default, which RunState remembered.
    headless.AdvanceMs(200);
    EXPECT_EQ(Access::ShownFrames(*dog), Names{"c"});
    dog->ProcessState("whining");
    EXPECT_EQ(Access::ShownFrames(*dog), Names{"c"});
    headless.AdvanceMs(200);  // 400 ms: the sound began again at 200
    EXPECT_EQ(dog->GetCurrentState(), "whining");
    EXPECT_EQ(Access::ShownFrames(*dog), Names{"b"});
    headless.AdvanceMs(100);
    EXPECT_EQ(dog->GetCurrentState(), "default");
}

TEST_F(ObjectStates, AStateWithoutSoundStopsTheSoundBeforeAndRunsOn)
{
    auto dog = MakeObject("dog");
    AddSound(dog, "bark", 0.1);
    Access::AddState(*dog, "barking", "bark", "nothing");
    Access::AddState(*dog, "sitting", "nothing", "sit");
    AddAnimation(*dog, "sit", 100, "loop", {{"down", "up"}});
    dog->ProcessState("barking");
    dog->TurnOn();
    Access::RunState(*dog, "sitting");

    // A player the engine has stopped still counts as playing.
    headless.AdvanceMs(1000);
    EXPECT_EQ(dog->GetCurrentState(), "sitting");
    EXPECT_EQ(Access::CurrentSound(*dog), "bark");
}

// "unchanged" leaves the bark from barking playing. That bark ends at 150 ms, so the tick at 100
// still sees wag, and the tick at 200 returns to barking.
TEST_F(ObjectStates, AStateWithSoundUnchangedEndsWhenTheEarlierSoundEnds)
{
    auto dog = MakeObject("dog");
    AddSound(dog, "bark", 0.15);
    Access::AddState(*dog, "barking", "bark", "nothing");
    Access::AddState(*dog, "wag", "unchanged", "wag");
    AddAnimation(*dog, "wag", 100, "loop", {{"left", "right"}});
    dog->ProcessState("barking");
    dog->TurnOn();
    Access::RunState(*dog, "wag");
    headless.AdvanceMs(100);
    EXPECT_EQ(dog->GetCurrentState(), "wag");
    headless.AdvanceMs(100);
    EXPECT_EQ(dog->GetCurrentState(), "barking");
}

TEST_F(ObjectStates, AnObjectThatIsOffChangesStateSilentlyUnlessItIsTheDoctor)
{
    struct Case {
        const char* name;
        const char* sound;
        bool plays;
    };
    // An object that is off takes the new state but starts no animation and no timer. It plays the
    // state's sound only when named doctor, in any case, and not for SubGameIntro.
    for (const Case& c :
         {Case{"cat", "hello", false}, Case{"DOCTOR", "hello", true}, Case{"doctor", "SubGameIntro", false}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.sound);
        auto object = MakeObject(c.name);
        AddSound(object, c.sound, 1.0);
        Access::AddState(*object, "greet", c.sound, "wave");
        AddAnimation(*object, "wave", 50, "loop", {{"w1", "w2"}});

        object->ProcessState("greet");
        EXPECT_EQ(object->GetCurrentState(), "greet");
        EXPECT_EQ(Access::CurrentSound(*object), c.plays ? c.sound : "");
        EXPECT_EQ(object->GetDShowObj()->HasGraph(), c.plays);
        EXPECT_EQ(Access::CurrentAnimation(*object), "");
        EXPECT_EQ(object->GetTimerID(), 0);
    }
}

// --- Positions and sizes ---

TEST_F(ObjectStates, FramePositionCodes)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t position;
        std::int32_t code;
        std::int32_t expected;
    };
    // Code -1 keeps the position itself. Any other negative code -n adds n (40 with -3 gives 43,
    // -40 with -2 gives -38). Zero or above is an absolute position. The sum saturates at the
    // int32 maximum (kMax - 1 plus 5 gives kMax), and 0 with kMin gives kMax as well.
    const Case cases[] = {
        {40, -1, 40},          // at the object's position
        {40, -3, 43},          // 3 past it
        {-40, -2, -38},        //
        {40, 0, 0},            // fixed positions in the parent's coordinates
        {40, 120, 120},        //
        {32767, -5, 32772},    // a 32-bit result
        {kMax - 1, -5, kMax},  // saturates instead of wrapping
        {0, kMin, kMax},       //
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseGameObject::GetFramePosition(c.position, c.code), c.expected)
            << c.position << " with code " << c.code;
}

// Only the first frame set places the object, so tail's 700 and 500 are never used. Codes count
// from the object's position as it stands at each tick. From x 10, run1's -3 gives 13; run2 sets 5
// and keeps y 120 with -1; run3 keeps 5. run1 then comes round again and gives 5 + 3 = 8.
TEST_F(ObjectStates, EachTickPlacesAndSizesTheObjectByItsFirstFrame)
{
    auto mouse = MakeObject("mouse");
    Access::AddFrame(*mouse, Frame("run1", -3, 120, 30, 20));
    auto second = Frame("run2", 5, -1, 31, 21);
    // When both frame-set sizes are given, they replace the frame's own 31 by 21.
    second->FrameSetWidth = 64;
    second->FrameSetHeight = 48;
    Access::AddFrame(*mouse, second);
    auto third = Frame("run3", -1, -1, 32, 22);
    third->FrameSetWidth = 50;  // only one of the two: the object takes the 0 height
    third->textureX = 7;
    third->textureY = 9;
    Access::AddFrame(*mouse, third);
    Access::AddFrame(*mouse, Frame("tail", 700, 500, 4, 4));
    Access::AddState(*mouse, "run", "nothing", "run");
    AddAnimation(*mouse, "run", 50, "loop", {{"run1", "run2", "run3"}, {"tail"}});
    mouse->Letxpos(10);
    mouse->Letypos(20);
    mouse->ProcessState("run");
    mouse->TurnOn();

    struct Expected {
        std::int16_t x, y, width, height;
        std::int32_t textureX, textureY;
    };
    const Expected ticks[] = {
        {13, 120, 30, 20, 0, 0}, {5, 120, 64, 48, 0, 0}, {5, 120, 50, 0, 7, 9}, {8, 120, 30, 20, 0, 0}};
    for (std::size_t i = 0; i < std::size(ticks); ++i) {
        SCOPED_TRACE(i);
        if (i > 0)
            headless.AdvanceMs(50);
        EXPECT_EQ(mouse->Getxpos(), ticks[i].x);
        EXPECT_EQ(mouse->Getypos(), ticks[i].y);
        EXPECT_EQ(mouse->Getwidth(), ticks[i].width);
        EXPECT_EQ(mouse->Getheight(), ticks[i].height);
        EXPECT_EQ(mouse->GetCurrentTextureXCoord(), ticks[i].textureX);
        EXPECT_EQ(mouse->GetCurrentTextureYCoord(), ticks[i].textureY);
    }
}

// Each 10 ms tick adds 1000 to x from 30000. The sum would pass 32767 on the third tick, and x is
// held at 32767 instead of wrapping negative.
TEST_F(ObjectStates, AnObjectMovedForLongStopsAtTheEdgeOfTheRange)
{
    auto ball = MakeObject("ball");
    Access::AddFrame(*ball, Frame("roll1", -1000, -1));
    Access::AddFrame(*ball, Frame("roll2", -1000, -1));
    Access::AddState(*ball, "roll", "nothing", "roll");
    AddAnimation(*ball, "roll", 10, "loop", {{"roll1", "roll2"}});
    ball->Letxpos(30000);
    ball->ProcessState("roll");
    ball->TurnOn();
    headless.AdvanceMs(100);
    EXPECT_EQ(ball->Getxpos(), 32767);
}

TEST_F(ObjectStates, AnAnimationFollowsItsSplineUntilBothAreDone)
{
    folder.Put("anim/path.txt", "header\nspline\none\ntwo\nnoloop\npath\n3\n0 10\n0 0\neight\nnine\n");
    auto bird = MakeObject("bird");
    Access::AddState(*bird, "default", "nothing", "nothing");
    Access::AddState(*bird, "fly", "nothing", "fly");
    // The path is given with a backslash and resolves to the file put under anim/ above.
    auto fly = AddAnimation(*bird, "fly", 50, "nonloop", {{"f1", "f2"}}, "anim\\path.txt");
    ASSERT_TRUE(fly->HasSpline());
    bird->Letypos(77);
    bird->ProcessState("default");
    bird->TurnOn();

    Access::RunState(*bird, "fly");
    std::vector<std::int16_t> xs{bird->Getxpos()};
    for (int tick = 0; tick < 3; ++tick) {
        headless.AdvanceMs(50);
        xs.push_back(bird->Getxpos());
    }
    // The frames were done after two ticks; the state ends with the spline.
    EXPECT_EQ(xs, (std::vector<std::int16_t>{3, 6, 9, 12}));
    EXPECT_EQ(bird->Getypos(), 0);
    EXPECT_EQ(bird->GetCurrentState(), "default");
    EXPECT_EQ(bird->QueryFrameState("f1")->ScreenX, 9);  // the spline writes into the shared frame
}

// --- Names the object does not have ---

TEST_F(ObjectStates, UnknownSoundsAndAnimationsAreReportedAndSkipped)
{
    auto owl = MakeObject("owl");
    Access::AddState(*owl, "default", "nothing", "nothing");
    Access::AddState(*owl, "hoot", "nosuchsound", "nosuchanimation");
    owl->ProcessState("default");
    owl->TurnOn();

    // A state whose sound and animation are both unknown is still entered. Each missing name gets
    // one warning, sound first, and with no timer nothing ever ends the state.
    Access::RunState(*owl, "hoot");
    EXPECT_EQ(owl->GetCurrentState(), "hoot");
    EXPECT_EQ(owl->GetTimerID(), 0);
    EXPECT_EQ(Access::CurrentSound(*owl), "");
    // An object made in code has no files: its name stands for them.
    EXPECT_EQ(trace.lines, (Names{"warn owl: \"owl\" has no sound \"nosuchsound\"; it is not played",
                                  "warn owl: \"owl\" has no animation \"nosuchanimation\"; it is not started"}));
    headless.AdvanceMs(1000);
    EXPECT_EQ(owl->GetCurrentState(), "hoot");
}

TEST_F(ObjectStates, AFrameTheObjectLacksIsLeftOutAndAMissingFirstFrameKeepsThePlace)
{
    auto owl = MakeObject("owl");
    Access::AddFrame(*owl, Frame("open", -5, -1));
    auto stare = std::make_shared<AnimationState>();
    stare->LetName("stare");
    stare->LetInterval(50);
    stare->SetLoopState("loop");
    stare->AddFrameSet(std::make_shared<FrameSet>(Names{"open", "missing"}));
    stare->AddFrameSet(std::make_shared<FrameSet>(Names{"missingtoo", "open"}));
    owl->AddAnimationState(stare, "stare");
    Access::AddState(*owl, "stare", "nothing", "stare");
    owl->Letxpos(5);
    owl->ProcessState("stare");
    owl->TurnOn();

    // At first the second set shows nothing, because its first frame is missing, and the first
    // set's open moves x from 5 to 10. At 50 ms, "missing" is left out, so x stays 10 while the
    // second set shows open. At 100 ms open comes round again and gives 15.
    EXPECT_EQ(Access::ShownFrames(*owl), Names{"open"});
    EXPECT_EQ(owl->Getxpos(), 10);
    headless.AdvanceMs(50);
    EXPECT_EQ(Access::ShownFrames(*owl), Names{"open"});
    EXPECT_EQ(owl->Getxpos(), 10);
    headless.AdvanceMs(50);
    EXPECT_EQ(owl->Getxpos(), 15);
}

// Even a looping animation with no frame sets is done on the spot, so RunState returns straight to
// default with nothing shown.
TEST_F(ObjectStates, AnAnimationWithoutFrameSetsIsDoneAtOnce)
{
    auto owl = MakeObject("owl");
    Access::AddState(*owl, "default", "nothing", "nothing");
    Access::AddState(*owl, "blink", "nothing", "blink");
    AddAnimation(*owl, "blink", 50, "loop", {});
    owl->ProcessState("default");
    owl->TurnOn();
    Access::RunState(*owl, "blink");
    EXPECT_EQ(owl->GetCurrentState(), "default");
    EXPECT_TRUE(Access::ShownFrames(*owl).empty());
}

// With no current state there is nothing to return to, so when the two frames end at 50 ms the
// object stays in blink, with its timer cleared.
TEST_F(ObjectStates, RunStateWithoutACurrentStateRemembersNothing)
{
    auto owl = MakeObject("owl");
    Access::AddState(*owl, "blink", "nothing", "blink");
    AddAnimation(*owl, "blink", 50, "nonloop", {{"a", "b"}});
    owl->TurnOn();
    Access::RunState(*owl, "blink");
    EXPECT_TRUE(Access::ReturnStates(*owl).empty());
    headless.AdvanceMs(50);
    EXPECT_EQ(owl->GetCurrentState(), "blink");
    EXPECT_EQ(owl->GetTimerID(), 0);
}

TEST_F(ObjectStates, QueriesAnswerTheRecordOfThatName)
{
    auto owl = MakeObject("owl");
    Access::AddState(*owl, "Sleep", "nothing", "nothing");
    auto frame = Frame("feather");
    Access::AddFrame(*owl, frame);
    auto sound = AddSound(owl, "hoot", 1.0);
    auto animation = AddAnimation(*owl, "Fly", 50, "loop", {{"feather"}});

    // Lookups ignore case and answer the very record that was added, which keeps its stored name.
    // States and animations are looked up separately, so the state "Sleep" is not found as an
    // animation.
    EXPECT_EQ(owl->QueryObjState("sleep")->GetName(), "Sleep");
    EXPECT_EQ(owl->QueryFrameState("FEATHER"), frame);
    EXPECT_EQ(owl->QuerySoundState("Hoot"), sound);
    EXPECT_EQ(owl->QueryAnimationState("fly"), animation);
    EXPECT_EQ(owl->QueryObjState("awake"), nullptr);
    EXPECT_EQ(owl->QueryAnimationState("sleep"), nullptr);
}

}  // namespace

/*
 * Tests AnimationState, which advances its frame sets together, one position per
 * UpdateAnimationPos. GetCurrAnimationPos gives the current name of each set, and IsLoopDone tells
 * when all non-looping sets have wrapped. Each set keeps the loop flag that was in force when it
 * was added. LoadFileDirective can read a spline section from a file. PostProcess then moves the
 * first frame of a shown list by the spline's step, and completion also waits for the spline.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/AnimationState.h"
#include "engine/globals/GlobalVariables.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using Names = std::vector<std::string>;

// Names are wrapped in a shared FrameSet, the form AddFrameSet takes.
std::shared_ptr<FrameSet> Set(Names names) { return std::make_shared<FrameSet>(std::move(names)); }

// With sets of 2 and 3 frames, GetNumFrames reports the longer length, 3. Trace: advance 1 shows
// a2,b2. Advance 2 wraps a to a1 while b shows b3. Advance 3 wraps b to b1 and a shows a2, so both
// have wrapped and the animation is done. After that it stays on a2,b1 until Reset.
TEST(AnimationState, NonLoopingSetsEndWhenEachHasWrapped)
{
    AnimationState animation;
    animation.AddFrameSet(Set({"a1", "a2"}));
    animation.AddFrameSet(Set({"b1", "b2", "b3"}));
    EXPECT_EQ(animation.GetNumFrames(), 3);
    EXPECT_EQ(animation.GetCurrAnimationPos(), (Names{"a1", "b1"}));
    animation.UpdateAnimationPos();
    EXPECT_EQ(animation.GetCurrAnimationPos(), (Names{"a2", "b2"}));
    EXPECT_FALSE(animation.IsLoopDone());
    animation.UpdateAnimationPos();
    // The first set is done but repeats while the second runs on.
    EXPECT_EQ(animation.GetCurrAnimationPos(), (Names{"a1", "b3"}));
    EXPECT_FALSE(animation.IsLoopDone());
    animation.UpdateAnimationPos();
    EXPECT_EQ(animation.GetCurrAnimationPos(), (Names{"a2", "b1"}));
    EXPECT_TRUE(animation.IsLoopDone());
    // A done animation no longer advances.
    animation.UpdateAnimationPos();
    EXPECT_EQ(animation.GetCurrAnimationPos(), (Names{"a2", "b1"}));

    animation.Reset();
    EXPECT_FALSE(animation.IsLoopDone());
    EXPECT_EQ(animation.GetCurrAnimationPos(), (Names{"a1", "b1"}));
}

// A frames line may list more names than a 16-bit position counts: the set
// still walks every name and wraps to its first.
TEST(AnimationState, AVeryLongSetWalksAllItsNames)
{
    // GetNumFrames stops at 32767, yet 40000 advances still visit every name and wrap to "f0", and
    // only that wrap ends the animation.
    Names names;
    for (int i = 0; i < 40000; ++i)
        names.push_back("f" + std::to_string(i));
    AnimationState animation;
    animation.AddFrameSet(Set(names));
    EXPECT_EQ(animation.GetNumFrames(), 32767);
    for (int tick = 1; tick < 40000; ++tick) {
        animation.UpdateAnimationPos();
        ASSERT_EQ(animation.GetCurrAnimationPos(), Names{names[static_cast<std::size_t>(tick)]}) << tick;
    }
    EXPECT_FALSE(animation.IsLoopDone());
    animation.UpdateAnimationPos();
    EXPECT_EQ(animation.GetCurrAnimationPos(), Names{"f0"});
    EXPECT_TRUE(animation.IsLoopDone());
}

// A set added after "loop" never reports done, however often it wraps.
TEST(AnimationState, LoopingSetsNeverEnd)
{
    AnimationState animation;
    animation.SetLoopState("loop");
    animation.AddFrameSet(Set({"only"}));
    for (int tick = 0; tick < 5; ++tick) {
        animation.UpdateAnimationPos();
        EXPECT_FALSE(animation.IsLoopDone());
    }
}

// A one-frame set wraps on its first advance, so two of them end after one advance.
TEST(AnimationState, SingleFrameSetsWithoutLoopEndAfterOneAdvance)
{
    AnimationState animation;
    animation.AddFrameSet(Set({"x"}));
    animation.AddFrameSet(Set({"y"}));
    EXPECT_FALSE(animation.IsLoopDone());
    animation.UpdateAnimationPos();
    EXPECT_TRUE(animation.IsLoopDone());
}

TEST(AnimationState, LoopWord)
{
    struct Case {
        const char* word;
        bool loops;
    };
    // "loop" matches in any case, but only as the whole word. Setting "loop" first shows that each
    // later word, even an empty one, overrides it.
    for (const Case& c :
         {Case{"loop", true}, Case{"LOOP", true}, Case{"nonloop", false}, Case{"", false}, Case{"loops", false}}) {
        AnimationState animation;
        animation.SetLoopState("loop");
        animation.SetLoopState(c.word);
        EXPECT_EQ(animation.GetLoopState(), c.loops) << c.word;
    }
}

// The first set wraps within four ticks, but the second was added after the flag and loops, so the
// animation never ends.
TEST(AnimationState, EachSetKeepsTheLoopFlagOfItsAdding)
{
    AnimationState animation;
    animation.AddFrameSet(Set({"a1", "a2"}));  // added before the flag: no loop
    animation.SetLoopState("loop");
    animation.AddFrameSet(Set({"b1", "b2"}));
    for (int tick = 0; tick < 4; ++tick)
        animation.UpdateAnimationPos();
    EXPECT_FALSE(animation.IsLoopDone());
}

// An empty set is refused. With no sets, the animation counts as done at once, and advancing must
// not divide by a zero length.
TEST(AnimationState, EmptySetIsNotAddedAndNoSetMeansDone)
{
    AnimationState animation;
    EXPECT_TRUE(animation.IsLoopDone());
    animation.AddFrameSet(Set({}));
    EXPECT_EQ(animation.FrameSetCount(), 0u);
    EXPECT_EQ(animation.GetNumFrames(), 0);
    animation.UpdateAnimationPos();  // nothing to advance, no division by zero
    EXPECT_TRUE(animation.GetCurrAnimationPos().empty());
}

TEST(AnimationState, EnumeratesEveryFrameNameInOrder)
{
    AnimationState animation;
    animation.AddFrameSet(Set({"a", "b", "a"}));
    animation.AddFrameSet(Set({"c"}));
    Names frames{"before"};
    // Names are appended after what the vector holds, in set order, and duplicates are kept.
    animation.EnumerateAllFrames(frames);
    EXPECT_EQ(frames, (Names{"before", "a", "b", "a", "c"}));
}

// Directive files live in a fresh program folder, with the headless platform.
class DirectiveFile : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        // Relative paths such as "anims\walk.txt" are looked up against the test folder set here.
        EngineTest::SetUp();
        GlobalVariables::g_strAppPath = folder.Path();
    }
    void Write(const std::string& name, const std::string& text) { folder.Put("anims/" + name, text); }

    // Refused sections are told through the trace, so a report is found by the file name appearing
    // in any trace line.
    bool Reported(const std::string& fileName)
    {
        for (const std::string& line : trace.lines)
            if (line.find(fileName) != std::string::npos)
                return true;
        return false;
    }
};

// A section starts at a "spline" line. As TheLastSectionCounts shows, its fifth line is the name
// and its sixth the step size. The point lines here take the spline through four steps.
const char* const kStraightSection = "spline\na\nb\nnoloop\nwalk\n3\n0 10\n0 0\nc\nd\n";

TEST_F(DirectiveFile, SplineSectionGivesASpline)
{
    // Lines before and after the section are skipped.
    Write("walk.txt", std::string("first\nother line\n") + kStraightSection + "trailing\n");
    AnimationState animation;
    animation.LoadFileDirective("anims\\walk.txt");
    ASSERT_TRUE(animation.HasSpline());
    EXPECT_EQ(animation.GetSpline()->GetStepSize(), 3);
}

TEST_F(DirectiveFile, TheLastSectionCounts)
{
    // "SPLINE" in capitals also opens a section, and the later section replaces the earlier one.
    Write("two.txt", std::string(kStraightSection) + "SPLINE\na\nb\nloop\nsecond\n7\n0 70\n0 0\nc\nd\n");
    AnimationState animation;
    animation.LoadFileDirective("anims\\two.txt");
    ASSERT_TRUE(animation.HasSpline());
    EXPECT_EQ(animation.GetSpline()->GetName(), "second");
    EXPECT_EQ(animation.GetSpline()->GetStepSize(), 7);
}

TEST_F(DirectiveFile, NoSplineFromTheseFiles)
{
    // Each of these loads ends without a spline. "splines" is not a section line. Points with a
    // single number and a file that stops after the step are refused. A step of 0 in the later
    // section is refused too, and that refusal discards the good earlier section as well.
    Write("plain.txt", "nothing to see\nsplines\n");
    Write("bad.txt", "spline\na\nb\nloop\nname\n3\n0\n0\nc\nd\n");
    Write("short.txt", "spline\na\nb\nloop\nname\n3\n");
    // A refused later section leaves no spline, not the earlier one.
    Write("goodthenbad.txt", std::string(kStraightSection) + "spline\na\nb\nloop\nname\n0\n0 10\n0 0\nc\nd\n");
    for (const char* name : {"Nothing", "UNUSED", "anims\\plain.txt", "anims\\missing.txt", "anims\\bad.txt",
                             "anims\\short.txt", "anims\\goodthenbad.txt"}) {
        AnimationState animation;
        animation.LoadFileDirective(name);
        EXPECT_FALSE(animation.HasSpline()) << name;
        EXPECT_EQ(animation.GetSpline(), nullptr) << name;
    }
    // Only the missing file shows a box; the refused sections are reported.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("missing.txt"), std::string::npos);
    EXPECT_TRUE(Reported("bad.txt"));
    EXPECT_TRUE(Reported("short.txt"));
    EXPECT_TRUE(Reported("goodthenbad.txt"));
    EXPECT_FALSE(Reported("plain.txt"));
}

// Only the first frame of the list moves. Because that frame is shared, the move shows through the
// other list too: X 3 after one call, 6 after two, and Y stays 0.
TEST_F(DirectiveFile, PostProcessMovesTheSharedFirstFrame)
{
    Write("walk.txt", kStraightSection);
    AnimationState animation;
    animation.LoadFileDirective("anims\\walk.txt");
    auto first = std::make_shared<AnimationFrame>();
    auto second = std::make_shared<AnimationFrame>();
    second->ScreenX = 77;
    FrameList shown{first, second};
    FrameList elsewhere{first};
    animation.PostProcess(shown);
    EXPECT_EQ(elsewhere.front()->ScreenX, 3);
    EXPECT_EQ(elsewhere.front()->ScreenY, 0);
    EXPECT_EQ(second->ScreenX, 77);
    animation.PostProcess(shown);
    EXPECT_EQ(first->ScreenX, 6);
}

// Without a spline, PostProcess changes nothing, and an empty list is accepted.
TEST(AnimationState, PostProcessWithoutSplineChangesNothing)
{
    AnimationState animation;
    auto frame = std::make_shared<AnimationFrame>();
    frame->ScreenX = -1;
    frame->ScreenY = 40;
    FrameList shown{frame};
    animation.PostProcess(shown);
    FrameList none;
    animation.PostProcess(none);
    EXPECT_EQ(frame->ScreenX, -1);
    EXPECT_EQ(frame->ScreenY, 40);
}

// Trace: the frames are done after two advances, but the spline needs four PostProcess steps, so
// the fourth tick is the first that reports done.
TEST_F(DirectiveFile, DoneOnlyWhenFramesAndSplineAreDone)
{
    Write("walk.txt", kStraightSection);  // done after four steps
    AnimationState animation;
    animation.LoadFileDirective("anims\\walk.txt");
    animation.AddFrameSet(Set({"f1", "f2"}));  // done after two advances
    FrameList shown{std::make_shared<AnimationFrame>()};
    std::vector<bool> doneAfterTick;
    for (int tick = 0; tick < 5; ++tick) {
        animation.PostProcess(shown);
        animation.UpdateAnimationPos();
        doneAfterTick.push_back(animation.IsLoopDone());
    }
    EXPECT_EQ(doneAfterTick, (std::vector<bool>{false, false, false, true, true}));
    // Reset rewinds the frames, not the spline.
    animation.Reset();
    EXPECT_FALSE(animation.IsLoopDone());
    EXPECT_TRUE(animation.GetSpline()->IsSplineDone());
}

}  // namespace

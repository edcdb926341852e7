// Drawing on the back surface, hit tests and the action words of mouse actions.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/BaseGameObject.h"
#include "engine/model/BitmapObject.h"
#include "engine/globals/GlobalVariables.h"
#include "tests/support/BaseGameObjectTestAccess.h"
#include "platform/Trace.h"
#include "platform/graphics/DrawnRevision.h"
#include "tests/engine/DrawingTestSupport.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/MessageTestKinds.h"

namespace {

using namespace drawingtest;
using Access = BaseGameObjectTestAccess;

class Drawing : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override { GlobalVariables::ResetAllGlobals(); }
    void TearDown() override { GlobalVariables::ResetAllGlobals(); }
};

std::string ModeName(const ::testing::TestParamInfo<Mode>& info)
{
    switch (info.param) {
    case Mode::DirectDraw32:
        return "DirectDraw32";
    case Mode::DirectDraw16:
        return "DirectDraw16";
    case Mode::Gdi:
        return "Gdi";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(BothModes, Drawing, ::testing::Values(Mode::DirectDraw32, Mode::DirectDraw16, Mode::Gdi),
                         ModeName);

TEST_P(Drawing, KeyedFramesLandWhereTheirCodesPlaceThem)
{
    Painter painter(GetParam());
    // A at the object's place, B 2 pixels past it (over A), A again fixed.
    auto object = MakeSprite("sprite", 30, 40, {FrameA(), FrameB(-2, -1), FrameA(300, 200)});
    painter.GivePicture(*object);
    painter.Draw(*object, 7, 3);

    Canvas expected;
    expected.Stamp(*FrameA(), 37, 43);
    expected.Stamp(*FrameB(), 39, 43);
    expected.Stamp(*FrameA(), 307, 203);
    EXPECT_EQ(painter.Differences(expected), "");
    // A key pixel of the later frame lets the earlier frame show through.
    EXPECT_EQ(painter.BackAt(39 + 5, 43 + 1), Sprite::At(7, 1));
    EXPECT_EQ(painter.BackAt(39 + 1, 43 + 1), kGreen);
}

TEST_P(Drawing, FramesAreCutAtEveryEdgeOfTheField)
{
    struct Case {
        std::int16_t x;
        std::int16_t y;
    };
    const Case cases[] = {
        {-4, 100}, {795, 100}, {100, -3},  {100, 596}, {-4, -3},   {795, 596},   {-4, 596},
        {795, -3}, {-10, 100}, {800, 100}, {100, -10}, {100, 600}, {-300, -300}, {1200, 900},
    };
    Painter painter(GetParam());
    for (const Case& c : cases) {
        auto object = MakeSprite("sprite", c.x, c.y, {FrameA(), FrameB()});
        painter.GivePicture(*object);
        painter.ClearBack();
        painter.Draw(*object);
        Canvas expected;
        expected.Stamp(*FrameA(), c.x, c.y);
        expected.Stamp(*FrameB(), c.x, c.y);
        EXPECT_EQ(painter.Differences(expected), "") << c.x << "," << c.y;
    }
}

TEST_P(Drawing, ChildrenGetTheirParentsPositionAsOffset)
{
    Painter painter(GetParam());
    // A relative code of -20 at xpos 100 with offset 50 lands at 170.
    auto alone = MakeSprite("alone", 100, 10, {FrameA(-20, -1)});
    painter.GivePicture(*alone);
    painter.Draw(*alone, 50, 0);
    Canvas one;
    one.Stamp(*FrameA(), 170, 10);
    EXPECT_EQ(painter.Differences(one), "");

    // screen (0, 0) > room (100, 50) > desk (10, 20) > cup (5, 5): each is
    // drawn at its parent's position plus its own, the cup at (15, 25).
    auto screen = MakeSprite("screen", 0, 0, {});
    auto room = MakeSprite("room", 100, 50, {FrameA()});
    auto desk = MakeSprite("desk", 10, 20, {FrameB()});
    auto cup = MakeSprite("cup", 5, 5, {FrameA()});
    for (const auto& object : {room, desk, cup})
        painter.GivePicture(*object);
    screen->AddChildObject(room);
    room->AddChildObject(desk);
    desk->AddChildObject(cup);
    painter.ClearBack();
    painter.Draw(*screen);
    Canvas tree;
    tree.Stamp(*FrameA(), 100, 50);
    tree.Stamp(*FrameB(), 110, 70);
    tree.Stamp(*FrameA(), 15, 25);
    EXPECT_EQ(painter.Differences(tree), "");
}

// The tree of a screen: a room with a picture, a hidden shelf whose visible
// child stays hidden, a cabinet whose picture failed to load but whose child
// is drawn, and a lamp drawn over the room.
TEST_P(Drawing, AFixtureTreeMatchesItsExpectedImage)
{
    Painter painter(GetParam());
    auto screen = MakeSprite("screen", 0, 0, {FrameA()});
    screen->LetPictureName("nothing");
    auto room = MakeSprite("room", 40, 30, {FrameA(), FrameB(400, 300)});
    auto shelf = MakeSprite("shelf", 200, 30, {FrameB()});
    auto book = MakeSprite("book", 3, 3, {FrameA()});
    auto cabinet = MakeSprite("cabinet", 600, 500, {FrameA()});
    cabinet->LetPictureName("\\pictures\\broken.bmp");
    auto drawer = MakeSprite("drawer", 7, 2, {FrameB()});
    auto lamp = MakeSprite("lamp", 44, 32, {FrameB()});
    for (const auto& object : {room, shelf, book, drawer, lamp})
        painter.GivePicture(*object);
    shelf->LetVisible(false);
    screen->AddChildObject(room);
    screen->AddChildObject(shelf);
    shelf->AddChildObject(book);
    screen->AddChildObject(cabinet);
    cabinet->AddChildObject(drawer);
    screen->AddChildObject(lamp);
    painter.Draw(*screen);

    Canvas expected;
    expected.Stamp(*FrameA(), 40, 30);
    expected.Stamp(*FrameB(), 400, 300);
    expected.Stamp(*FrameB(), 600 + 7, 500 + 2);
    expected.Stamp(*FrameB(), 44, 32);
    EXPECT_EQ(painter.Differences(expected), "");
}

TEST_P(Drawing, AnInvisibleObjectDrawsNothing)
{
    Painter painter(GetParam());
    auto object = MakeSprite("sprite", 10, 10, {FrameA()});
    painter.GivePicture(*object);
    object->LetVisible(false);
    painter.Draw(*object);
    EXPECT_EQ(painter.Differences(Canvas()), "");
}

TEST(DrawingDirectDraw, ALostPictureIsNotDrawnInThatPass)
{
    GlobalVariables::ResetAllGlobals();
    {
        Painter painter(Mode::DirectDraw32);
        auto object = MakeSprite("sprite", 10, 10, {FrameA(), FrameB()});
        painter.GivePicture(*object);
        painter.PictureSurface()->MakeLost();
        painter.Draw(*object);
        EXPECT_EQ(painter.Differences(Canvas()), "");
    }
    GlobalVariables::ResetAllGlobals();
}

// The part of the picture a frame copies, once the field has cut the frame,
// must lie inside the picture: otherwise the surface refuses the blit, the
// frame is not drawn, and it is told once.
TEST(DrawingDirectDraw, AFrameReachingPastItsPictureIsNotDrawnAndIsToldOnce)
{
    GlobalVariables::ResetAllGlobals();
    enginetest::RecordingTrace trace;
    platform::SetTraceSink(&trace);
    {
        Painter painter(Mode::DirectDraw32);
        // Columns 15 to 24 of the 20 by 10 picture.
        auto object = MakeSprite("sprite", 100, 100, {FrameA(), Frame(15, -1, 120, "past")});
        painter.GivePicture(*object);
        painter.Draw(*object);
        painter.Draw(*object);
        Canvas expected;
        expected.Stamp(*FrameA(), 100, 100);
        EXPECT_EQ(painter.Differences(expected), "");

        // At the field's right edge only columns 15 to 19 are left: drawn.
        auto cut = MakeSprite("cut", 795, 100, {Frame(15, -1, -1, "past")});
        painter.GivePicture(*cut);
        painter.ClearBack();
        painter.Draw(*cut);
        Canvas edge;
        edge.Stamp(*Frame(15, -1, -1), 795, 100);
        EXPECT_EQ(painter.Differences(edge), "");
    }
    platform::SetTraceSink(nullptr);
    EXPECT_EQ(trace.lines, std::vector<std::string>{"warn sprite: the frame \"past\" of \"sprite\" reaches past its "
                                                    "picture (20 by 10); it is not drawn"});
    GlobalVariables::ResetAllGlobals();
}

// --- Hit tests ---

class HitTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override { GlobalVariables::ResetAllGlobals(); }
    void TearDown() override { GlobalVariables::ResetAllGlobals(); }
};
INSTANTIATE_TEST_SUITE_P(BothModes, HitTest, ::testing::Values(Mode::DirectDraw32, Mode::Gdi), ModeName);

TEST_P(HitTest, BoxThenFramesThenPixels)
{
    Painter painter(GetParam());
    const bool directDraw = painter.IsDirectDraw();
    // Frame A at (10, 20); the box is 30 wide and 10 high.
    auto object = MakeSprite("sprite", 10, 20, {FrameA()});
    object->Letwidth(30);
    painter.GivePicture(*object);
    struct Case {
        std::int16_t x;
        std::int16_t y;
        bool onGdi;
        bool onDirectDraw;
    };
    const Case cases[] = {
        // clang-format off
        {11, 21, true, true},      // red pixel (1, 1)
        {12, 21, false, true},     // key pixel (2, 1): only DirectDraw mode reads no pixels
        {10, 21, false, false},    // the frame's left edge does not count
        {19, 21, true, true},      // blue pixel (9, 1)
        {20, 21, false, false},    // the frame's right edge
        {25, 25, false, false},    // in the box, under no frame
        {9, 25, false, false},     // left of the box
        {11, 31, false, false},    // below the box (its bottom edge is 30)
        {10, -1, true, true},      // a y of -1 tests the x range only
        {39, -1, true, true},
        {40, -1, false, false},
        {9, -1, false, false},
        // clang-format on
    };
    for (const Case& c : cases)
        EXPECT_EQ(object->AreWeOnTheObject(c.x, c.y), directDraw ? c.onDirectDraw : c.onGdi) << c.x << "," << c.y;
}

TEST_P(HitTest, AnObjectWithoutItsPictureIsNeverHit)
{
    Painter painter(GetParam());
    auto object = MakeSprite("sprite", 10, 20, {FrameA()});
    object->LetPictureName("\\pictures\\broken.bmp");
    EXPECT_FALSE(object->AreWeOnTheObject(11, 21));
    EXPECT_FALSE(object->AreWeOnTheObject(11, -1));
    EXPECT_EQ(object->PeekCurrentState(11, 21, "handmouseclick"), "nothing");
}

TEST_P(HitTest, HiddenObjectsAreStillHitButGetTheNotWord)
{
    Painter painter(GetParam());
    auto object = MakeSprite("sprite", 10, 20, {FrameA()});
    painter.GivePicture(*object);
    object->LetVisible(false);
    EXPECT_TRUE(object->AreWeOnTheObject(11, 21));
    EXPECT_EQ(object->PeekCurrentState(11, 21, "handmouseclick"), "handmouseclick");
}

// --- Regions and action words ---

class ActionWords : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override
    {
        GlobalVariables::ResetAllGlobals();
        painter = std::make_unique<Painter>(GetParam());
        log = std::make_shared<messagetest::Log>();
        patient = messagetest::RecordingKind::Make("patient", "patient", log);
        BaseGameObject& base = patient->Base();
        base.Letxpos(100);
        base.Letypos(100);
        base.Letwidth(20);
        base.Letheight(10);
        painter->GivePicture(base);
        // Frame A with regions "face", then frame B over its right half.
        Access::SetCurrentFrames(base, {Frame(0, -1, -1, "a", "face"), Frame(10, -10, -1, "b", "nothing")});
        auto head = std::make_shared<Region>();
        head->LetName("head");
        head->LetX1(0);
        head->LetY1(0);
        head->LetX2(9);
        head->LetY2(4);
        auto chin = std::make_shared<Region>();
        chin->LetName("chin");
        chin->LetX1(0);
        chin->LetY1(3);
        chin->LetX2(9);
        chin->LetY2(4);
        Access::SetRegions(base, "face", {head, chin});
        messagetest::EchoActions(base, {"headhandmouseclick", "chinhandmouseclick", "handmouseclick",
                                        "handmouseclicknot", "gamewon", "gamewonnot"});
    }
    void TearDown() override
    {
        patient.reset();
        painter.reset();
        GlobalVariables::ResetAllGlobals();
    }
    std::string ActionWord(std::int16_t x, std::int16_t y, const std::string& action)
    {
        log->clear();
        patient->UpdateGameObject(x, y, action);
        return log->empty() ? "(no script)" : log->front();
    }

    std::unique_ptr<Painter> painter;
    std::shared_ptr<messagetest::Log> log;
    std::shared_ptr<messagetest::RecordingKind> patient;
};
INSTANTIATE_TEST_SUITE_P(BothModes, ActionWords, ::testing::Values(Mode::DirectDraw32, Mode::Gdi), ModeName);

TEST_P(ActionWords, TheRegionUnderThePointComesFirst)
{
    struct Case {
        std::int16_t x;
        std::int16_t y;
        const char* action;
        bool visible;
        const char* word;
    };
    const Case cases[] = {
        {101, 101, "handmouseclick", true, "patient says saw headhandmouseclick"},
        {101, 104, "handmouseclick", true, "patient says saw chinhandmouseclick"},  // the last region wins
        {101, 107, "handmouseclick", true, "patient says saw handmouseclick"},      // under no region
        {113, 101, "handmouseclick", true, "patient says saw handmouseclick"},      // frame B has none
        {100, 101, "handmouseclick", true, "patient says saw handmouseclicknot"},   // frame edge
        {150, 150, "handmouseclick", true, "patient says saw handmouseclicknot"},
        {101, 101, "handmouseclick", false, "patient says saw handmouseclicknot"},
        {-1, -1, "gamewon", true, "patient says saw gamewon"},
        {-1, -1, "gamewon", false, "patient says saw gamewonnot"},
    };
    for (const Case& c : cases) {
        patient->LetVisible(c.visible);
        EXPECT_EQ(ActionWord(c.x, c.y, c.action), c.word) << c.x << "," << c.y << " " << c.action;
    }
}

TEST_P(ActionWords, AKeyPixelIsOffTheObjectOnlyInWindowMode)
{
    // (102, 100) is the key pixel (2, 1) of frame A.
    const char* expected =
        painter->IsDirectDraw() ? "patient says saw headhandmouseclick" : "patient says saw handmouseclicknot";
    EXPECT_EQ(ActionWord(102, 101, "handmouseclick"), expected);
}

TEST_P(ActionWords, ARegionlessHitKeepsTheLastRegionName)
{
    ActionWord(101, 101, "handmouseclick");
    EXPECT_EQ(Access::CurrentRegion(patient->Base()), "head");
    ActionWord(101, 107, "handmouseclick");
    EXPECT_EQ(Access::CurrentRegion(patient->Base()), "head");
    ActionWord(113, 101, "handmouseclick");
    EXPECT_EQ(Access::CurrentRegion(patient->Base()), "");
}

TEST_P(ActionWords, RegionsTakeTheFramesEdges)
{
    // On frame A's left edge the hit test misses while the region search takes the frame.
    EXPECT_EQ(Access::FindCurrentRegion(patient->Base(), 100, 101), "head");
}

TEST_P(ActionWords, VisibleChildrenGetThePointMadeRelative)
{
    auto nose = messagetest::RecordingKind::Make("nose", "part", log);
    auto ear = messagetest::RecordingKind::Make("ear", "part", log);
    for (const auto& part : {nose, ear}) {
        part->Letxpos(1);
        part->Letypos(1);
        part->Letwidth(10);
        part->Letheight(10);
        painter->GivePicture(part->Base());
        Access::SetCurrentFrames(part->Base(), {FrameA()});
        messagetest::EchoActions(part->Base(), {"handmouseclick", "handmouseclicknot"});
        patient->AddChildObject(part);
    }
    ear->LetVisible(false);
    // (102, 102) on the patient is (2, 2) for its children: pixel (1, 1) of the nose.
    patient->UpdateGameObject(102, 102, "handmouseclick");
    EXPECT_EQ(*log, (messagetest::Log{"patient says saw headhandmouseclick", "nose says saw handmouseclick"}));
}

// --- Frames as bitmaps ---

TEST(FrameAsObject, CopiesTheNamedFrameOfThePicture)
{
    GlobalVariables::ResetAllGlobals();
    Painter painter(Mode::Gdi);
    auto object = MakeSprite("sprite", 0, 0, {});
    painter.GivePicture(*object);
    Access::AppendFrame(*object, Frame(0, -1, -1, "Pose"));
    Access::AppendFrame(*object, Frame(10, -1, -1, "pose"));
    EXPECT_EQ(object->GetFrameAsObject("missing"), nullptr);
    std::shared_ptr<BitmapObject> bitmap = object->GetFrameAsObject("POSE");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Getwidth(), 10);
    EXPECT_EQ(bitmap->Getheight(), 10);
    // The last frame of the name: frame B, green with a key column at 5.
    EXPECT_EQ(bitmap->GetPixelRGB(0, 0), static_cast<std::int32_t>(platform::ColorRefFromXrgb(kGreen)));
    EXPECT_EQ(bitmap->GetPixelRGB(5, 3), static_cast<std::int32_t>(platform::ColorRefFromXrgb(kKey)));
    EXPECT_EQ(bitmap->GetRed(0, 0) + bitmap->GetGreen(0, 0) + bitmap->GetBlue(0, 0), 0);
    EXPECT_NE(bitmap->GetHandle(), 0);

    const std::size_t handles = platform::LiveGdiObjectCount();
    bitmap.reset();
    EXPECT_EQ(platform::LiveGdiObjectCount(), handles - 2);
    GlobalVariables::ResetAllGlobals();
}

// A draw tick draws nothing when the count of changes to what is drawn has
// not moved since the last frame, so every write drawing reads must move
// it, and a write that changes nothing need not.
TEST(DrawnRevision, EveryChangeDrawingReadsIsCounted)
{
    GlobalVariables::ResetAllGlobals();
    {
        Painter painter(Mode::DirectDraw32);
        auto parent = MakeSprite("parent", 10, 10, {FrameA()});
        auto child = MakeSprite("child", 50, 50, {FrameA()});
        painter.GivePicture(*parent);
        painter.GivePicture(*child);
        const auto counted = [](const std::function<void()>& change) {
            const std::uint64_t before = platform::DrawnRevision();
            change();
            return platform::DrawnRevision() != before;
        };
        const struct {
            const char* what;
            std::function<void()> change;
            bool counts;
        } cases[] = {
            {"a new place", [&] { parent->Letxpos(11); }, true},
            {"the same place", [&] { parent->Letxpos(11); }, false},
            {"hidden", [&] { parent->LetVisible(false); }, true},
            {"hidden again", [&] { parent->LetVisible(false); }, false},
            {"other frames", [&] { Access::SetCurrentFrames(*parent, {FrameB()}); }, true},
            {"another picture name", [&] { parent->LetPictureName("\\pictures\\other.bmp"); }, true},
            {"a child added", [&] { parent->AddChildObject(child); }, true},
            {"a child removed", [&] { parent->RemoveChild("child"); }, true},
            {"picture pixels written", [&] { painter.PictureSurface()->Pixels().SetPixelAt(0, 0, 0); }, true},
            {"a colour key set",
             [&] {
                 painter.PictureSurface()->SetColorKey(platform::DDCKEY_SRCBLT, {1, 1});
             },
             true},
            {"a picture lost", [&] { painter.PictureSurface()->MakeLost(); }, true},
            {"only read", [&] { (void)std::as_const(*painter.PictureSurface()).Pixels().PixelAt(0, 0); }, false},
        };
        for (const auto& c : cases)
            EXPECT_EQ(counted(c.change), c.counts) << c.what;
    }
    GlobalVariables::ResetAllGlobals();
}

}  // namespace

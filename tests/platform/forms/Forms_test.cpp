/*
 * Tests of the form model that a window and its controls follow. A fixture window holds
 * overlapping controls added in an order chosen to show each stacking rule, and is probed for the
 * control the pointer reaches, the uncovered centre of a control, and the events that presses,
 * releases and double clicks make. Other tests drive a window through show, minimise, restore,
 * hide, enable and focus changes, and check what the trace sink, the event handler or a test
 * backend that reports a pointer position sees. RecordingEvents writes each event as a kind and a
 * control name looked up through its form, so expected lists read as names.
 */
#include "platform/forms/Forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Trace.h"
#include "tests/platform/forms/PointerBackend.h"

namespace platform {
namespace {

class RecordingEvents final : public FormEvents {
public:
    // Holds the form by reference to look up names, so the form must outlive this recorder.
    explicit RecordingEvents(const Form& form) : m_form(form) {}

    void MouseMove(ControlId control, float, float) override { Note("move", control); }
    void MouseDown(ControlId control, MouseButton, float, float) override { Note("down", control); }
    void MouseUp(ControlId control, MouseButton, float, float) override { Note("up", control); }
    void Click(ControlId control) override { Note("click", control); }
    void DoubleClick(ControlId control) override { Note("double", control); }
    void Changed(ControlId control) override { Note("changed", control); }
    void CloseRequested() override { heard.push_back("close"); }

    std::vector<std::string> heard;

private:
    // kWindowItself stands for the window and has no control entry, so it is named "window"
    // instead of looked up; any other id must be one of this form's controls.
    void Note(const char* what, ControlId control)
    {
        heard.push_back(std::string(what) + " " +
                        (control == kWindowItself ? std::string("window") : m_form.Control(control).spec.name));
    }
    const Form& m_form;
};

// Keeps every traced line, whatever its kind, as "kind text", so the window test can match lines
// such as "window frmOne shown".
class TraceLines final : public TraceSink {
public:
    void Line(std::string_view kind, std::string_view text) override
    {
        lines.push_back(std::string(kind) + " " + std::string(text));
    }
    std::vector<std::string> lines;
};

// Builds a control description whose rect reads as left, top, width, height, as the hit cases
// show: Picture1(2) at {11, 11, 40, 20} ends at column 50. Leaving container at kWindowItself puts
// the control straight on the window; a frame's id puts it inside that frame, with its rect
// relative to the frame.
ControlSpec Spec(ControlKind kind, const char* name, ControlRect rect, ControlId container = kWindowItself)
{
    ControlSpec spec;
    spec.kind = kind;
    spec.name = name;
    spec.rect = rect;
    spec.container = container;
    return spec;
}

// A window laid out to show each stacking rule once.
class FormsTest : public ::testing::Test {
protected:
    FormsTest()
    {
        form.SetEvents(&events);
        // A label made after the picture box still lies under it.
        form.Add(Spec(ControlKind::PictureBox, "Picture1(1)", {10, 10, 40, 20}));
        form.Add(Spec(ControlKind::Label, "Label1", {0, 0, 100, 40}));
        // The twin, made later, lies over its partner.
        form.Add(Spec(ControlKind::PictureBox, "Picture1(2)", {11, 11, 40, 20}));
        // Frame1 spans rows 50 to 99, so optA at {5, 5} inside it answers a pointer at (10, 60).
        frame = form.Add(Spec(ControlKind::Frame, "Frame1", {0, 50, 100, 50}));
        optA = form.Add(Spec(ControlKind::OptionButton, "optA", {5, 5, 20, 10}, frame));
        optB = form.Add(Spec(ControlKind::OptionButton, "optB", {40, 5, 20, 10}, frame));
        check = form.Add(Spec(ControlKind::CheckBox, "chkA", {5, 30, 20, 10}, frame));
        bar = form.Add(Spec(ControlKind::HorizontalScrollBar, "HScroll1", {0, 110, 100, 10}));
        // A line over everything takes no input.
        line = form.Add(Spec(ControlKind::Line, "Lines(1)", {0, 0, 100, 0}));
        // The line runs from (0, 15) to (100, 15), through both picture boxes, so the point (30,
        // 15) tests that it lets input through.
        form.SetLine(line, {0, 15, 100, 15}, 0x00FFFFFFu);
        // With the range 0 to 4, the press test expects one change event from ScrollTo 9 followed
        // by ScrollTo 4, so one of those moves leaves the value where it already was.
        form.SetScrollRange(bar, 0, 4);
        // A window that is not shown takes no input, and every fixture test sends pointer input.
        form.Show();
    }

    std::string NameAt(int x, int y) const
    {
        const ControlId id = form.ControlAt(x, y);
        return id == kWindowItself ? "window" : form.Control(id).spec.name;
    }

    // Declared before events: members are built in declaration order, and events keeps a reference
    // to form from its constructor on.
    Form form{"frmTest", 120, 130};
    RecordingEvents events{form};
    // Filled in by the constructor with the ids Add returned.
    ControlId frame = 0, optA = 0, optB = 0, check = 0, bar = 0, line = 0;
};

TEST_F(FormsTest, ThePointerReachesTheTopmostControlThatTakesInput)
{
    struct Case {
        int x, y;
        const char* expected;
    };
    const Case cases[] = {
        // clang-format off
        {5, 5, "Label1"},        // the label alone
        {10, 10, "Picture1(1)"},  // over the label
        {11, 11, "Picture1(2)"},  // the later twin over its partner
        {30, 15, "Picture1(2)"},  // the line over them takes no input
        {50, 30, "Picture1(2)"},  // the twin's last column
        {51, 30, "Label1"},
        {10, 60, "optA"},  // in the frame, relative to it
        {30, 60, "Frame1"},
        {10, 85, "chkA"},
        {50, 115, "HScroll1"},
        {110, 5, "window"},
        {-1, 5, "window"},
        {120, 5, "window"},
        // clang-format on
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameAt(c.x, c.y), c.expected) << c.x << "," << c.y;

    // Hidden and disabled controls let the pointer through to what lies beneath.
    form.SetVisible(form.Find("Picture1(2)").value(), false);
    // With the twin hidden, (30, 15) falls in Picture1(1), which spans columns 10 to 49 and rows
    // 10 to 29.
    EXPECT_EQ(NameAt(30, 15), "Picture1(1)");
    form.SetVisible(frame, false);
    EXPECT_EQ(NameAt(10, 60), "window");
    // Hiding the frame hides its children with it: optA is no longer shown though it was never
    // hidden itself.
    EXPECT_FALSE(form.IsShown(optA));
    form.SetEnabled(bar, false);
    EXPECT_EQ(NameAt(50, 115), "window");
}

TEST_F(FormsTest, TheUncoveredCentreAvoidsHigherControls)
{
    // Picture1(1) is covered by its twin but for its top row and left column:
    // the nearest uncovered pixel to that L's centre.
    const ControlId normal = form.Find("picture1(1)").value();
    const auto point = form.UncoveredCentre(normal);
    ASSERT_TRUE(point);
    EXPECT_EQ(form.ControlAt(point->x, point->y), normal);
    EXPECT_TRUE(point->x == 10 || point->y == 10) << point->x << "," << point->y;

    // The twin lies whole on top: its own centre.
    const auto twin = form.UncoveredCentre(form.Find("Picture1(2)").value());
    ASSERT_TRUE(twin);
    // The centre is the left edge plus half of width less one: 11 + 39 / 2 gives 30, midway
    // between columns 11 and 50.
    EXPECT_EQ(twin->x, 11 + 39 / 2);
    EXPECT_EQ(twin->y, 11 + 19 / 2);

    // Side by side with one column shared, the lower one keeps the rest.
    Form titles("frmTitles", 100, 50);
    const ControlId left = titles.Add(Spec(ControlKind::PictureBox, "Picture1(7)", {10, 9, 33, 33}));
    titles.Add(Spec(ControlKind::PictureBox, "Picture1(9)", {42, 9, 33, 33}));
    // Picture1(7) spans columns 10 to 42 and Picture1(9), added later, starts at 42, so the left
    // box keeps 10 to 41 and its centre is (10 + 41) / 2 = 25.
    EXPECT_EQ(titles.UncoveredCentre(left)->x, (10 + 41) / 2);

    // A label lies under picture boxes even when made later; this one sits wholly inside
    // Picture1(9), so no pixel of it is uncovered.
    const ControlId buried = titles.Add(Spec(ControlKind::Label, "Label9", {43, 10, 5, 5}));
    EXPECT_FALSE(titles.UncoveredCentre(buried));
    // The line takes no input, so it has no uncovered centre either.
    EXPECT_FALSE(form.UncoveredCentre(line));
    // Label1 covers columns 0 to 99 of row 0, so a free point in that row must lie in columns 100
    // to 119 of the 120-wide window.
    EXPECT_EQ(form.FreePoint()->y, 0);
    EXPECT_EQ(form.ControlAt(form.FreePoint()->x, 0), kWindowItself);
}

TEST_F(FormsTest, PressesAndReleasesMakeClicksChoicesAndTicks)
{
    struct Step {
        const char* what;  // d: down, u: up, 2: double click
        int x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> heard;
    };
    // The cases run on one form in turn, so state carries over: optA stays chosen, and chkA,
    // ticked twice, ends unticked.
    const Case cases[] = {
        {"click on a box", {{"d", 20, 20}, {"u", 20, 20}}, {"down Picture1(2)", "up Picture1(2)", "click Picture1(2)"}},
        {"released elsewhere", {{"d", 20, 20}, {"u", 5, 5}}, {"down Picture1(2)", "up Label1"}},
        {"option chosen", {{"d", 10, 60}, {"u", 10, 60}}, {"down optA", "up optA", "changed optA", "click optA"}},
        {"double click on a label",
         {{"d", 5, 5}, {"u", 5, 5}, {"2", 5, 5}, {"u", 5, 5}},
         {"down Label1", "up Label1", "click Label1", "double Label1", "up Label1"}},
        {"double click on a box ticks twice",
         {{"d", 10, 85}, {"u", 10, 85}, {"2", 10, 85}, {"u", 10, 85}},
         {"down chkA", "up chkA", "changed chkA", "click chkA", "down chkA", "up chkA", "changed chkA", "click chkA"}},
    };
    for (const Case& c : cases) {
        events.heard.clear();
        for (const Step& step : c.steps) {
            const auto x = static_cast<float>(step.x);
            const auto y = static_cast<float>(step.y);
            // Only the first letter picks the call; the "2" step is a double click, heard on a
            // label only as a double click but acting on a check box as a second press.
            if (step.what[0] == 'd')
                form.PointerDown(MouseButton::Left, x, y);
            else if (step.what[0] == 'u')
                form.PointerUp(MouseButton::Left, x, y);
            else
                form.PointerDoubleClick(MouseButton::Left, x, y);
        }
        EXPECT_EQ(events.heard, c.heard) << c.name;
    }
    EXPECT_TRUE(form.Control(optA).checked);
    EXPECT_FALSE(form.Control(check).checked);

    // Choosing the other option clears the first; choosing it again changes nothing.
    events.heard.clear();
    // Right-button presses choose an option too; (45, 60) lies in optB, which spans columns 40 to
    // 59 inside the frame.
    for (int i = 0; i < 2; ++i) {
        form.PointerDown(MouseButton::Right, 45, 60);
        form.PointerUp(MouseButton::Right, 45, 60);
    }
    EXPECT_FALSE(form.Control(optA).checked);
    EXPECT_TRUE(form.Control(optB).checked);
    EXPECT_EQ(std::count(events.heard.begin(), events.heard.end(), "changed optB"), 1);

    // A moved bar is heard once it moved; the program's own changes are not.
    events.heard.clear();
    form.ScrollTo(bar, 9);
    form.ScrollTo(bar, 4);
    // SetScrollValue is the program's own change: it sets the value to 1 with no event.
    form.SetScrollValue(bar, 1);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"changed HScroll1"}));
    EXPECT_EQ(form.Control(bar).value, 1);
}

TEST_F(FormsTest, AWindowThatIsNotShownOrNotEnabledTakesNoInput)
{
    // The fixture already showed the window; each pointer input below comes while it is disabled,
    // minimised or hidden, and only the close request, made while hidden, is heard.
    form.SetEnabled(false);
    form.PointerMove(20, 20);
    form.PointerDown(MouseButton::Left, 20, 20);
    form.SetEnabled(true);
    form.Minimise();
    form.PointerMove(20, 20);
    form.Hide();
    form.PointerDown(MouseButton::Left, 20, 20);
    form.RequestClose();
    EXPECT_EQ(events.heard, (std::vector<std::string>{"close"}));
}

TEST(Forms, EachChangeOfTheWindowIsTraced)
{
    TraceLines trace;
    // The sink is set before the forms are made and cleared after they are destroyed, so lines
    // from making and destroying them would be caught too; the expected list shows they make none.
    SetTraceSink(&trace);
    {
        // A window never shown traces nothing when hidden or minimised.
        Form never("frmNever", 10, 10);
        never.Hide();
        never.Minimise();
        Form form("frmOne", 10, 10);
        form.Show();
        // Repeating Show or Minimise traces nothing the second time; Restore after Minimise traces
        // "shown", while Restore of a hidden window traces nothing.
        form.Show();
        form.Minimise();
        form.Minimise();
        form.Restore();
        form.Hide();
        form.Restore();
    }
    SetTraceSink(nullptr);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"window frmOne shown", "window frmOne minimised",
                                                     "window frmOne shown", "window frmOne hidden"}));
}

TEST(Forms, AProgramDrawnPictureIsShownAsItWasWhenHandedOver)
{
    Form form("frmCanvas", 10, 10);
    const ControlId canvas = form.Add(Spec(ControlKind::PictureBox, "Picture1(0)", {0, 0, 3, 2}));
    // Drawn in Rgb565, yet At returns the value written at (2, 1) unchanged.
    Surface drawn(3, 2, PixelFormat::Rgb565);
    drawn.SetXrgbAt(2, 1, 0x00FF0000u);
    // The pixels are taken as they stand now: the write at (0, 0) after the hand-over does not
    // reach the picture, which still reads 0 there.
    form.SetPicturePixels(canvas, drawn);
    drawn.SetXrgbAt(0, 0, 0x0000FF00u);
    const auto& picture = form.Control(canvas).picture;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->At(2, 1), 0x00FF0000u);
    EXPECT_EQ(picture->At(0, 0), 0u);
}

TEST(Forms, ALineCoversItsFirstEndUpToItsSecond)
{
    // Flattens the runs LinePixels returns into points, reading each run's right and bottom as one
    // past its last pixel.
    const auto points = [](const LineEnds& ends) {
        std::vector<std::pair<int, int>> covered;
        for (const SurfaceRect& run : LinePixels(ends, 1))
            for (int y = run.top; y < run.bottom; ++y)
                for (int x = run.left; x < run.right; ++x)
                    covered.emplace_back(x, y);
        return covered;
    };
    using Points = std::vector<std::pair<int, int>>;
    EXPECT_EQ(points({0, 0, 3, 0}), (Points{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(points({3, 0, 0, 0}), (Points{{3, 0}, {2, 0}, {1, 0}}));
    EXPECT_EQ(points({2, 1, 2, 4}), (Points{{2, 1}, {2, 2}, {2, 3}}));
    EXPECT_EQ(points({0, 0, 3, 3}), (Points{{0, 0}, {1, 1}, {2, 2}}));
    // A shallow slope: x steps at each point while y rises 2 over 4 columns, giving (1, 1) and (2,
    // 1) before (3, 2); the second end (4, 2) is left out.
    EXPECT_EQ(points({0, 0, 4, 2}), (Points{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));
    EXPECT_TRUE(points({5, 5, 5, 5}).empty());
    // Each point of a wider line is a square of its width.
    EXPECT_EQ(LinePixels({0, 0, 2, 0}, 2).size(), 2u);
    EXPECT_EQ(LinePixels({0, 0, 2, 0}, 2)[1].right, 3);
}

// A window that comes to take input hears where the pointer is, as a window
// that appears under a still pointer is told; one that cannot take input,
// or whose desktop does not tell, hears nothing.
TEST(Forms, AWindowThatComesToTakeInputHearsThePointer)
{
    testing::PointerBackend backend;
    // The backend is needed only while the form is built, when it makes the form's view; the view
    // then keeps reading backend.pointer by reference, so each step's pointer below reaches it.
    SetFormBackend(&backend);
    Form form("frmPointer", 100, 100);
    SetFormBackend(nullptr);
    RecordingEvents events(form);
    form.SetEvents(&events);
    form.Add(Spec(ControlKind::PictureBox, "Picture1(1)", {10, 10, 20, 20}));

    struct Step {
        const char* what;
        std::optional<FormPoint> pointer;
        std::vector<std::string> heard;
    };
    // Only a change that brings the window to take input makes it ask where the pointer is: the
    // first show, a restore from minimised and a re-enable; a pointer over no control is heard by
    // the window alone, and no position means nothing is heard.
    const Step steps[] = {
        {"show", FormPoint{15, 15}, {"move window", "move Picture1(1)"}},
        {"show", FormPoint{15, 15}, {}},  // already taking input
        {"minimise", FormPoint{15, 15}, {}},
        {"restore", FormPoint{-40, 300}, {"move window"}},  // outside: over no control
        {"disable", FormPoint{15, 15}, {}},
        {"enable", FormPoint{50, 50}, {"move window"}},
        {"hide", FormPoint{15, 15}, {}},
        {"show", std::nullopt, {}},
    };
    for (const Step& step : steps) {
        backend.pointer = step.pointer;
        events.heard.clear();
        const std::string what = step.what;
        if (what == "show")
            form.Show();
        else if (what == "minimise")
            form.Minimise();
        else if (what == "restore")
            form.Restore();
        else if (what == "disable")
            form.SetEnabled(false);
        else if (what == "enable")
            form.SetEnabled(true);
        else
            form.Hide();
        EXPECT_EQ(events.heard, step.heard) << what;
    }
}

// Records only restores and lost focus.
class WindowEvents final : public FormEvents {
public:
    void Restored() override { heard.push_back("restored"); }
    void FocusLost() override { heard.push_back("focus lost"); }
    std::vector<std::string> heard;
};

TEST(Forms, ARestoredWindowAndALostFocusAreHeard)
{
    Form form("frmRestore", 10, 10);
    WindowEvents events;
    form.SetEvents(&events);
    // A restore with no minimise before it, like the second restore in a row below, makes no
    // event.
    form.Restore();  // never minimised
    form.Show();
    form.Minimise();
    form.Restore();
    form.Restore();
    form.LoseFocus();
    EXPECT_EQ(events.heard, (std::vector<std::string>{"restored", "focus lost"}));
}

TEST_F(FormsTest, ThePointerTakesTheLookOfTheControlUnderIt)
{
    // Only Label1 gets a shape; the rest keep Arrow.
    form.SetPointer(form.Find("Label1").value(), PointerShape::ArrowQuestion);
    EXPECT_EQ(form.PointerAt(5, 5), PointerShape::ArrowQuestion);
    // At (20, 20) Picture1(2) lies over the label, so the label's shape does not show.
    EXPECT_EQ(form.PointerAt(20, 20), PointerShape::Arrow);  // the box over the label
    EXPECT_EQ(form.PointerAt(110, 5), PointerShape::Arrow);
}

}  // namespace
}  // namespace platform

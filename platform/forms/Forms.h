#pragma once
// The front end's windows: borderless top-level windows whose controls are
// made at run time (picture boxes, picture displays, labels, frames, option
// buttons, check boxes, scroll bars and lines). A Form holds the state of the
// window and of every control and routes pointer input to the control under
// the pointer; a backend's FormView shows it (Qt widgets) and feeds it the
// user's input. A Form made while no backend is installed has no view, which
// is what unit tests use. The harness drives the same entry points as the
// view does, so both take one route.
//
// Stacking: windowless controls (labels, picture displays, lines) lie under
// the windowed ones (picture boxes, frames, buttons, boxes, scroll bars);
// within each layer a later control lies over an earlier one until moved to
// the front or back. Lines take no pointer input, and neither do disabled
// controls: the pointer reaches what lies beneath.
//
// The keyboard: no control takes the focus itself; the window hears the
// keys and its owner keeps the focus, which the window shows as a mark
// drawn over every control.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Images.h"
#include "platform/graphics/Surface.h"
#include "platform/forms/Window.h"

namespace platform {

using ControlId = int;
// Events on the window's own surface, where no control lies.
inline constexpr ControlId kWindowItself = -1;

enum class ControlKind {
    PictureBox,      // a windowed box showing a picture on its back colour
    PictureDisplay,  // a windowless picture, nothing drawn where it has none
    Label,
    Frame,  // holds other controls; their places are relative to it
    OptionButton,
    CheckBox,
    HorizontalScrollBar,
    VerticalScrollBar,
    Line,
};

struct ControlRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool Contains(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
    bool operator==(const ControlRect&) const = default;
};

struct FormPoint {
    int x = 0;
    int y = 0;
};

struct TextLook {
    std::string font = "Arial";
    double points = 9.0;
    bool bold = false;
    std::uint32_t xrgb = 0x00FFFFFFu;  // the text's colour
    bool centred = false;
};

// A line from (x1, y1) up to, but not including, (x2, y2).
struct LineEnds {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

enum class PictureFit { TopLeft, Stretch };

// The pointer's look over a control.
enum class PointerShape {
    Arrow,
    ArrowQuestion,  // the arrow with a question mark, over the link labels
};

struct ControlSpec {
    ControlKind kind = ControlKind::Label;
    std::string name;                     // unique in its window ("Picture1(5)", "optHard")
    ControlId container = kWindowItself;  // a frame, or the window
    ControlRect rect;                     // pixels, relative to the container
    std::string caption;                  // shown as plain text, "&" as itself
    TextLook look;
    bool visible = true;
    PointerShape pointer = PointerShape::Arrow;
};

struct ControlState {
    ControlSpec spec;
    bool visible = true;
    bool enabled = true;
    bool underline = false;  // labels
    bool italic = false;
    bool checked = false;  // option buttons, check boxes
    int value = 0;         // scroll bars
    int minimum = 0;
    int maximum = 0;
    LineEnds ends;  // lines
    std::uint32_t lineXrgb = 0;
    int lineWidth = 1;
    std::shared_ptr<const Image> picture;  // picture boxes and displays
    PictureFit fit = PictureFit::TopLeft;
    std::uint32_t backXrgb = 0;  // picture boxes
    // Picture displays, boxes and lines: only this part of the container
    // shows the control and takes its input.
    std::optional<ControlRect> clip;
};

enum class WindowShow { Hidden, Shown, Minimised };

// The keys the front end's windows take.
enum class FormKey { Escape, Enter, Tab, Space, Left, Right, Up, Down };
enum class KeyShift { None, Held };

// The mouse wheel turns the content down (or, across, to the right) by
// positive lines, up (or to the left) by negative ones.
enum class WheelAxis { Down, Across };
// The lines a notch of the wheel turns, where the desktop does not say.
inline constexpr int kWheelLinesPerNotch = 3;

// Where the keyboard's focus is: a dotted rectangle in the colour, its
// pixels in window pixels.
struct FocusMark {
    ControlRect rect;
    std::uint32_t xrgb = 0x00FFFFFFu;
    bool operator==(const FocusMark&) const = default;
};

struct WindowState {
    std::string name;  // the form's name, as the trace gives it
    std::string caption;
    int width = 0;
    int height = 0;
    WindowShow show = WindowShow::Hidden;
    bool enabled = true;
};

// What the window's owner hears. Coordinates are pixels of the control (or
// of the window for kWindowItself).
class FormEvents {
public:
    virtual ~FormEvents() = default;
    virtual void MouseMove(ControlId /*control*/, float /*x*/, float /*y*/) {}
    virtual void MouseDown(ControlId /*control*/, MouseButton /*button*/, float /*x*/, float /*y*/) {}
    virtual void MouseUp(ControlId /*control*/, MouseButton /*button*/, float /*x*/, float /*y*/) {}
    // A press and a release on the same control.
    virtual void Click(ControlId /*control*/) {}
    // The second press of a double click, which gives no Click of its own.
    virtual void DoubleClick(ControlId /*control*/) {}
    // The user chose an option button, ticked or cleared a check box, or
    // moved a scroll bar. Changes made by the program give none.
    virtual void Changed(ControlId /*control*/) {}
    // The window system asks the window to close.
    virtual void CloseRequested() {}
    // The window was shown again after it had been minimised.
    virtual void Restored() {}
    // The window lost the keyboard focus.
    virtual void FocusLost() {}
    // A key pressed (KeyDown; a key held gives more, except Escape, Enter
    // and Space) or let go (KeyUp) while the window takes input.
    virtual void KeyDown(FormKey /*key*/, KeyShift /*shift*/) {}
    virtual void KeyUp(FormKey /*key*/, KeyShift /*shift*/) {}
    // The mouse wheel turned over a control (or kWindowItself) by lines.
    virtual void WheelTurned(ControlId /*control*/, WheelAxis /*axis*/, int /*lines*/) {}
};

// The backend's side of one form.
class FormView {
public:
    virtual ~FormView() = default;
    virtual void WindowChanged(const WindowState& window) = 0;
    virtual void ControlAdded(ControlId control, const ControlState& state) = 0;
    virtual void ControlChanged(ControlId control, const ControlState& state) = 0;
    virtual void ControlRemoved(ControlId control) = 0;
    // The controls of one container, bottom first.
    virtual void OrderChanged(ControlId container, const std::vector<ControlId>& bottomFirst) = 0;
    // The window's pixels as shown, or nothing when they cannot be had.
    virtual std::optional<Image> Grab() = 0;
    // Where the pointer is, in window pixels (it may lie outside the
    // window), or nothing when the desktop does not tell.
    virtual std::optional<FormPoint> PointerPosition() { return std::nullopt; }
    // The focus mark to draw over every control; none: no mark.
    virtual void FocusMarkChanged(const std::optional<FocusMark>& /*mark*/) {}
};

class Form;

class FormBackend {
public:
    virtual ~FormBackend() = default;
    virtual std::unique_ptr<FormView> MakeView(Form& form) = 0;
};

// The backend that new forms get their view from; none: forms without one.
FormBackend* GetFormBackend();
void SetFormBackend(FormBackend* backend);

// The pixels a line covers, as horizontal runs.
std::vector<SurfaceRect> LinePixels(const LineEnds& ends, int width);

class Form {
public:
    Form(std::string name, int width, int height);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    void SetEvents(FormEvents* events) { m_events = events; }

    // The window. Show also brings it to the front; each change of what the
    // window shows is traced ("window NAME shown|hidden|minimised").
    void SetCaption(std::string caption);
    // A window that comes to take input hears the pointer come in: a move
    // over the window itself, then one over the control under the pointer
    // (none when the pointer lies outside the window or over no control),
    // so that what is lit follows the pointer and nothing lit before stays.
    void Show();
    void Hide();
    void Minimise();
    void Restore();  // a minimised window shown again; its owner hears Restored
    void SetEnabled(bool enabled);
    const WindowState& Window() const { return m_window; }
    // Grows with every Show of any form: the largest is the front window.
    std::uint64_t ShownOrder() const { return m_shownOrder; }

    // Controls.
    ControlId Add(const ControlSpec& spec);
    void Remove(ControlId control);  // with what it holds
    bool Has(ControlId control) const { return m_controls.count(control) != 0; }
    const ControlState& Control(ControlId control) const;
    std::optional<ControlId> Find(std::string_view name) const;  // without regard to case
    std::vector<ControlId> Controls() const;                     // in the order made

    void SetVisible(ControlId control, bool visible);
    void SetEnabled(ControlId control, bool enabled);
    void Move(ControlId control, const ControlRect& rect);
    void SetCaption(ControlId control, std::string caption);
    void SetMarks(ControlId control, bool underline, bool italic);
    void SetPointer(ControlId control, PointerShape shape);
    // Choosing an option button clears the others of its container.
    void SetChecked(ControlId control, bool checked);
    void SetScrollRange(ControlId control, int minimum, int maximum);
    void SetScrollValue(ControlId control, int value);  // kept in range
    void SetLine(ControlId control, const LineEnds& ends, std::uint32_t xrgb, int width = 1);
    void SetPicture(ControlId control, std::shared_ptr<const Image> picture, PictureFit fit = PictureFit::TopLeft);
    // Shows pixels the program drew (a GDI bitmap's surface, SurfaceOfDC),
    // as they are now.
    void SetPicturePixels(ControlId control, const Surface& pixels, PictureFit fit = PictureFit::TopLeft);
    void SetBackColour(ControlId control, std::uint32_t xrgb);
    // The part of the container (pixels) the picture shows in; none: all.
    void SetClip(ControlId control, std::optional<ControlRect> clip);
    void BringToFront(ControlId control);
    void SendToBack(ControlId control);
    // The keyboard focus's mark; none: no mark.
    void SetFocusMark(std::optional<FocusMark> mark);
    const std::optional<FocusMark>& GetFocusMark() const { return m_focusMark; }

    // Input, in window pixels, from the view or the harness. A hidden or
    // disabled window takes none.
    void PointerMove(float x, float y);
    void PointerDown(MouseButton button, float x, float y);
    void PointerUp(MouseButton button, float x, float y);
    void PointerDoubleClick(MouseButton button, float x, float y);
    // The user released a scroll bar's thumb at value (kept in range).
    void ScrollTo(ControlId control, int value);
    // The user chose an option button or ticked a box without the pointer
    // (the keyboard): as a click on it.
    void ClickControl(ControlId control);
    void KeyDown(FormKey key, KeyShift shift);
    void KeyUp(FormKey key, KeyShift shift);
    // The wheel turned by lines with the pointer at (x, y).
    void TurnWheel(float x, float y, WheelAxis axis, int lines);
    void RequestClose();
    void LoseFocus();

    // Where things are, in window pixels.
    bool IsShown(ControlId control) const;  // it and every container visible
    ControlRect WindowRect(ControlId control) const;
    // The topmost control that takes input at the point, or kWindowItself.
    ControlId ControlAt(int x, int y) const;
    // The pointer's look at the point: that of the control there.
    PointerShape PointerAt(int x, int y) const;
    // The centre of the part of a shown control that nothing above covers.
    std::optional<FormPoint> UncoveredCentre(ControlId control) const;
    // A point of the window where no control takes input.
    std::optional<FormPoint> FreePoint() const;
    // The window's pixels from its view.
    std::optional<Image> Grab() const;

private:
    void ChangeShow(WindowShow show);
    // Called after a change that may let the window take input.
    void FollowPointerIfNowUsable(bool wasUsable);
    ControlState& Mutable(ControlId control);
    void Changed(ControlId control);
    std::vector<ControlId> PaintOrder(ControlId container) const;
    void OrderChanged(ControlId container);
    ControlId HitIn(ControlId container, int x, int y) const;
    bool TakesInput() const;
    void Clicked(ControlId control);
    FormPoint LocalPoint(ControlId control, float& x, float& y) const;

    WindowState m_window;
    std::uint64_t m_shownOrder = 0;
    std::map<ControlId, ControlState> m_controls;
    std::vector<ControlId> m_stacking;  // every control, bottom first
    ControlId m_nextId = 1;
    std::optional<ControlId> m_pressed;  // the control a press went to
    std::optional<FocusMark> m_focusMark;
    FormEvents* m_events = nullptr;
    std::unique_ptr<FormView> m_view;
};

}  // namespace platform

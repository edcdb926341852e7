// The state of a front-end window and the routing of pointer input.
#include "platform/forms/Forms.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Trace.h"

namespace platform {

namespace {

// The backend that new forms get their view from; only the constructor reads it, so installing one
// later gives no view to forms already made.
FormBackend* g_formBackend = nullptr;
// Shared by every form: each Show raises it by one and stores it, so the form with the largest
// ShownOrder is the front window, and a form never shown keeps 0.
std::uint64_t g_lastShownOrder = 0;

// These kinds make up the lower layer that PaintOrder puts under every windowed control.
bool IsWindowless(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::PictureDisplay || kind == ControlKind::Line;
}

// ScrollTo acts only on these two kinds.
bool IsScrollBar(ControlKind kind)
{
    return kind == ControlKind::HorizontalScrollBar || kind == ControlKind::VerticalScrollBar;
}

// Only ASCII capitals fold; any other byte is compared as it is.
char Folded(char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

// The sizes are compared first, so std::equal never reads past the end of b.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Folded(x) == Folded(y); });
}

// Turns a pointer coordinate into a pixel index: 3.9 gives 3 and -0.5 gives -1. NaN or an infinity
// gives the smallest int, which ControlAt treats as outside the window. The floor is taken in
// double so that clamping to the int range is exact.
int Floor(float value)
{
    if (!std::isfinite(value))
        return std::numeric_limits<int>::min();
    const double floored = std::floor(static_cast<double>(value));
    return static_cast<int>(
        std::clamp<double>(floored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Hidden leaves the switch and shares the last return, as would any value outside the enum.
const char* ChangeWord(WindowShow show)
{
    switch (show) {
    case WindowShow::Shown:
        return "shown";
    case WindowShow::Minimised:
        return "minimised";
    case WindowShow::Hidden:
        break;
    }
    return "hidden";
}

}  // namespace

FormBackend* GetFormBackend() { return g_formBackend; }
void SetFormBackend(FormBackend* backend) { g_formBackend = backend; }

// With width 1, ends (0,0) to (4,2) visit (0,0), (1,1), (2,1) and (3,2), which give the runs
// {0,0,1,1}, {1,1,3,2} and {3,2,4,3}. Equal ends give no runs.
std::vector<SurfaceRect> LinePixels(const LineEnds& ends, int width)
{
    // Bresenham's walk from the first end, stopping before the second; each
    // point is a square of the line's width.
    std::vector<SurfaceRect> runs;
    // A width of zero or less is drawn one pixel wide.
    const int side = std::max(1, width);
    // The differences are taken in long, so ends far apart cannot overflow int. dy is kept
    // negative to suit the error test below.
    const long dx = std::labs(long{ends.x2} - ends.x1);
    const long dy = -std::labs(long{ends.y2} - ends.y1);
    const int stepX = ends.x1 < ends.x2 ? 1 : -1;
    const int stepY = ends.y1 < ends.y2 ? 1 : -1;
    long error = dx + dy;
    long x = ends.x1;
    long y = ends.y1;
    while (x != ends.x2 || y != ends.y2) {
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(y);
        SurfaceRect* last = runs.empty() ? nullptr : &runs.back();
        // A point extends only the latest run, and only when it lies directly right of that run on
        // the same row. Points that step left or change row start a new run.
        if (last && last->top == py && last->bottom == py + side && last->right == px)
            last->right = px + side;
        else
            runs.push_back({px, py, px + side, py + side});
        // Both tests can pass on one pass, and the step is then diagonal.
        const long doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
    return runs;
}

// The view first hears the name and size while the window is still hidden, since WindowState
// starts Hidden.
Form::Form(std::string name, int width, int height)
{
    m_window.name = std::move(name);
    m_window.width = width;
    m_window.height = height;
    if (g_formBackend)
        m_view = g_formBackend->MakeView(*this);
    if (m_view)
        m_view->WindowChanged(m_window);
}

Form::~Form() = default;

void Form::SetCaption(std::string caption)
{
    m_window.caption = std::move(caption);
    if (m_view)
        m_view->WindowChanged(m_window);
}

void Form::ChangeShow(WindowShow show)
{
    // Taken before the state changes, so FollowPointerIfNowUsable can tell that the window has
    // just begun to take input.
    const bool wasUsable = TakesInput();
    const bool changes = m_window.show != show;
    m_window.show = show;
    // Hiding or minimising drops the press, so a release after the window is shown again gives no
    // click.
    if (show != WindowShow::Shown)
        m_pressed.reset();
    // Shown again, the window still comes to the front.
    if (m_view && (changes || show == WindowShow::Shown))
        m_view->WindowChanged(m_window);
    // Only a real change is traced; a second Show tells the view but traces nothing.
    if (changes)
        TraceWindow(m_window.name, ChangeWord(show));
    FollowPointerIfNowUsable(wasUsable);
}

// Acts only on the change from not taking input to taking input, and only with a view, an owner
// and a pointer position the view can give.
void Form::FollowPointerIfNowUsable(bool wasUsable)
{
    if (wasUsable || !TakesInput() || !m_view || !m_events)
        return;
    const std::optional<FormPoint> pointer = m_view->PointerPosition();
    if (!pointer)
        return;
    // What was lit when the window last took input is stale: the pointer
    // comes in afresh, over the window itself first (outside the window it
    // stays there), then over the control under it.
    const auto x = static_cast<float>(pointer->x);
    const auto y = static_cast<float>(pointer->y);
    // Sent directly in window pixels, bypassing PointerMove's hit test, so even a pointer outside
    // the window gives this one move.
    m_events->MouseMove(kWindowItself, x, y);
    // PointerMove hit-tests again and turns the point into the control's own pixels.
    if (ControlAt(pointer->x, pointer->y) != kWindowItself)
        PointerMove(x, y);
}

void Form::Show()
{
    // Raised before ChangeShow, so a window that is already shown still becomes the front one.
    m_shownOrder = ++g_lastShownOrder;
    ChangeShow(WindowShow::Shown);
}

void Form::Hide() { ChangeShow(WindowShow::Hidden); }

void Form::Minimise()
{
    // A hidden window stays hidden; only a shown one can be minimised.
    if (m_window.show == WindowShow::Shown)
        ChangeShow(WindowShow::Minimised);
}

void Form::Restore()
{
    // Restored is sent only when leaving the minimised state, after the view and the trace have
    // heard Shown.
    if (m_window.show != WindowShow::Minimised)
        return;
    ChangeShow(WindowShow::Shown);
    if (m_events)
        m_events->Restored();
}

// The view hears every call, even one that leaves the flag as it was.
void Form::SetEnabled(bool enabled)
{
    const bool wasUsable = TakesInput();
    m_window.enabled = enabled;
    if (!enabled)
        m_pressed.reset();
    if (m_view)
        m_view->WindowChanged(m_window);
    FollowPointerIfNowUsable(wasUsable);
}

ControlId Form::Add(const ControlSpec& spec)
{
    // The container must already exist and must be a frame, unless it is the window.
    assert((spec.container == kWindowItself ||
            (Has(spec.container) && Control(spec.container).spec.kind == ControlKind::Frame)) &&
           "a control lies in the window or in a frame");
    // Ids start at 1 and only grow, so none is ever reused and none clashes with kWindowItself.
    const ControlId id = m_nextId++;
    ControlState state;
    state.spec = spec;
    state.visible = spec.visible;
    // A line's ends come from its rect: {10, 20, 30, 0} gives (10,20) to (40,20).
    if (spec.kind == ControlKind::Line)
        state.ends = {spec.rect.left, spec.rect.top, spec.rect.left + spec.rect.width,
                      spec.rect.top + spec.rect.height};
    m_controls.emplace(id, std::move(state));
    // The end of the stacking list is the top, so a new control lies over the others of its layer.
    m_stacking.push_back(id);
    if (m_view) {
        // The view hears of the control before it hears its container's new order.
        m_view->ControlAdded(id, m_controls.at(id));
        OrderChanged(spec.container);
    }
    return id;
}

// An unknown id is ignored. Held controls go first, depth first, so the view hears of them before
// their frame.
void Form::Remove(ControlId control)
{
    if (!Has(control))
        return;
    // The loop walks a snapshot of ids because the map shrinks during the recursion; Has skips ids
    // that a nested removal has already erased.
    for (const ControlId inner : Controls())
        if (Has(inner) && Control(inner).spec.container == control)
            Remove(inner);
    // Read before the erase, because the order of that container must be resent afterwards.
    const ControlId container = Control(control).spec.container;
    m_controls.erase(control);
    m_stacking.erase(std::remove(m_stacking.begin(), m_stacking.end(), control), m_stacking.end());
    // Dropping the press keeps a later release from clicking an id that is gone.
    if (m_pressed == control)
        m_pressed.reset();
    if (m_view) {
        m_view->ControlRemoved(control);
        OrderChanged(container);
    }
}

// The id must exist; callers check Has first where it may not.
const ControlState& Form::Control(ControlId control) const
{
    const auto found = m_controls.find(control);
    assert(found != m_controls.end() && "no such control");
    return found->second;
}

ControlState& Form::Mutable(ControlId control)
{
    const auto found = m_controls.find(control);
    assert(found != m_controls.end() && "no such control");
    return found->second;
}

// The map is ordered by id, so if names repeat the earliest-made control wins.
std::optional<ControlId> Form::Find(std::string_view name) const
{
    for (const auto& [id, state] : m_controls)
        if (SameName(state.spec.name, name))
            return id;
    return std::nullopt;
}

// Map order is id order, which is the order the controls were made.
std::vector<ControlId> Form::Controls() const
{
    std::vector<ControlId> ids;
    ids.reserve(m_controls.size());
    for (const auto& [id, state] : m_controls)
        ids.push_back(id);
    return ids;
}

// Only the view hears of this; the owner's Changed event is sent by the input paths alone.
void Form::Changed(ControlId control)
{
    if (m_view)
        m_view->ControlChanged(control, Control(control));
}

void Form::SetVisible(ControlId control, bool visible)
{
    ControlState& state = Mutable(control);
    // An unchanged visibility sends nothing to the view, whereas most other setters always send.
    if (state.visible == visible)
        return;
    state.visible = visible;
    Changed(control);
}

void Form::SetEnabled(ControlId control, bool enabled)
{
    Mutable(control).enabled = enabled;
    Changed(control);
}

void Form::Move(ControlId control, const ControlRect& rect)
{
    Mutable(control).spec.rect = rect;
    Changed(control);
}

void Form::SetCaption(ControlId control, std::string caption)
{
    Mutable(control).spec.caption = std::move(caption);
    Changed(control);
}

void Form::SetMarks(ControlId control, bool underline, bool italic)
{
    ControlState& state = Mutable(control);
    if (state.underline == underline && state.italic == italic)
        return;
    state.underline = underline;
    state.italic = italic;
    Changed(control);
}

// The view hears nothing; PointerAt reads the shape when asked.
void Form::SetPointer(ControlId control, PointerShape shape) { Mutable(control).spec.pointer = shape; }

void Form::SetChecked(ControlId control, bool checked)
{
    ControlState& state = Mutable(control);
    // Only choosing an option button clears the others, and only those in the same container. Each
    // cleared button is sent to the view before the chosen one. Check boxes, and clearing a
    // button, touch only the control itself.
    if (checked && state.spec.kind == ControlKind::OptionButton) {
        const ControlId container = state.spec.container;
        for (auto& [id, other] : m_controls) {
            if (id != control && other.checked && other.spec.kind == ControlKind::OptionButton &&
                other.spec.container == container) {
                other.checked = false;
                Changed(id);
            }
        }
    }
    state.checked = checked;
    Changed(control);
}

void Form::SetScrollRange(ControlId control, int minimum, int maximum)
{
    ControlState& state = Mutable(control);
    state.minimum = minimum;
    // A maximum below the minimum is raised to it: a range of (10, 5) becomes 10..10, and the
    // value is clamped to 10.
    state.maximum = std::max(minimum, maximum);
    state.value = std::clamp(state.value, state.minimum, state.maximum);
    Changed(control);
}

void Form::SetScrollValue(ControlId control, int value)
{
    ControlState& state = Mutable(control);
    // In a range of 0..100, a value of 150 is stored as 100.
    state.value = std::clamp(value, state.minimum, state.maximum);
    Changed(control);
}

void Form::SetLine(ControlId control, const LineEnds& ends, std::uint32_t xrgb, int width)
{
    ControlState& state = Mutable(control);
    state.ends = ends;
    state.lineXrgb = xrgb;
    state.lineWidth = width;
    Changed(control);
}

void Form::SetPicture(ControlId control, std::shared_ptr<const Image> picture, PictureFit fit)
{
    ControlState& state = Mutable(control);
    state.picture = std::move(picture);
    state.fit = fit;
    Changed(control);
}

void Form::SetPicturePixels(ControlId control, const Surface& pixels, PictureFit fit)
{
    // The pixels are copied now, row by row, so later drawing on the surface does not show until
    // this is called again.
    auto image = std::make_shared<Image>();
    image->width = pixels.Width();
    image->height = pixels.Height();
    // The size is computed in size_t so that width times height cannot overflow int.
    image->pixels.resize(static_cast<std::size_t>(image->width) * image->height);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            image->pixels[static_cast<std::size_t>(y) * image->width + x] = pixels.XrgbAt(x, y);
    SetPicture(control, std::move(image), fit);
}

void Form::SetBackColour(ControlId control, std::uint32_t xrgb)
{
    Mutable(control).backXrgb = xrgb;
    Changed(control);
}

void Form::SetClip(ControlId control, std::optional<ControlRect> clip)
{
    Mutable(control).clip = clip;
    Changed(control);
}

void Form::BringToFront(ControlId control)
{
    // The control moves to the very top of the whole list, but PaintOrder still keeps windowless
    // controls under windowed ones. Only its own container's order is resent.
    m_stacking.erase(std::remove(m_stacking.begin(), m_stacking.end(), control), m_stacking.end());
    m_stacking.push_back(control);
    OrderChanged(Control(control).spec.container);
}

void Form::SendToBack(ControlId control)
{
    m_stacking.erase(std::remove(m_stacking.begin(), m_stacking.end(), control), m_stacking.end());
    m_stacking.insert(m_stacking.begin(), control);
    OrderChanged(Control(control).spec.container);
}

// The container's direct children are split by layer, each layer keeping its stacking order. A
// stacking of [box1, label2, box3] paints as [label2, box1, box3].
std::vector<ControlId> Form::PaintOrder(ControlId container) const
{
    std::vector<ControlId> windowless;
    std::vector<ControlId> windowed;
    for (const ControlId id : m_stacking) {
        const ControlState& state = Control(id);
        if (state.spec.container != container)
            continue;
        (IsWindowless(state.spec.kind) ? windowless : windowed).push_back(id);
    }
    windowless.insert(windowless.end(), windowed.begin(), windowed.end());
    return windowless;
}

void Form::OrderChanged(ControlId container)
{
    if (m_view)
        m_view->OrderChanged(container, PaintOrder(container));
}

bool Form::IsShown(ControlId control) const
{
    // Walks up through each containing frame; the window's own show state plays no part.
    for (ControlId at = control; at != kWindowItself; at = Control(at).spec.container)
        if (!Control(at).visible)
            return false;
    return true;
}

// Adds the offset of each containing frame. Width and height stay as they are, and clips are not
// applied.
ControlRect Form::WindowRect(ControlId control) const
{
    ControlRect rect = Control(control).spec.rect;
    for (ControlId at = Control(control).spec.container; at != kWindowItself; at = Control(at).spec.container) {
        rect.left += Control(at).spec.rect.left;
        rect.top += Control(at).spec.rect.top;
    }
    return rect;
}

// Walks from the top of the paint order. A control is passed over when it is hidden or disabled,
// when it is a line, or when the point lies outside its rect or clip. Rect and clip are both in
// the container's pixels.
ControlId Form::HitIn(ControlId container, int x, int y) const
{
    const std::vector<ControlId> order = PaintOrder(container);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const ControlState& state = Control(*it);
        if (!state.visible || !state.enabled || state.spec.kind == ControlKind::Line || !state.spec.rect.Contains(x, y))
            continue;
        if (state.clip && !state.clip->Contains(x, y))
            continue;
        // The point is made frame-relative for the children; where no child is hit the frame
        // itself is. A child outside its frame's rect is never reached.
        if (state.spec.kind == ControlKind::Frame) {
            const ControlId inner = HitIn(*it, x - state.spec.rect.left, y - state.spec.rect.top);
            return inner != kWindowItself ? inner : *it;
        }
        return *it;
    }
    return kWindowItself;
}

ControlId Form::ControlAt(int x, int y) const
{
    // Anything outside the window, such as the result of Floor on NaN, falls to the window itself.
    if (x < 0 || y < 0 || x >= m_window.width || y >= m_window.height)
        return kWindowItself;
    return HitIn(kWindowItself, x, y);
}

PointerShape Form::PointerAt(int x, int y) const
{
    const ControlId control = ControlAt(x, y);
    return control == kWindowItself ? PointerShape::Arrow : Control(control).spec.pointer;
}

// Each pixel of the control's rect, cut to the window, is hit-tested from the top. A disabled
// control or a line is never hit, so it gives nothing.
std::optional<FormPoint> Form::UncoveredCentre(ControlId control) const
{
    if (!Has(control) || !IsShown(control))
        return std::nullopt;
    const ControlRect rect = WindowRect(control);
    const int left = std::max(rect.left, 0);
    const int top = std::max(rect.top, 0);
    const int right = std::min(rect.left + rect.width, m_window.width);
    const int bottom = std::min(rect.top + rect.height, m_window.height);
    std::vector<FormPoint> uncovered;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (HitIn(kWindowItself, x, y) == control)
                uncovered.push_back({x, y});
    if (uncovered.empty())
        return std::nullopt;
    // The bounds start inverted so that the first uncovered pixel sets them.
    int minX = right, maxX = left, minY = bottom, maxY = top;
    for (const FormPoint& p : uncovered) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A control 10 pixels wide whose right half is covered has uncovered x from 0 to 4, so its
    // centre x is 2.
    const FormPoint centre{(minX + maxX) / 2, (minY + maxY) / 2};
    // The centre of an uncovered part that is not a rectangle may itself be
    // covered; the uncovered pixel nearest to it stands in.
    const auto distance = [&centre](const FormPoint& p) {
        const long dx = p.x - centre.x;
        const long dy = p.y - centre.y;
        return dx * dx + dy * dy;
    };
    // On a tie, min_element keeps the first pixel in scan order, which is the topmost and then the
    // leftmost.
    return *std::min_element(uncovered.begin(), uncovered.end(),
                             [&](const FormPoint& a, const FormPoint& b) { return distance(a) < distance(b); });
}

// Scans row by row from the top left. A zero-sized window, or one whose controls cover every
// pixel, gives nothing.
std::optional<FormPoint> Form::FreePoint() const
{
    for (int y = 0; y < m_window.height; ++y)
        for (int x = 0; x < m_window.width; ++x)
            if (HitIn(kWindowItself, x, y) == kWindowItself)
                return FormPoint{x, y};
    return std::nullopt;
}

std::optional<Image> Form::Grab() const
{
    if (!m_view)
        return std::nullopt;
    return m_view->Grab();
}

// The window must be both shown and enabled.
bool Form::TakesInput() const { return m_window.show == WindowShow::Shown && m_window.enabled; }

// Changes x and y in place to the control's pixels. A control at left 10, top 20 turns (15.5, 22)
// into (5.5, 2) and returns (5, 2). The callers here use only the changed coordinates.
FormPoint Form::LocalPoint(ControlId control, float& x, float& y) const
{
    if (control != kWindowItself) {
        const ControlRect rect = WindowRect(control);
        x -= static_cast<float>(rect.left);
        y -= static_cast<float>(rect.top);
    }
    return {Floor(x), Floor(y)};
}

void Form::PointerMove(float x, float y)
{
    if (!TakesInput())
        return;
    // The hit test uses the floored point, while the event keeps the fraction.
    const ControlId target = ControlAt(Floor(x), Floor(y));
    LocalPoint(target, x, y);
    if (m_events)
        m_events->MouseMove(target, x, y);
}

void Form::PointerDown(MouseButton button, float x, float y)
{
    if (!TakesInput())
        return;
    const ControlId target = ControlAt(Floor(x), Floor(y));
    // The window itself is also remembered. Each press overwrites this, whichever button it comes
    // from.
    m_pressed = target;
    LocalPoint(target, x, y);
    if (m_events)
        m_events->MouseDown(target, button, x, y);
}

void Form::PointerUp(MouseButton button, float x, float y)
{
    if (!TakesInput())
        return;
    const ControlId target = ControlAt(Floor(x), Floor(y));
    // A click needs the release to land on the target of the last press; the press is cleared
    // either way.
    const bool clicks = m_pressed == target;
    m_pressed.reset();
    LocalPoint(target, x, y);
    if (m_events)
        m_events->MouseUp(target, button, x, y);
    // kWindowItself is not in the map, so it takes the second branch and gets its Click directly,
    // with no option or box handling.
    if (clicks && Has(target))
        Clicked(target);
    else if (clicks && target == kWindowItself && m_events)
        m_events->Click(kWindowItself);
}

void Form::PointerDoubleClick(MouseButton button, float x, float y)
{
    if (!TakesInput())
        return;
    // The first press and release of a double click have already given their own click.
    const ControlId target = ControlAt(Floor(x), Floor(y));
    // Buttons and boxes take the second press as a press of their own; any
    // other control hears a double click and no click for its release.
    const bool pressesAgain = target != kWindowItself && (Control(target).spec.kind == ControlKind::OptionButton ||
                                                          Control(target).spec.kind == ControlKind::CheckBox);
    if (pressesAgain) {
        // x and y are still window pixels here, and PointerDown hit-tests them again. The release
        // that follows then clicks once more, so a check box toggles twice over a double click.
        PointerDown(button, x, y);
        return;
    }
    // The press is dropped so the release that follows gives no Click; no MouseDown is sent for
    // this second press.
    m_pressed.reset();
    if (m_events)
        m_events->DoubleClick(target);
}

void Form::Clicked(ControlId control)
{
    const ControlKind kind = Control(control).spec.kind;
    if (kind == ControlKind::OptionButton) {
        const bool wasChosen = Control(control).checked;
        SetChecked(control, true);
        // Choosing a button that is already chosen sends no Changed; a check box sends Changed on
        // every toggle.
        if (!wasChosen && m_events)
            m_events->Changed(control);
    } else if (kind == ControlKind::CheckBox) {
        SetChecked(control, !Control(control).checked);
        if (m_events)
            m_events->Changed(control);
    }
    // Has is checked again because the owner's Changed handler may have removed the control.
    if (Has(control) && m_events)
        m_events->Click(control);
}

void Form::ScrollTo(ControlId control, int value)
{
    // Ignored while the window takes no input, and for any control that is not a scroll bar.
    if (!TakesInput() || !Has(control) || !IsScrollBar(Control(control).spec.kind))
        return;
    const int before = Control(control).value;
    SetScrollValue(control, value);
    // Changed is sent only if clamping left a different value: a bar at 10 in 0..10 scrolled to 15
    // stays at 10 and sends nothing.
    if (Control(control).value != before && m_events)
        m_events->Changed(control);
}

void Form::ClickControl(ControlId control)
{
    // Goes straight to Clicked, with no hit test and no press or release, so a covered control is
    // clicked as well.
    if (TakesInput() && Has(control) && IsShown(control) && Control(control).enabled)
        Clicked(control);
}

void Form::KeyDown(FormKey key, KeyShift shift)
{
    // Keys go only to the owner; no control takes them.
    if (TakesInput() && m_events)
        m_events->KeyDown(key, shift);
}

void Form::KeyUp(FormKey key, KeyShift shift)
{
    if (TakesInput() && m_events)
        m_events->KeyUp(key, shift);
}

void Form::TurnWheel(float x, float y, WheelAxis axis, int lines)
{
    // A turn of zero lines is dropped. The lines pass on unchanged, and no point is sent.
    if (!TakesInput() || lines == 0)
        return;
    const ControlId target = ControlAt(Floor(x), Floor(y));
    if (m_events)
        m_events->WheelTurned(target, axis, lines);
}

void Form::SetFocusMark(std::optional<FocusMark> mark)
{
    // The view hears only of a real change; two marks are equal when both rect and colour match.
    if (m_focusMark == mark)
        return;
    m_focusMark = mark;
    if (m_view)
        m_view->FocusMarkChanged(m_focusMark);
}

void Form::RequestClose()
{
    // Sent whatever the window's state, even while hidden or disabled.
    if (m_events)
        m_events->CloseRequested();
}

void Form::LoseFocus()
{
    // Like RequestClose, this does not depend on TakesInput.
    if (m_events)
        m_events->FocusLost();
}

}  // namespace platform

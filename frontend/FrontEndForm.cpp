/*
 * Makes each front-end window's platform form on first use and routes that form's events to
 * picture-button pairs or to the window's own handlers. Load clears the per-form maps, makes a
 * form sized from twips, then runs Design and Form_Load; Unload hides the form and unhooks it,
 * keeping it until the next Load. Picture1 maps each index to its picture control, while presses
 * and key roles are keyed by the pair's odd normal index, so each handler maps a lit index back to
 * its normal one. Keyboard focus is kept here: Tab walks TabStops, and Space presses a button or
 * clicks a choice.
 */
#include "frontend/FrontEndForm.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "frontend/FrontEnd.h"
#include "frontend/WindowLook.h"
#include "platform/forms/Desktop.h"

namespace frontend {

namespace {

// Builds control-array names such as "Picture1(3)" or "Lines(16)".
std::string ElementName(std::string_view array, int index)
{
    return std::string(array) + "(" + std::to_string(index) + ")";
}

// Lies outside Lines(1) to Lines(16), so the template's name never clashes with a bevel line's.
constexpr int kLineTemplateIndex = 50;
// The focus mark inside a button's drawn edge, in pixels: clear of the
// rounding of its corners.
constexpr int kFocusInset = 6;

// The smallest rectangle that holds every pixel of the art that is not
// black; empty when all are.
platform::ControlRect DrawnPart(const platform::Image& art)
{
    // Starting left and top past the art and right and bottom at -1 lets the first non-black pixel
    // set all four. Example: in a 10 by 10 art lit only at (2,3) and (5,7) the result is {2, 3, 4,
    // 5}.
    int left = art.width, top = art.height, right = -1, bottom = -1;
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x)
            if (art.At(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // right still -1 means no pixel was lit, which gives the empty rectangle.
    return right < 0 ? platform::ControlRect{} : platform::ControlRect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

FrontEndForm::FrontEndForm(FrontEnd& frontEnd, std::string name, int widthTwips, int heightTwips,
                           std::int16_t pictureCount)
    : m_frontEnd(frontEnd),
      m_name(std::move(name)),
      m_widthTwips(widthTwips),
      m_heightTwips(heightTwips),
      m_pictureCount(pictureCount)
{
    // Paired with Unregister in the destructor, this keeps the front end's list of windows equal
    // to the live ones, in the order they were made.
    m_frontEnd.Register(*this);
}

FrontEndForm::~FrontEndForm() { m_frontEnd.Unregister(*this); }

void FrontEndForm::Load()
{
    // Window() calls Load, so the first Show or any other use makes the window, and later calls
    // find it made.
    if (m_loaded)
        return;
    m_loaded = true;
    // These describe the controls of an earlier form; Design fills them again for the new one.
    m_pictures.clear();
    m_presses.clear();
    m_keyRoles.clear();
    m_lineTemplate = 0;
    m_focus.reset();
    m_spaceOn.reset();
    // Pixel sizes are rounded: 4000 twips is 266.67 pixels and gives 267.
    m_form = std::make_unique<platform::Form>(m_name, static_cast<int>(std::lround(WidthPixels())),
                                              static_cast<int>(std::lround(HeightPixels())));
    // The form of the last load is destroyed only here, once a new one exists.
    m_unloadedForm.reset();
    m_form->SetEvents(this);
    Design();
    // Form_Load runs after Design, so it finds every control of the layout already made.
    Form_Load();
}

void FrontEndForm::Unload()
{
    if (!m_loaded)
        return;
    m_form->Hide();
    // Once unhooked, the old form no longer passes events to this object while it waits in
    // m_unloadedForm.
    m_form->SetEvents(nullptr);
    m_unloadedForm = std::move(m_form);
    m_loaded = false;
}

platform::Form& FrontEndForm::Window()
{
    Load();
    return *m_form;
}

void FrontEndForm::Show() { Window().Show(); }
void FrontEndForm::Hide() { Window().Hide(); }
void FrontEndForm::Enable() { Window().SetEnabled(true); }
void FrontEndForm::Disable() { Window().SetEnabled(false); }
void FrontEndForm::Minimise() { Window().Minimise(); }

platform::ControlId FrontEndForm::Picture1(int index) const
{
    const auto found = m_pictures.find(index);
    return found == m_pictures.end() ? 0 : found->second;
}

std::vector<int> FrontEndForm::PictureIndexes() const
{
    std::vector<int> indexes;
    for (const auto& [index, control] : m_pictures)
        indexes.push_back(index);
    return indexes;
}

void FrontEndForm::HighlightButton(std::int16_t Index)
{
    Load();
    // Even indexes (lit pictures, and 0) change nothing, so hovering a lit picture keeps its
    // highlight. -1 is odd in C++ (-1 % 2 is -1), so it passes and, skipping the block below,
    // shows every normal picture and hides every lit one.
    if (Index % 2 == 0)
        return;
    for (int i = 1; i <= m_pictureCount; ++i)
        if (const platform::ControlId picture = Picture1(i))
            m_form->SetVisible(picture, i % 2 == 1);
    // Example: Index 3 first shows all odd pictures and hides all even ones, then hides 3 and
    // shows 4.
    if (Index > 0) {
        if (const platform::ControlId normal = Picture1(Index))
            m_form->SetVisible(normal, false);
        if (const platform::ControlId lit = Picture1(Index + 1))
            m_form->SetVisible(lit, true);
    }
}

void FrontEndForm::PressButton(std::int16_t Index)
{
    if (Index < 1)
        return;
    // 4 maps to 3, and 3 stays 3.
    const int normal = Index % 2 == 1 ? Index : Index - 1;
    const auto found = m_presses.find(normal);
    // A table row without press stores an empty function, which this check skips.
    if (found != m_presses.end() && found->second)
        found->second();
}

void FrontEndForm::Maximise() { platform::GetDesktop().Beep(); }

platform::ControlId FrontEndForm::AddControl(platform::ControlSpec spec) { return m_form->Add(spec); }

platform::ControlId FrontEndForm::AddText(platform::ControlKind kind, std::string name, platform::ControlId container,
                                          TwipsRect where, std::string caption, platform::TextLook look)
{
    platform::ControlSpec spec;
    spec.kind = kind;
    spec.name = std::move(name);
    spec.container = container;
    // Integer division truncates: 1000 twips gives 66 pixels.
    spec.rect = where.InPixels();
    spec.caption = std::move(caption);
    spec.look = std::move(look);
    return AddControl(std::move(spec));
}

platform::ControlId FrontEndForm::AddLabel(std::string name, TwipsRect where, std::string caption,
                                           platform::TextLook look)
{
    return AddText(platform::ControlKind::Label, std::move(name), platform::kWindowItself, where, std::move(caption),
                   std::move(look));
}

platform::ControlId FrontEndForm::AddFrame(std::string name, TwipsRect where, std::string caption,
                                           platform::TextLook look)
{
    return AddText(platform::ControlKind::Frame, std::move(name), platform::kWindowItself, where, std::move(caption),
                   std::move(look));
}

platform::ControlId FrontEndForm::AddOption(std::string name, platform::ControlId frame, TwipsRect where,
                                            std::string caption, platform::TextLook look)
{
    return AddText(platform::ControlKind::OptionButton, std::move(name), frame, where, std::move(caption),
                   std::move(look));
}

platform::ControlId FrontEndForm::AddPicture(int index, std::string_view art, platform::ControlRect where)
{
    platform::ControlSpec spec;
    spec.kind = platform::ControlKind::PictureBox;
    spec.name = ElementName("Picture1", index);
    spec.rect = where;
    const platform::ControlId picture = AddControl(std::move(spec));
    // Art is asked for at the box's size, so only the part the box shows is kept.
    m_form->SetPicture(picture, App().Art(art, where.width, where.height));
    m_pictures[index] = picture;
    return picture;
}

void FrontEndForm::AddPictureButton(int index, std::string_view art, TwipsRect where, std::function<void()> press,
                                    KeyRole keys)
{
    AddPicture(index, art, where.InPixels());
    AddPicture(index + 1, std::string(art) + "_lit", where.InPixels());
    // Only the normal index gets a press and a role; the lit picture at index + 1 reaches them
    // through PressButton's mapping.
    m_presses[index] = std::move(press);
    m_keyRoles[index] = keys;
}

void FrontEndForm::AddLineTemplate()
{
    platform::ControlSpec spec;
    spec.kind = platform::ControlKind::Line;
    spec.name = ElementName("Lines", kLineTemplateIndex);
    spec.visible = false;
    m_lineTemplate = AddControl(std::move(spec));
}

void FrontEndForm::LoadBorders()
{
    // The new elements start hidden, as copies of the hidden template do.
    std::vector<platform::ControlId> lines;
    // Sixteen lines are always made, but only the first bevel.size() are shown, so BevelLines must
    // give at most 16, since lines[i] indexes these.
    for (int i = 1; i <= 16; ++i) {
        // Copying the template's spec gives each line the template's settings before its name and
        // visibility are set.
        platform::ControlSpec spec = m_form->Control(m_lineTemplate).spec;
        spec.name = ElementName("Lines", i);
        spec.visible = false;
        lines.push_back(AddControl(std::move(spec)));
    }
    const auto bevel = BevelLines(WidthPixels(), HeightPixels());
    for (std::size_t i = 0; i < bevel.size(); ++i) {
        m_form->SetVisible(lines[i], true);
        m_form->SetLine(lines[i], bevel[i].ends, m_form->Control(lines[i]).lineXrgb);
        m_form->BringToFront(lines[i]);
        m_form->SetLine(lines[i], bevel[i].ends, bevel[i].xrgb);
    }
}

int FrontEndForm::IndexOf(platform::ControlId control) const
{
    // Both pictures of a pair are found here; -1 means the control is not in Picture1, and its
    // events go to the window's Control handlers.
    for (const auto& [index, picture] : m_pictures)
        if (picture == control)
            return index;
    return -1;
}

void FrontEndForm::MouseMove(platform::ControlId control, float, float)
{
    // By default Form_MouseMove highlights -1, which clears every highlight.
    if (control == platform::kWindowItself) {
        Form_MouseMove();
        return;
    }
    const int index = IndexOf(control);
    if (index >= 0)
        HighlightButton(static_cast<std::int16_t>(index));
    else
        ControlMouseMove(control);
}

void FrontEndForm::MouseDown(platform::ControlId control, platform::MouseButton button, float x, float y)
{
    // A press on the window itself is ignored.
    if (control == platform::kWindowItself)
        return;
    const int index = IndexOf(control);
    if (index >= 0)
        PressButton(static_cast<std::int16_t>(index));
    else
        ControlMouseDown(control, button, x, y);
}

void FrontEndForm::Click(platform::ControlId control)
{
    if (control != platform::kWindowItself)
        ControlClick(control);
}

void FrontEndForm::DoubleClick(platform::ControlId control)
{
    if (control != platform::kWindowItself)
        ControlDoubleClick(control);
}

void FrontEndForm::Changed(platform::ControlId control) { ControlChanged(control); }

// The close is only passed on to Form_Unload.
void FrontEndForm::CloseRequested() { Form_Unload(); }

void FrontEndForm::KeyDown(platform::FormKey key, platform::KeyShift shift)
{
    switch (key) {
    case platform::FormKey::Tab:
        MoveFocus(shift);
        break;
    case platform::FormKey::Space:
        SpaceDown();
        break;
    case platform::FormKey::Enter:
        // PairWith gives 0 when no pair has the role, and 0 fails this test, so Enter does
        // nothing.
        if (const int pair = PairWith(KeyRole::DefaultButton))
            PressButton(static_cast<std::int16_t>(pair));
        break;
    case platform::FormKey::Escape:
        if (const int pair = PairWith(KeyRole::CloseButton))
            PressButton(static_cast<std::int16_t>(pair));
        break;
    case platform::FormKey::Left:
    case platform::FormKey::Right:
    case platform::FormKey::Up:
    case platform::FormKey::Down:
        ArrowKey(key);
        break;
    }
}

void FrontEndForm::KeyUp(platform::FormKey key, platform::KeyShift)
{
    if (key == platform::FormKey::Space)
        SpaceUp();
}

int FrontEndForm::PairWith(KeyRole keys) const
{
    // m_keyRoles is ordered by index, so of two pairs with one role the lower index wins.
    for (const auto& [index, role] : m_keyRoles)
        if (role == keys)
            return index;
    return 0;
}

std::vector<platform::ControlId> FrontEndForm::TabStops() const
{
    const platform::Form& window = *m_form;
    std::vector<platform::ControlId> stops;
    const auto usable = [&window](platform::ControlId control) {
        return window.Has(control) && window.IsShown(control) && window.Control(control).enabled;
    };
    for (const auto& [index, role] : m_keyRoles) {
        // Title and close buttons are never reached by Tab.
        const bool reached = role == KeyRole::TabStop || role == KeyRole::DefaultButton;
        // A pair is there while either picture shows.
        if (reached && (usable(Picture1(index)) || usable(Picture1(index + 1))))
            stops.push_back(Picture1(index));
    }
    // Option buttons and check boxes are stops by their kind, not by any role.
    for (const platform::ControlId control : window.Controls()) {
        const platform::ControlKind kind = window.Control(control).spec.kind;
        if ((kind == platform::ControlKind::OptionButton || kind == platform::ControlKind::CheckBox) && usable(control))
            stops.push_back(control);
    }
    // Reading order is top first, then left: (top 10, left 200) comes before (top 20, left 5).
    // std::sort is not stable, so two stops at the same place have no set order.
    std::sort(stops.begin(), stops.end(), [&window](platform::ControlId a, platform::ControlId b) {
        const platform::ControlRect ra = window.WindowRect(a);
        const platform::ControlRect rb = window.WindowRect(b);
        return std::pair(ra.top, ra.left) < std::pair(rb.top, rb.left);
    });
    return stops;
}

void FrontEndForm::MoveFocus(platform::KeyShift shift)
{
    const std::vector<platform::ControlId> stops = TabStops();
    if (stops.empty())
        return;
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const bool back = shift == platform::KeyShift::Held;
    // A focus on a control that is now hidden or disabled is treated as no focus.
    const auto found = m_focus ? std::find(stops.begin(), stops.end(), *m_focus) : stops.end();
    // From no focus the first Tab goes to the first stop, Shift+Tab to the last.
    const std::ptrdiff_t next =
        found == stops.end() ? (back ? count - 1 : 0) : ((found - stops.begin()) + (back ? count - 1 : 1)) % count;
    // Adding count - 1 steps back without going negative: with 4 stops and focus on the second,
    // Tab gives (1 + 1) % 4 = 2, Shift+Tab gives (1 + 3) % 4 = 0.
    m_focus = stops[static_cast<std::size_t>(next)];
    // Moving the focus cancels a choice waiting for Space to come up.
    m_spaceOn.reset();
    // A choice's mark lies around its mark and caption, a button's inside
    // what its picture draws on the black, clear of the drawn edge.
    platform::ControlRect rect = m_form->WindowRect(*m_focus);
    const platform::ControlState& focused = m_form->Control(*m_focus);
    // Example: a 100 by 40 box at (10,10) whose art draws {4,2,90,36} gives {14,12,90,36}, then
    // with the inset {20,18,78,24}. Art drawing 12 pixels or less either way leaves the whole box
    // to be inset.
    if (focused.spec.kind == platform::ControlKind::PictureBox) {
        const platform::ControlRect drawn = focused.picture ? DrawnPart(*focused.picture) : platform::ControlRect{};
        if (drawn.width > 2 * kFocusInset && drawn.height > 2 * kFocusInset)
            rect = {rect.left + drawn.left, rect.top + drawn.top, std::min(drawn.width, rect.width - drawn.left),
                    std::min(drawn.height, rect.height - drawn.top)};
        rect = {rect.left + kFocusInset, rect.top + kFocusInset, rect.width - 2 * kFocusInset,
                rect.height - 2 * kFocusInset};
    }
    m_form->SetFocusMark(platform::FocusMark{rect, kPaleYellow});
}

void FrontEndForm::SpaceDown()
{
    m_spaceOn.reset();
    // The focused control may have gone from the form since it got the focus.
    if (!m_focus || !m_form->Has(*m_focus))
        return;
    const std::vector<platform::ControlId> stops = TabStops();
    // A focus on a stop now hidden or disabled takes no Space.
    if (std::find(stops.begin(), stops.end(), *m_focus) == stops.end())
        return;
    // Buttons act at once; other stops wait for SpaceUp.
    const int index = IndexOf(*m_focus);
    if (index >= 0)
        PressButton(static_cast<std::int16_t>(index));
    else
        m_spaceOn = m_focus;
}

void FrontEndForm::SpaceUp()
{
    const std::optional<platform::ControlId> pressed = std::exchange(m_spaceOn, std::nullopt);
    // Clicks only if the focus stayed on the choice between Space's press and release.
    if (pressed && pressed == m_focus)
        m_form->ClickControl(*pressed);
}

}  // namespace frontend

#pragma once
// What every front-end window shares: a borderless black window made on its
// first use and afterwards only hidden and shown, its control array Picture1
// of picture buttons (each pair an odd normal picture and the even
// highlighted one), the bevel lines made from the template Lines(50), and the
// routing of the window's events to the handlers each window defines.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/Forms.h"

namespace frontend {

class FrontEnd;

// Layouts are designed in twips, 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    platform::ControlRect InPixels() const
    {
        return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
    }
};

// The text colours of the front end.
inline constexpr std::uint32_t kPaleYellow = 0x00FFFFC0u;  // &H00C0FFFF&
inline constexpr std::uint32_t kPaleOrange = 0x00FFE0C0u;  // &H00C0E0FF&
inline constexpr std::uint32_t kWhite = 0x00FFFFFFu;

enum class Weight { Normal, Bold };
inline platform::TextLook Arial(double points, Weight weight, std::uint32_t xrgb)
{
    return {"Arial", points, weight == Weight::Bold, xrgb, false};
}
// The looks the windows share: their titles, their frames, the link labels.
inline const platform::TextLook kTitleLook = Arial(20.25, Weight::Bold, kPaleYellow);
inline const platform::TextLook kFrameLook = Arial(9.75, Weight::Normal, kPaleYellow);
inline const platform::TextLook kLinkLook = Arial(9.0, Weight::Bold, kPaleYellow);

// The title buttons' size, 33 by 33 pixels; they are placed at the load.
inline constexpr TwipsRect kTitleButton{0, 0, 33 * kTwipsPerPixel, 33 * kTwipsPerPixel};

// What the keyboard does with a picture button. Tab and Shift+Tab move the
// focus from stop to stop (the buttons, option buttons and check boxes, in
// reading order), Space presses the focused one, Enter the default button
// and Escape the close button.
enum class KeyRole {
    TabStop,
    DefaultButton,  // a tab stop that Enter presses
    TitleButton,    // out of the Tab order, as a window frame's buttons are
    CloseButton,    // a title button that Escape presses
};

// One row of a window's table of picture buttons: the pair's normal picture
// at index shows ART, the lit one at index + 1 ART_lit, both at where; a
// press on either runs press.
template <class Window>
struct PictureButton {
    std::int16_t index;
    std::string_view art;
    TwipsRect where;
    void (Window::*press)();
    KeyRole keys = KeyRole::TabStop;
};

class FrontEndForm : private platform::FormEvents {
public:
    // widthTwips and heightTwips: the window's size; pictureCount: the
    // number of the Picture1 buttons, highest index.
    FrontEndForm(FrontEnd& frontEnd, std::string name, int widthTwips, int heightTwips, std::int16_t pictureCount);
    ~FrontEndForm() override;
    FrontEndForm(const FrontEndForm&) = delete;
    FrontEndForm& operator=(const FrontEndForm&) = delete;

    const std::string& Name() const { return m_name; }
    // Makes the window and its controls and runs Form_Load, once until it
    // is unloaded. Every operation below loads it first.
    void Load();
    bool IsLoaded() const { return m_loaded; }
    platform::Form& Window();

    void Show();
    void Hide();
    void Enable();
    void Disable();
    void Minimise();

    // The hover rule over Picture1 1 to pictureCount.
    void HighlightButton(std::int16_t Index);
    // Runs what the window's button table gives the pair that holds Index
    // (the lit picture acts as its normal twin); any other index does
    // nothing.
    void PressButton(std::int16_t Index);
    // The maximise button: a beep, nothing else.
    void Maximise();

    std::int16_t PictureCount() const { return m_pictureCount; }
    // The Picture1 element of that index (none: 0).
    platform::ControlId Picture1(int index) const;
    // The indexes of Picture1, ascending.
    std::vector<int> PictureIndexes() const;
    // The window's width and height in pixels, with fractions.
    double WidthPixels() const { return static_cast<double>(m_widthTwips) / kTwipsPerPixel; }
    double HeightPixels() const { return static_cast<double>(m_heightTwips) / kTwipsPerPixel; }

    // The window's own values beyond its controls, by name.
    virtual std::vector<std::pair<std::string, std::string>> Fields() const { return {}; }
    // The control the keyboard's focus is on (a button by its normal
    // picture), or none; the focus is shown from the first Tab on.
    std::optional<platform::ControlId> Focus() const { return m_focus; }

protected:
    // Makes the controls of the window's layout.
    virtual void Design() = 0;
    virtual void Form_Load() = 0;
    // The window system closes the window.
    virtual void Form_Unload() = 0;
    virtual void Form_MouseMove() { HighlightButton(-1); }
    virtual void ControlMouseMove(platform::ControlId /*control*/) {}
    virtual void ControlMouseDown(platform::ControlId /*control*/, platform::MouseButton /*button*/, float /*x*/,
                                  float /*y*/)
    {
    }
    virtual void ControlClick(platform::ControlId /*control*/) {}
    virtual void ControlDoubleClick(platform::ControlId /*control*/) {}
    virtual void ControlChanged(platform::ControlId /*control*/) {}
    // The window is shown again after it was minimised: its layout runs.
    virtual void Form_Resize() {}
    // The window lost the focus, and with it the picture that had it.
    virtual void Picture1_LostFocus() {}
    // An arrow key, pressed or held.
    virtual void ArrowKey(platform::FormKey /*key*/) {}
    // The mouse wheel turned over a control (or the window itself).
    virtual void ControlWheel(platform::ControlId /*control*/, platform::WheelAxis /*axis*/, int /*lines*/) {}

    // The window is left unloaded: its next use makes it anew.
    void Unload();

    FrontEnd& App() { return m_frontEnd; }
    platform::Form& form() { return *m_form; }

    platform::ControlId AddControl(platform::ControlSpec spec);
    // A control with a caption (label, frame, option button, check box).
    platform::ControlId AddText(platform::ControlKind kind, std::string name, platform::ControlId container,
                                TwipsRect where, std::string caption, platform::TextLook look);
    platform::ControlId AddLabel(std::string name, TwipsRect where, std::string caption, platform::TextLook look);
    platform::ControlId AddFrame(std::string name, TwipsRect where, std::string caption, platform::TextLook look);
    platform::ControlId AddOption(std::string name, platform::ControlId frame, TwipsRect where, std::string caption,
                                  platform::TextLook look);
    // A picture box of Picture1 showing Info\FrontEnd\ART.bmp.
    platform::ControlId AddPicture(int index, std::string_view art, platform::ControlRect where);
    // A button pair: index shows ART, index + 1 ART_lit, both at where; a
    // press on either runs press.
    void AddPictureButton(int index, std::string_view art, TwipsRect where, std::function<void()> press,
                          KeyRole keys = KeyRole::TabStop);
    // The pairs of a button table, in its order; a row without press does
    // nothing when pressed.
    template <class Window, std::size_t N>
    void AddPictureButtons(const PictureButton<Window> (&table)[N])
    {
        for (const PictureButton<Window>& row : table) {
            std::function<void()> press;
            if (row.press)
                press = [this, action = row.press] { (static_cast<Window*>(this)->*action)(); };
            AddPictureButton(row.index, row.art, row.where, std::move(press), row.keys);
        }
    }
    // The hidden template Lines(50).
    void AddLineTemplate();
    // The bevel frame: Lines(1) to Lines(16) from the template.
    void LoadBorders();

private:
    void MouseMove(platform::ControlId control, float x, float y) override;
    void MouseDown(platform::ControlId control, platform::MouseButton button, float x, float y) override;
    void Click(platform::ControlId control) override;
    void DoubleClick(platform::ControlId control) override;
    void Changed(platform::ControlId control) override;
    void CloseRequested() override;
    void Restored() override { Form_Resize(); }
    void FocusLost() override { Picture1_LostFocus(); }
    void KeyDown(platform::FormKey key, platform::KeyShift shift) override;
    void KeyUp(platform::FormKey key, platform::KeyShift shift) override;
    void WheelTurned(platform::ControlId control, platform::WheelAxis axis, int lines) override
    {
        ControlWheel(control, axis, lines);
    }
    int IndexOf(platform::ControlId control) const;
    // The normal index of the pair Esc or Enter presses; 0: none.
    int PairWith(KeyRole keys) const;
    // The stops Tab reaches now (shown and enabled), in reading order.
    std::vector<platform::ControlId> TabStops() const;
    void MoveFocus(platform::KeyShift shift);
    // Space's press on the focused stop: a button acts at once, a choice
    // once Space is let go, as a click.
    void SpaceDown();
    void SpaceUp();

    FrontEnd& m_frontEnd;
    std::string m_name;
    int m_widthTwips;
    int m_heightTwips;
    std::int16_t m_pictureCount;
    bool m_loaded = false;
    std::unique_ptr<platform::Form> m_form;
    // The window of an earlier load, kept until the next load has made its
    // own: an unload may be asked for from inside the window's own event.
    std::unique_ptr<platform::Form> m_unloadedForm;
    std::map<int, platform::ControlId> m_pictures;
    std::map<int, std::function<void()>> m_presses;  // by the pair's normal index
    std::map<int, KeyRole> m_keyRoles;               // by the pair's normal index
    platform::ControlId m_lineTemplate = 0;
    std::optional<platform::ControlId> m_focus;
    // The choice Space went down on, clicked when it comes up there.
    std::optional<platform::ControlId> m_spaceOn;
};

}  // namespace frontend

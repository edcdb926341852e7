// Space on a picture button acts on the key's press, as the mouse's press
// does; on a choice it acts when the key is let go on it, as a click.
#include <gtest/gtest.h>

#include "frontend/QuorrinPrompt.h"
#include "frontend/frmOptionsMenu.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace {

using platform::FormKey;
using platform::KeyShift;

class Keyboard : public frontendtest::FrontEndTest {
protected:
    static void Tabs(platform::Form& window, int count)
    {
        for (int i = 0; i < count; ++i)
            window.KeyDown(FormKey::Tab, KeyShift::None);
    }
    static bool Chosen(platform::Form& window, const char* name)
    {
        return window.Control(window.Find(name).value()).checked;
    }
};

TEST_F(Keyboard, AButtonActsOnSpacesPressAChoiceOnItsRelease)
{
    frontend::FrontEnd& app = StartFrontEnd();
    platform::Form& launcher = app.Launcher().Window();
    Tabs(launcher, 4);  // Game Options
    launcher.KeyDown(FormKey::Space, KeyShift::None);
    platform::Form& options = app.OptionsMenu().Window();
    ASSERT_EQ(options.Window().show, platform::WindowShow::Shown);
    // The release that follows reaches the options window, where Space
    // did not go down: it chooses nothing.
    options.KeyUp(FormKey::Space, KeyShift::None);
    Tabs(options, 1);
    options.KeyUp(FormKey::Space, KeyShift::None);
    EXPECT_FALSE(Chosen(options, "optEasy"));

    Tabs(options, 2);  // Hard
    options.KeyDown(FormKey::Space, KeyShift::None);
    EXPECT_FALSE(Chosen(options, "optHard"));
    options.KeyUp(FormKey::Space, KeyShift::None);
    EXPECT_TRUE(Chosen(options, "optHard"));
    EXPECT_FALSE(Chosen(options, "optMedium"));

    // Let go after the focus moved on, Space chooses nothing.
    Tabs(options, 1);  // Off
    options.KeyDown(FormKey::Space, KeyShift::None);
    Tabs(options, 1);
    options.KeyUp(FormKey::Space, KeyShift::None);
    EXPECT_FALSE(Chosen(options, "optOn"));
}

}  // namespace

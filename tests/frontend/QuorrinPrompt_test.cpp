// What the launcher shows lit when it comes back: what lies under the
// pointer then, not what was lit when it went away.
#include "frontend/QuorrinPrompt.h"

#include <string>

#include "frontend/frmOptionsMenu.h"
#include "tests/frontend/FrontEndTestSupport.h"
#include "tests/platform/forms/PointerBackend.h"

namespace {

// Which of the window's pictures are shown, "1" or "0" from index 1 up.
std::string Shown(frontend::FrontEndForm& window)
{
    std::string shown;
    for (int i = 1; i <= window.PictureCount(); ++i)
        shown += window.Window().Control(window.Picture1(i)).visible ? '1' : '0';
    return shown;
}

bool Marked(frontend::FrontEndForm& window, const char* label)
{
    const platform::ControlState& state = window.Window().Control(window.Window().Find(label).value());
    return state.underline && state.italic;
}

class LauncherHighlights : public frontendtest::FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        platform::SetFormBackend(&pointers);
    }
    void TearDown() override
    {
        FrontEndTest::TearDown();
        platform::SetFormBackend(nullptr);
    }

    platform::testing::PointerBackend pointers;
};

constexpr const char* kAllNormal = "10101010101010";

TEST_F(LauncherHighlights, WhatIsLitOnReturnFollowsThePointer)
{
    struct Case {
        const char* where;
        platform::FormPoint pointer;  // launcher pixels when it comes back
        const char* shown;
        bool webMarked;
    };
    const Case cases[] = {
        {"outside the window", {-20, 300}, kAllNormal, false},
        {"over the window", {20, 300}, kAllNormal, false},
        {"over Play", {150, 150}, "01101010101010", false},
        {"over the web label", {300, 515}, kAllNormal, true},
    };
    for (const Case& c : cases) {
        frontend::QuorrinPrompt& launcher = StartFrontEnd().Launcher();
        // Game Options pressed under the pointer, lit; OK with the pointer elsewhere.
        launcher.HighlightButton(5);
        launcher.PressButton(5);
        pointers.pointer = c.pointer;
        frontEnd->OptionsMenu().AcceptOptions();
        EXPECT_EQ(Shown(launcher), c.shown) << c.where;
        EXPECT_EQ(Marked(launcher, "Label2"), c.webMarked) << c.where;
        pointers.pointer.reset();
    }
}

TEST_F(LauncherHighlights, ARestoredLauncherShowsNothingLitThatThePointerLeft)
{
    frontend::QuorrinPrompt& launcher = StartFrontEnd().Launcher();
    launcher.HighlightButton(7);
    launcher.PressButton(7);
    ASSERT_EQ(launcher.Window().Window().show, platform::WindowShow::Minimised);
    // The window manager restores it from outside the window.
    pointers.pointer = platform::FormPoint{200, -30};
    launcher.Window().Restore();
    EXPECT_EQ(Shown(launcher), kAllNormal);
}

// A move onto a link label marks the label and leaves the picture buttons
// alone, so a button left straight for a label stays lit.
TEST_F(LauncherHighlights, AButtonLeftStraightForALinkStaysLit)
{
    frontend::QuorrinPrompt& launcher = StartFrontEnd().Launcher();
    platform::Form& window = launcher.Window();
    window.PointerMove(150, 500);  // Game Options
    window.PointerMove(150, 520);  // the mail label, just below
    EXPECT_EQ(Shown(launcher), "10100110101010");
    EXPECT_TRUE(Marked(launcher, "Label3"));
    window.PointerMove(20, 300);
    EXPECT_EQ(Shown(launcher), kAllNormal);
    EXPECT_FALSE(Marked(launcher, "Label3"));
}

}  // namespace

// The front end by the keyboard and the wheel, through the harness: Tab and
// Shift+Tab move a focus that shows only once they are used, Space presses
// what has it, Escape is each window's close button and Enter its default
// one; in the photo's stage the arrows and the wheel scroll the photo.
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/graphics/Images.h"
#include "tests/replay/FrontEndGame.h"

namespace {

using frontendgame::Lines;

constexpr const char* kToStage1 = "press Picture1(13)\npick photo.bmp\npress Picture1(5)\n";
constexpr const char* kToStage3 =
    "press Picture1(13)\npick photo.bmp\npress Picture1(5)\npress Picture1(3)\n"
    "click 10 141\nclick 42 141\nclick 42 173\nclick 10 173\npress Picture1(3)\n";
constexpr const char* kToLargePhoto = "press Picture1(13)\npick large.bmp\npress Picture1(5)\npress Picture1(3)\n";

class FrontEndKeys : public frontendgame::FrontEndGame {
protected:
    // The settings and markers as a first run finds them.
    void Reset(bool gameRanBefore = false)
    {
        for (const char* name : {"personalize.txt", "GraphicsMode.txt", "DifficultyLevel.txt", "GameMode.txt",
                                 "DialogMode.txt", "GameRunning.txt"})
            std::filesystem::remove(std::filesystem::path(Game()) / name);
        if (gameRanBefore)
            Put("GameRunning.txt", "On\r\n");
    }

    // The trace and the settings files that a run left.
    Lines Outcome() const
    {
        Lines seen = Trace();
        for (const char* name : {"personalize.txt", "DifficultyLevel.txt", "GameMode.txt", "DialogMode.txt"})
            seen.push_back(std::string(name) + ": " + GameFile(name).value_or("-"));
        return seen;
    }
};

// Buttons and choices in reading order, the title buttons left out as a
// window frame's are; Shift+Tab from nowhere starts at the last.
TEST_F(FrontEndKeys, TabMovesTheFocusInReadingOrder)
{
    struct Case {
        const char* window;
        std::string opening;
        int tabs;
        Lines focus;
    };
    const Case cases[] = {
        {"launcher",
         "",
         5,
         {"focus Picture1(1)", "focus Picture1(13)", "focus Picture1(3)", "focus Picture1(5)", "focus Picture1(1)"}},
        {"options",
         "press Picture1(5)\n",
         10,
         {"focus optEasy", "focus optMedium", "focus optHard", "focus optOff", "focus optOn", "focus opt32Bit",
          "focus opt16Bit", "focus chkResetGame", "focus Picture1(1)", "focus optEasy"}},
        {"stage 2",
         std::string(kToStage1) + "press Picture1(3)\n",
         4,
         {"focus Picture1(1)", "focus Picture1(5)", "focus Picture1(13)", "focus Picture1(3)"}},
        {"stage 3",
         kToStage3,
         6,
         {"focus Picture1(5)", "focus Picture1(13)", "focus Picture1(15)", "focus Picture1(17)", "focus Picture1(1)",
          "focus Picture1(3)"}},
    };
    for (const Case& c : cases) {
        std::string script = c.opening + "inspect\n";
        for (int i = 0; i < c.tabs; ++i)
            script += "key tab\ninspect\n";
        ASSERT_EQ(Run(script), 0) << c.window;
        // No focus shows before the first Tab.
        EXPECT_EQ(TraceOf({"focus"}), c.focus) << c.window;
    }
    ASSERT_EQ(Run("key tab shift\ninspect\nkey tab shift\ninspect\nkey tab\ninspect\n"), 0);
    EXPECT_EQ(TraceOf({"focus"}), (Lines{"focus Picture1(5)", "focus Picture1(3)", "focus Picture1(5)"}));
}

// Each window's Escape does what its close button does, by that window's
// rule, and Enter what its default button does (the launcher has none).
TEST_F(FrontEndKeys, EscapeIsTheCloseButtonAndEnterTheDefaultButton)
{
    struct Case {
        const char* window;
        std::string opening;
        bool gameRanBefore;
        const char* key;
        const char* button;  // nullptr: the key does nothing
    };
    const Case cases[] = {
        {"launcher", "", false, "esc", "Picture1(11)"},
        {"launcher", "", false, "enter", nullptr},
        {"safe mode", "", true, "esc", "Picture1(7)"},
        {"safe mode", "press optNormal\n", true, "enter", "Picture1(1)"},
        {"age group", "press Picture1(1)\npress optHard\n", false, "esc", "Picture1(7)"},
        {"age group", "press Picture1(1)\npress optEasy\n", false, "enter", "Picture1(1)"},
        {"options", "press Picture1(5)\npress optHard\n", false, "esc", "Picture1(7)"},
        {"options", "press Picture1(5)\npress optEasy\n", false, "enter", "Picture1(1)"},
        {"stage 1", kToStage1, false, "esc", "Picture1(11)"},
        {"stage 1", kToStage1, false, "enter", "Picture1(3)"},
        {"stage 3", kToStage3, false, "enter", "Picture1(3)"},
        {"stage 4", std::string(kToStage3) + "press Picture1(3)\n", false, "esc", "Picture1(7)"},
        {"stage 4", std::string(kToStage3) + "press Picture1(3)\n", false, "enter", "Picture1(1)"},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.window) + ", " + c.key;
        Reset(c.gameRanBefore);
        ASSERT_EQ(Run(c.opening + "key " + c.key + "\nclose\n"), 0) << label;
        const Lines byKey = Outcome();
        Reset(c.gameRanBefore);
        ASSERT_EQ(Run(c.opening + (c.button ? std::string("press ") + c.button + "\n" : "") + "close\n"), 0) << label;
        EXPECT_EQ(byKey, Outcome()) << label;
    }
}

// Space presses the button that has the focus and chooses or ticks the
// choice that has it.
TEST_F(FrontEndKeys, SpacePressesWhatHasTheFocus)
{
    Reset();
    Put("userdata.txt", "saved\r\n");
    ASSERT_EQ(Run("key space\n"                           // no focus yet: nothing
                  "key tab\nkey tab\nkey tab\nkey tab\n"  // Game Options
                  "key space\n"
                  "key tab\nkey tab\nkey tab\nkey space\n"                        // Hard
                  "key tab\nkey tab\nkey tab\nkey tab\nkey tab\nkey space\n"      // the reset box
                  "inspect\nkey space\ninspect\nkey space\nkey tab\nkey space\n"  // ticked again, then OK
                  "inspect\nclose\n"),
              0);
    EXPECT_EQ(TraceOf({"window", "inspect", "control optHard", "control chkResetGame"}),
              (Lines{"window QuorrinPrompt shown", "window QuorrinPrompt hidden", "window frmOptionsMenu shown",
                     "inspect frmOptionsMenu enabled", "control chkResetGame on", "control optHard on",
                     "inspect frmOptionsMenu enabled", "control chkResetGame off", "control optHard on",
                     "window frmOptionsMenu hidden", "window QuorrinPrompt shown", "inspect QuorrinPrompt enabled"}));
    EXPECT_EQ(GameFile("DifficultyLevel.txt"), "Hard\r\n");
    EXPECT_FALSE(GameFile("userdata.txt"));
}

// The mark shows only from the first Tab on: pointer and Enter leave the
// window as it always looked.
TEST_F(FrontEndKeys, TheFocusMarkShowsOnlyOnceTabIsUsed)
{
    ASSERT_EQ(Run("hover Picture1(1)\nhover window\nsnapshot plain.bmp\nkey enter\nsnapshot enter.bmp\n"
                  "key tab\nsnapshot focus.bmp\n"),
              0);
    const auto plain = platform::LoadImageFile(folder.Path() + "/plain.bmp");
    const auto enter = platform::LoadImageFile(folder.Path() + "/enter.bmp");
    const auto focus = platform::LoadImageFile(folder.Path() + "/focus.bmp");
    ASSERT_TRUE(plain && enter && focus);
    EXPECT_EQ(enter->pixels, plain->pixels);
    // Play lies at (88, 112), 265 by 97, its picture drawn all over: the
    // mark's dots run 6 pixels inside its edge, and nothing else changes.
    const platform::ControlRect mark{94, 118, 253, 85};
    for (int y = 0; y < plain->height; ++y) {
        for (int x = 0; x < plain->width; ++x) {
            const bool onMark =
                mark.Contains(x, y) &&
                (x == mark.left || y == mark.top || x == mark.left + mark.width - 1 || y == mark.top + mark.height - 1);
            const std::uint32_t expected = !onMark ? plain->At(x, y) : (x + y) % 2 == 0 ? 0xFFFFC0u : 0u;
            ASSERT_EQ(focus->At(x, y), expected) << x << "," << y;
        }
    }
}

// The arrows move the photo a step (20 pixels) and the wheel over it three
// a notch, across with Shift, never past the bars' ends; the wheel over a
// button moves nothing.
TEST_F(FrontEndKeys, TheArrowsAndTheWheelScrollThePhoto)
{
    ASSERT_EQ(Run(std::string(kToLargePhoto) + "key down\nkey right\nkey right\ninspect\n"
                                               "wheel Image1 1\nwheel Image1 2 shift\ninspect\n"
                                               "wheel Image1 -1\nwheel Image1 -5 shift\ninspect\n"
                                               "wheel Image1 9\nwheel Picture1(1) -1\nkey left\ninspect\n"),
              0);
    EXPECT_EQ(TraceOf({"control HScroll1", "control VScroll1"}),
              (Lines{"control HScroll1 enabled 2 12", "control VScroll1 enabled 1 7", "control HScroll1 enabled 8 12",
                     "control VScroll1 enabled 4 7", "control HScroll1 enabled 0 12", "control VScroll1 enabled 1 7",
                     "control HScroll1 enabled 0 12", "control VScroll1 enabled 7 7"}));
    EXPECT_EQ(TraceOf({"control Image1"}).back(), "control Image1 0 -9 1000 600");
}

}  // namespace

/*
 * Tests how the front end's windows look: the launcher's highlight and press calls, title buttons
 * placed at the top right for each window width, the order and colours of BevelLines, and
 * BlitTransparent leaving out a key colour. Picture buttons come in pairs, the odd index the
 * normal picture and the next even one its lit or pressed picture, so Shown's string of 1 and 0
 * tells which picture of each pair is visible.
 */
#include "frontend/WindowLook.h"

#include <map>
#include <string>
#include <vector>

#include "frontend/FrontEndForm.h"
#include "frontend/QuorrinPrompt.h"
#include "platform/graphics/Gdi.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace {

using frontendtest::FrontEndTest;

// Which of the launcher's pictures are shown, "1" or "0" from index 1 up.
std::string Shown(frontend::FrontEndForm& window)
{
    // Character i-1 stands for picture i, so kAllNormal "10101010101010" shows each odd picture.
    std::string shown;
    for (int i = 1; i <= window.PictureCount(); ++i)
        shown += window.Window().Control(window.Picture1(i)).visible ? '1' : '0';
    return shown;
}

class WindowLook : public FrontEndTest {};

TEST_F(WindowLook, HighlightAndPressFollowTheIndexRanges)
{
    struct Step {
        char call;  // 'h': HighlightButton, 'p': PressButton
        std::int16_t index;
    };
    struct Case {
        std::vector<Step> steps;
        const char* shown;
        const char* top;
    };
    // Highlighting 5 hides picture 5 and shows 6. An even index (2 or 6), -1, 0 or -3 changes
    // nothing lit, -1 clears the light, 13 lights 14, and pressing 6 while 5 is lit opens the
    // options window.
    const Case cases[] = {
        {{{'h', -1}}, "10101010101010", "QuorrinPrompt"},
        {{{'h', 5}, {'h', 2}}, "10100110101010", "QuorrinPrompt"},
        {{{'h', 5}}, "10100110101010", "QuorrinPrompt"},
        {{{'h', 5}, {'h', 6}}, "10100110101010", "QuorrinPrompt"},
        {{{'h', 5}, {'h', -1}}, "10101010101010", "QuorrinPrompt"},
        {{{'h', 13}}, "10101010101001", "QuorrinPrompt"},
        {{{'p', 0}, {'p', -3}}, "10101010101010", "QuorrinPrompt"},
        {{{'h', 5}, {'p', 6}}, "10100110101010", "frmOptionsMenu"},
    };
    for (const Case& c : cases) {
        // Each case starts a new front end, so no light or window carries over.
        frontend::FrontEnd& frontEnd = StartFrontEnd();
        frontend::QuorrinPrompt& launcher = frontEnd.Launcher();
        for (const Step& step : c.steps) {
            if (step.call == 'h')
                launcher.HighlightButton(step.index);
            else
                launcher.PressButton(step.index);
        }
        EXPECT_EQ(Shown(launcher), c.shown) << c.shown;
        ASSERT_NE(frontEnd.TopWindow(), nullptr);
        EXPECT_EQ(frontEnd.TopWindow()->Name(), c.top) << c.shown;
    }
}

// A window of the wizard's sizes, with its title buttons from index 7.
class SizedWindow final : public frontend::FrontEndForm {
public:
    // The height is 4500 twips, and the window holds 12 pictures.
    SizedWindow(frontend::FrontEnd& frontEnd, int widthTwips) : FrontEndForm(frontEnd, "frmSized", widthTwips, 4500, 12)
    {
    }

private:
    void Design() override
    {
        // kTitleButton rects are placed later by PlaceTitleButtons in Form_Load.
        const frontend::PictureButton<SizedWindow> buttons[] = {
            {1, "ok", {0, 0, 1500, 750}, nullptr},
            {3, "ok", {1500, 0, 1500, 750}, nullptr},
            {5, "ok", {0, 1500, 1500, 750}, nullptr},
            {7, "minimise", frontend::kTitleButton, nullptr},
            {9, "maximise", frontend::kTitleButton, nullptr},
            {11, "close", frontend::kTitleButton, nullptr},
        };
        AddPictureButtons(buttons);
    }
    void Form_Load() override
    {
        GlobalVariables::PlaceTitleButtons(*this, Picture1(7), Picture1(9), Picture1(11));
        // Each pressed picture from 1 to 12 is moved one pixel right and down from its pair: 1500
        // twips give 100 pixels, so picture 4 starts at 101.
        GlobalVariables::OffsetPressedImages(*this, 1, 12);
    }
    void Form_Unload() override {}
};

TEST_F(WindowLook, TitleButtonsSitAtTheTopRightOfEverySize)
{
    frontend::FrontEnd frontEnd(folder.Path(), headless.Window());
    // At 15 twips a pixel, 6165 is 411 pixels; close sits at 411 - 8 - 33 = 370, and each earlier
    // button 32 pixels to its left, at 338 and 306.
    const std::map<int, std::vector<int>> leftsByWidth = {
        {6165, {306, 338, 370}},   // the launcher and the three option windows
        {6780, {347, 379, 411}},   // the safe-mode window
        {5670, {273, 305, 337}},   // wizard stage 1
        {11925, {690, 722, 754}},  // stage 2
        {5280, {247, 279, 311}},   // stage 3
        {5445, {258, 290, 322}},   // stage 4
    };
    for (const auto& [width, lefts] : leftsByWidth) {
        SizedWindow window(frontEnd, width);
        platform::Form& form = window.Window();
        for (int pair = 0; pair < 3; ++pair) {
            // Normal pictures are 7, 9 and 11, lit ones 8, 10 and 12.
            const platform::ControlRect normal = form.Control(window.Picture1(7 + 2 * pair)).spec.rect;
            const platform::ControlRect lit = form.Control(window.Picture1(8 + 2 * pair)).spec.rect;
            EXPECT_EQ(normal.left, lefts[pair]) << width;
            EXPECT_EQ(normal.top, 9) << width;
            EXPECT_EQ(normal.width, 33);
            EXPECT_EQ(lit.left, lefts[pair] + 1) << width;
            EXPECT_EQ(lit.top, 10) << width;
        }
        EXPECT_EQ(form.Control(window.Picture1(4)).spec.rect.left, 101);
        EXPECT_EQ(form.Control(window.Picture1(6)).spec.rect.top, 101);
    }
}

TEST(Bevel, TheFrameIsRaisedAndLaterLinesLieOverEarlierOnes)
{
    // Width 411 and height 532; line ends run to the width or height, while the last drawn pixel
    // is at 410 or 531.
    const auto lines = frontend::BevelLines(411, 532);
    EXPECT_EQ(lines[0].ends.x2, 411);
    EXPECT_EQ(lines[4].ends.y1, 531);
    EXPECT_EQ(lines[8].ends.x1, 410);
    EXPECT_EQ(lines[8].ends.y2, 531);
    EXPECT_EQ(lines[15].ends.y2, 528);

    // The colour each pixel ends up with, lines laid in order.
    std::map<std::pair<int, int>, std::uint32_t> pixels;
    // Later lines overwrite earlier ones pixel by pixel, so the map holds each pixel's final
    // colour.
    for (const auto& line : lines)
        for (const platform::SurfaceRect& run : platform::LinePixels(line.ends, 1))
            for (int x = run.left; x < run.right; ++x)
                pixels[{x, run.top}] = line.xrgb;
    struct Corner {
        int x, y;
        std::uint32_t xrgb;
    };
    // Top and left are light, bottom and right dark, and where they meet the dark line wins; the
    // ring at inset 3 repeats this in its own two shades.
    const Corner corners[] = {
        {0, 0, 0xC0C0C0},   {410, 0, 0x404040},   {0, 531, 0x404040}, {410, 531, 0x404040},
        {3, 3, 0xE0E0E0},   {407, 3, 0x808080},   {3, 528, 0x808080}, {407, 528, 0x808080},
        {2, 200, 0xC0C0C0}, {408, 200, 0x404040}, {200, 3, 0xE0E0E0}, {200, 529, 0x404040},
    };
    for (const Corner& c : corners)
        EXPECT_EQ(pixels[std::make_pair(c.x, c.y)], c.xrgb) << c.x << "," << c.y;
    // The inside at (4, 4) is not drawn, nor is the end point (411, 0).
    EXPECT_EQ(pixels.count(std::make_pair(4, 4)), 0u);
    EXPECT_EQ(pixels.count(std::make_pair(411, 0)), 0u);
}

// A memory context with a colour bitmap of one row, filled from xrgb values.
struct Row {
    explicit Row(const std::vector<std::uint32_t>& xrgb)
    {
        dc = platform::CreateCompatibleDC(0);
        bitmap = platform::CreateBitmap(static_cast<int>(xrgb.size()), 1, 1, 32);
        platform::SelectObject(dc, bitmap);
        // Colours are given as xrgb and stored through ColorRefFromXrgb.
        for (std::size_t x = 0; x < xrgb.size(); ++x)
            platform::SetPixel(dc, static_cast<int>(x), 0, platform::ColorRefFromXrgb(xrgb[x]));
    }
    ~Row()
    {
        platform::DeleteDC(dc);
        platform::DeleteObject(bitmap);
    }
    std::vector<std::uint32_t> Pixels(int width) const
    {
        std::vector<std::uint32_t> out;
        for (int x = 0; x < width; ++x)
            out.push_back(platform::XrgbFromColorRef(platform::GetPixel(dc, x, 0)));
        return out;
    }
    platform::GdiHandle dc = 0;
    platform::GdiHandle bitmap = 0;
};

TEST(BlitTransparent, LeavesOutExactlyTheKeyColour)
{
    // N differs from K by one in blue, so only an exact match is left out.
    constexpr std::uint32_t K = 0xC8C8C8;  // the key, RGB (200, 200, 200)
    constexpr std::uint32_t N = 0xC8C8C9;  // beside it, RGB (200, 200, 201)
    constexpr std::uint32_t D = 0x102030;  // the destination's own colour
    constexpr std::uint32_t A = 0xFF0000, B = 0x00FF00;
    using Pixels = std::vector<std::uint32_t>;
    struct Case {
        const char* name;
        Pixels source;
        std::int16_t x;
        Pixels expected;
    };
    // Four source pixels go to column x of an 8-wide row. At -2 only N and B land, on columns 0
    // and 1; at 6, A lands on 6 and the key on 7 is left out; at 10 nothing lands.
    const Case cases[] = {
        {"no key pixel", {A, B, A, B}, 2, {D, D, A, B, A, B, D, D}},
        {"all key", {K, K, K, K}, 2, {D, D, D, D, D, D, D, D}},
        {"beside the key", {K, N, A, K}, 2, {D, D, D, N, A, D, D, D}},
        {"clipped at -2", {A, B, N, B}, -2, {N, B, D, D, D, D, D, D}},
        {"clipped at 6", {A, K, A, B}, 6, {D, D, D, D, D, D, A, D}},
        {"clipped at 10", {A, B, A, B}, 10, {D, D, D, D, D, D, D, D}},
    };
    for (const Case& c : cases) {
        // Counting live GDI objects around the block checks that the blit and the two Rows free
        // every object they make.
        const std::size_t before = platform::LiveGdiObjectCount();
        {
            Row destination(Pixels(8, D));
            Row source(c.source);
            GlobalVariables::BlitTransparent(destination.dc, source.dc, c.x, 0, 4, 1,
                                             static_cast<std::int32_t>(platform::ColorRefFromXrgb(K)));
            EXPECT_EQ(destination.Pixels(8), c.expected) << c.name;
            // The source row must come out unchanged.
            EXPECT_EQ(source.Pixels(4), c.source) << c.name << ": the source is left as it was";
        }
        EXPECT_EQ(platform::LiveGdiObjectCount(), before) << c.name;
    }
}

}  // namespace

/*
 * Checks the DirectDraw start-up and its fall-back to window mode. Each test resets the globals
 * and the platform display and fault state, then drives InitializeDirectX with injected DirectDraw
 * faults and refused display depths. The tests assert on the resulting globals, the display mode,
 * the window's full-screen flag, the channel scales, the transparent key and the message boxes.
 * Dialogs are replaced by a recorder, and program exit throws ProgramEnded so that a fatal path
 * can be caught.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/globals/GlobalVariables.h"
#include "engine/startup/GraphicsStartup.h"
#include "platform/BmpFixtures.h"
#include "platform/forms/Dialogs.h"
#include "platform/graphics/DirectDraw.h"
#include "platform/graphics/Display.h"
#include "platform/ProgramExit.h"
#include "platform/RecordingWindow.h"

using namespace GlobalVariables;
using platform::DirectDrawStep;
using platform::DisplayMode;
using platform::PixelFormat;

namespace {

class RecordingDialogs : public platform::Dialogs {
public:
    platform::MessageBoxResult MessageBox(const std::string& text, const std::string& title,
                                          platform::MessageBoxButtons) override
    {
        // Stores each box as "title: text", so a whole message, title included, can be compared
        // with one string, as kWarning is.
        m_boxes.push_back(title + ": " + text);
        return platform::MessageBoxResult::Ok;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    std::vector<std::string> m_boxes;
};

struct ProgramEnded {
    int exitCode;
};

const std::string kWarning =
    "Tumblewick: Warning: Could not initialize DirectX. Trying to initialize in normal window mode. Contact " +
    std::string(kContactMailAddress) + " if it does not work properly.";

class GraphicsStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAllGlobals();
        platform::ResetDisplayForTests();
        platform::ClearDirectDrawFaults();
        m_dialogs.m_boxes.clear();
        m_window = testwindow::RecordingWindow{};
        platform::SetDialogs(&m_dialogs);
        // Turns the program's exit into an exception that a test can catch, so a fatal start-up
        // failure does not end the test process.
        platform::SetExitHandler([](int code) { throw ProgramEnded{code}; });
        g_strAppTitle = "Tumblewick";
        g_strAppPath = m_folder.Path();
        g_hGameWindow = &m_window;
        g_nColorDepth = 32;
        // The tool bar picture whose top left pixel is the window-mode key.
        m_folder.Write("info/tools/tool.bmp", bmpfixtures::Bmp24(2, 1, {0x00FF00FF, 0x00000000}));
    }
    void TearDown() override
    {
        platform::SetExitHandler(nullptr);
        platform::SetDialogs(nullptr);
        platform::ResetDisplayForTests();
        platform::ClearDirectDrawFaults();
        ResetAllGlobals();
    }

    // Start-up as the game does it: the root object, then DirectDraw.
    void StartGraphics()
    {
        g_bUseDirectX = true;
        g_bFullScreen = true;
        g_ptrDirectX = std::make_shared<platform::DirectX7>();
        // The root object must exist before InitializeDirectX, which is why g_ptrDirectX is set
        // first.
        InitializeDirectX(&m_window);
    }

    bmpfixtures::TempFolder m_folder{"graphics_startup"};
    RecordingDialogs m_dialogs;
    testwindow::RecordingWindow m_window;
};

TEST_F(GraphicsStartupTest, ChannelScalesAndKeyOfEachBackSurfaceFormat)
{
    const struct {
        std::int16_t depth;
        PixelFormat sixteenBits;
        std::int32_t scales[6];
        std::int32_t key;
    } cases[] = {
        {32, PixelFormat::Rgb565, {1, 65536, 1, 256, 1, 1}, 13158600},
        {16, PixelFormat::Rgb565, {8, 2048, 4, 32, 8, 1}, 52825},
        {16, PixelFormat::Rgb555, {8, 1024, 8, 32, 8, 1}, 26425},
    };
    for (const auto& c : cases) {
        // The display is reset on every pass so that the sixteen-bit format set next applies to
        // this row alone.
        platform::ResetDisplayForTests();
        platform::SetSixteenBitPixelFormat(c.sixteenBits);
        g_nColorDepth = c.depth;
        StartGraphics();
        ASSERT_TRUE(g_bUseDirectX);
        const std::int32_t scales[6] = {g_nRedDivisor,      g_nRedMultiplier, g_nGreenDivisor,
                                        g_nGreenMultiplier, g_nBlueDivisor,   g_nBlueMultiplier};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(scales[i], c.scales[i]) << c.depth << " bits, scale " << i;
        EXPECT_EQ(g_nTransparentColor, c.key);
        // Releasing before the next row lets each row start DirectDraw again from nothing.
        ReleaseDirectX();
    }
    // Every depth must start without falling back, because a fall-back would have left the warning
    // box.
    EXPECT_TRUE(m_dialogs.m_boxes.empty());
}

TEST_F(GraphicsStartupTest, ColourSplitting)
{
    std::int32_t r = 0, g = 0, b = 0;
    SplitRgbColor(255, r, g, b);
    EXPECT_EQ((std::vector<std::int32_t>{r, g, b}), (std::vector<std::int32_t>{255, 0, 0}));
    SplitRgbColor(13158600, r, g, b);
    EXPECT_EQ((std::vector<std::int32_t>{r, g, b}), (std::vector<std::int32_t>{200, 200, 200}));
}

TEST_F(GraphicsStartupTest, ChannelScaleOfUnusualMasksEndsWithADivisor)
{
    const struct {
        std::uint32_t mask;
        std::int32_t divisor;
        std::int32_t multiplier;
    } cases[] = {
        {0u, 1, 1},
        {0x80000000u, 128, static_cast<std::int32_t>(0x80000000u)},
        {0xFFFF0000u, 1, 65536},
        {0x0000FFFFu, 1, 1},
    };
    for (const auto& c : cases) {
        std::int32_t divisor = 0, multiplier = 0;
        GetChannelScale(static_cast<std::int32_t>(c.mask), divisor, multiplier);
        EXPECT_EQ(divisor, c.divisor) << std::hex << c.mask;
        EXPECT_EQ(multiplier, c.multiplier) << std::hex << c.mask;
    }
    // Before any format was read the scales are 0: no division by zero.
    EXPECT_EQ(ConvertColorToSurfacePixel(13158600), 0);
}

// Each row: what fails, the depth asked for, and where start-up ends.
TEST_F(GraphicsStartupTest, FallBackSequence)
{
    struct Case {
        const char* name;
        std::int16_t colorDepth;
        std::vector<platform::DirectDrawFault> faults;
        std::vector<int> refusedDepths;
        bool directDraw;
        int finalDepth;
    };
    const Case cases[] = {
        {"everything works", 32, {}, {}, true, 32},
        {"32 bits refused", 32, {}, {32}, true, 16},
        {"cooperative level fails at 32 bits", 32, {{DirectDrawStep::CooperativeLevel, 32}}, {}, true, 16},
        {"primary surface fails at 32 bits", 32, {{DirectDrawStep::PrimarySurface, 32}}, {}, true, 16},
        {"back surface fails at 32 bits", 32, {{DirectDrawStep::OffscreenSurface, 32}}, {}, true, 16},
        {"pixel format fails at 32 bits", 32, {{DirectDrawStep::PixelFormat, 32}}, {}, true, 16},
        {"no DirectDraw", 32, {{DirectDrawStep::Create, 0}}, {}, false, 32},
        {"back surface fails at every depth", 32, {{DirectDrawStep::OffscreenSurface, 0}}, {}, false, 32},
        {"16 bits asked and refused", 16, {}, {16}, false, 32},
        {"32 bits refused to both", 32, {{DirectDrawStep::CooperativeLevel, 16}}, {32}, false, 16},
    };
    for (const Case& c : cases) {
        // SetUp and TearDown are called by hand so that every row starts from reset globals,
        // faults and dialogs.
        SetUp();
        g_nColorDepth = c.colorDepth;
        platform::SetDirectDrawFaults(c.faults);
        platform::SetRefusedDisplayDepths(c.refusedDepths);
        StartGraphics();

        EXPECT_EQ(g_bUseDirectX, c.directDraw) << c.name;
        EXPECT_EQ(g_bFullScreen, c.directDraw) << c.name;
        // The window's own full-screen flag must follow g_bFullScreen in both modes.
        EXPECT_EQ(m_window.m_bFullScreen, c.directDraw) << c.name;
        const auto mode = platform::GetGameDisplayMode();
        ASSERT_TRUE(mode) << c.name;
        EXPECT_EQ(*mode, (DisplayMode{800, 600, c.finalDepth})) << c.name;
        if (c.directDraw) {
            EXPECT_TRUE(m_dialogs.m_boxes.empty()) << c.name;
            ASSERT_TRUE(g_ptrPrimarySurface && g_ptrBackSurface) << c.name;
            EXPECT_EQ(g_ptrBackSurface->Pixels().Width(), 800);
            // The back surface's bytes per pixel, times 8, must match the depth that start-up
            // settled on.
            EXPECT_EQ(platform::BytesPerPixel(g_ptrBackSurface->Pixels().Format()) * 8, c.finalDepth) << c.name;
        } else {
            // Window mode shows exactly one warning and takes its key from the tool picture.
            EXPECT_EQ(m_dialogs.m_boxes, std::vector<std::string>{kWarning}) << c.name;
            EXPECT_EQ(g_nTransparentColor, static_cast<std::int32_t>(platform::MakeColorRef(255, 0, 255))) << c.name;
        }
        TearDown();
    }
}

TEST_F(GraphicsStartupTest, NoWindowModeEndsTheProgramAfterItsMessage)
{
    platform::SetDirectDrawFaults({{DirectDrawStep::Create, 0}});
    // With DirectDraw gone and both depths refused, window mode cannot start either.
    platform::SetRefusedDisplayDepths({32, 16});
    try {
        StartGraphics();
        FAIL() << "the program should have ended";
    } catch (const ProgramEnded&) {
    }
    ASSERT_EQ(m_dialogs.m_boxes.size(), 2u);
    EXPECT_EQ(m_dialogs.m_boxes[0], kWarning);
    EXPECT_EQ(m_dialogs.m_boxes[1],
              "Tumblewick: Could not initialize graphics. E-mail " + std::string(kContactMailAddress) + " for help.");
    // No display mode may remain set after the program ends this way.
    EXPECT_FALSE(platform::GetGameDisplayMode());
}

TEST_F(GraphicsStartupTest, MissingToolPictureGivesTheGreyKey)
{
    m_folder.Write("info/tools/tool.bmp", "not a picture");
    InitializeWindowMode(&m_window);
    // An unreadable tool picture leaves window mode with the grey key, the same value that
    // SplitRgbColor splits into 200,200,200.
    EXPECT_EQ(g_nTransparentColor, 13158600);
}

TEST_F(GraphicsStartupTest, ShutdownRestoresTheDisplayOfEachMode)
{
    StartGraphics();
    ASSERT_TRUE(g_bUseDirectX);
    // ReleaseDirectX must give back the display, leave full screen and drop all three objects.
    ReleaseDirectX();
    EXPECT_FALSE(platform::GetGameDisplayMode());
    EXPECT_FALSE(m_window.m_bFullScreen);
    EXPECT_FALSE(g_ptrPrimarySurface || g_ptrBackSurface || g_ptrDirectX);

    SetUp();
    platform::SetDirectDrawFaults({{DirectDrawStep::Create, 0}});
    StartGraphics();
    ASSERT_FALSE(g_bUseDirectX);
    ASSERT_TRUE(platform::GetGameDisplayMode());
    // In window mode there are no DirectDraw objects, so RestoreDisplaySettings alone resets the
    // display.
    RestoreDisplaySettings();
    EXPECT_FALSE(platform::GetGameDisplayMode());
}

TEST_F(GraphicsStartupTest, KeyedSpriteOnTheBackSurfaceAtEachDepth)
{
    for (const std::int16_t depth : {32, 16}) {
        SetUp();
        g_nColorDepth = depth;
        StartGraphics();
        ASSERT_TRUE(g_bUseDirectX);
        const std::string path = m_folder.Write("sprite.bmp", bmpfixtures::Bmp24(2, 1, {0x00C8C8C8, 0x00FFFFFF}));
        platform::DDSurfaceDesc2 desc;
        const auto sprite = g_ptrDirectDraw->CreateSurfaceFromFile(path, desc);
        ASSERT_TRUE(sprite);
        // The sprite's left pixel is grey 200,200,200, which is the key, so the blit skips it. The
        // white right pixel is copied.
        sprite->SetColorKey(platform::DDCKEY_SRCBLT, {g_nTransparentColor, g_nTransparentColor});
        // Colour 0x000000FF splits into red 255, as ColourSplitting shows, so the back surface
        // starts red and the skipped pixel reads 0x00FF0000.
        g_ptrBackSurface->Pixels().Fill(static_cast<std::uint32_t>(ConvertColorToSurfacePixel(0x000000FF)));
        ASSERT_EQ(g_ptrBackSurface->Blt({10, 10, 12, 11}, sprite, {0, 0, 2, 1},
                                        platform::DDBLT_KEYSRC | platform::DDBLT_WAIT),
                  platform::DDResult::Ok);
        EXPECT_EQ(g_ptrBackSurface->Pixels().XrgbAt(10, 10), 0x00FF0000u) << depth << " bits: red shows through";
        EXPECT_EQ(g_ptrBackSurface->Pixels().XrgbAt(11, 10), 0x00FFFFFFu) << depth << " bits";
        TearDown();
    }
}

}  // namespace

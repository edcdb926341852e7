/*
 * Tests the emulated GDI layer: memory contexts and bitmaps, pixel reads and writes, BitBlt raster
 * operations, keyed TransparentBlt, polygon regions, bitmaps loaded from files, the window's
 * context and the display-settings calls. Canvas owns a memory context with its bitmap and frees
 * both. Each test builds its pictures with SetPixel and checks them with GetPixel. One test shows
 * that a chain of raster operations through a monochrome mask draws the same pixels as
 * TransparentBlt.
 */
#include <gtest/gtest.h>

#include "platform/BmpFixtures.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/Gdi.h"
#include "platform/RecordingWindow.h"

using namespace platform;

namespace {

constexpr ColorRef kKey = MakeColorRef(200, 200, 200);
constexpr ColorRef kRed = MakeColorRef(255, 0, 0);
constexpr ColorRef kBlue = MakeColorRef(0, 0, 255);
constexpr ColorRef kGreen = MakeColorRef(0, 255, 0);

// A memory context holding a new colour bitmap filled with one colour.
struct Canvas {
    GdiHandle dc = 0;
    GdiHandle bitmap = 0;
    Canvas(int width, int height, ColorRef fill)
    {
        dc = CreateCompatibleDC(0);
        bitmap = CreateCompatibleBitmap(0, width, height);
        SelectObject(dc, bitmap);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                SetPixel(dc, x, y, fill);
    }
    // Deletes the context before the bitmap selected in it.
    ~Canvas()
    {
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Copying is deleted so two Canvas objects never delete the same handles.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

// The sprite of the tests: red with a key-coloured middle column.
void PaintSprite(const Canvas& sprite)
{
    // Column 1 gets the key colour, columns 0 and 2 red.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixel(sprite.dc, x, y, x == 1 ? kKey : kRed);
}

TEST(Gdi, TransparentBltLeavesOutTheKeyAndClips)
{
    Canvas sprite(3, 3, kRed);
    PaintSprite(sprite);
    Canvas back(4, 4, kBlue);
    // Drawn at 2,-1 on a 4 by 4 canvas, sprite row 0 falls above the top and column 2 past the
    // right edge; rows 1 and 2 land on y 0 and 1, column 0 on x 2, and the key column on x 3,
    // which stays blue.
    ASSERT_TRUE(TransparentBlt(back.dc, 2, -1, 3, 3, sprite.dc, 0, 0, 3, 3, kKey));
    const char* expected[] = {"..#.", "..#.", "....", "...."};  // # red, . blue
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(GetPixel(back.dc, x, y), expected[y][x] == '#' ? kRed : kBlue) << x << ", " << y;
    // A 3 by 3 destination from a 2 by 2 source would stretch the picture, so the call fails.
    EXPECT_FALSE(TransparentBlt(back.dc, 0, 0, 3, 3, sprite.dc, 0, 0, 2, 2, kKey)) << "scaling is refused";
}

TEST(Gdi, BitBltRasterOperations)
{
    const struct {
        std::uint32_t operation;
        ColorRef expected;
    } cases[] = {
        {SRCCOPY, MakeColorRef(0xF0, 0x0F, 0x33)},
        {SRCAND, MakeColorRef(0xF0 & 0x3C, 0x0F & 0x3C, 0x33 & 0x3C)},
        {SRCPAINT, MakeColorRef(0xF0 | 0x3C, 0x0F | 0x3C, 0x33 | 0x3C)},
        {SRCINVERT, MakeColorRef(0xF0 ^ 0x3C, 0x0F ^ 0x3C, 0x33 ^ 0x3C)},
        {NOTSRCCOPY, MakeColorRef(0x0F, 0xF0, 0xCC)},
        {MERGEPAINT, MakeColorRef(0x0F | 0x3C, 0xF0 | 0x3C, 0xCC | 0x3C)},
        {BLACKNESS, MakeColorRef(0, 0, 0)},
        {WHITENESS, MakeColorRef(255, 255, 255)},
    };
    // Source F0,0F,33 over destination 3C in each channel: NOTSRCCOPY inverts the source, and
    // MERGEPAINT ORs the inverted source with the destination.
    for (const auto& c : cases) {
        Canvas source(2, 2, MakeColorRef(0xF0, 0x0F, 0x33));
        Canvas destination(2, 2, MakeColorRef(0x3C, 0x3C, 0x3C));
        ASSERT_TRUE(BitBlt(destination.dc, 0, 0, 2, 2, source.dc, 0, 0, c.operation));
        EXPECT_EQ(GetPixel(destination.dc, 1, 1), c.expected) << std::hex << c.operation;
    }
}

// The front end's keyed copy made of raster operations through a
// monochrome mask: it must draw exactly what TransparentBlt draws.
TEST(Gdi, MaskedCopyThroughMonochromeBitmapMatchesTransparentBlt)
{
    Canvas sprite(3, 3, kRed);
    PaintSprite(sprite);
    // A green pixel gives the sprite a second colour besides the key.
    SetPixel(sprite.dc, 2, 2, kGreen);
    Canvas destination(5, 5, kBlue);
    const int x = 1, y = 2, w = 3, h = 3;

    const GdiHandle maskDC = CreateCompatibleDC(destination.dc);
    const GdiHandle workDC = CreateCompatibleDC(destination.dc);
    const GdiHandle mask = CreateBitmap(w, h, 1, 1);
    const GdiHandle work = CreateCompatibleBitmap(destination.dc, w, h);
    SelectObject(maskDC, mask);
    SelectObject(workDC, work);
    // With the background colour set to the key, copying the colour sprite into the monochrome
    // mask makes key pixels white and all others black; the old background colour is put back
    // next.
    const ColorRef oldBackground = SetBkColor(sprite.dc, kKey);
    BitBlt(maskDC, 0, 0, w, h, sprite.dc, 0, 0, SRCCOPY);
    SetBkColor(sprite.dc, oldBackground);
    BitBlt(workDC, 0, 0, w, h, maskDC, 0, 0, SRCCOPY);
    // MERGEPAINT ORs the inverted mask into the destination: under key pixels it ORs black and
    // keeps the destination, under sprite pixels it ORs white and whitens it.
    BitBlt(destination.dc, x, y, w, h, workDC, 0, 0, MERGEPAINT);
    // The mask is inverted in place, so sprite pixels are now white and key pixels black.
    BitBlt(maskDC, 0, 0, w, h, maskDC, 0, 0, NOTSRCCOPY);
    BitBlt(workDC, 0, 0, w, h, sprite.dc, 0, 0, SRCCOPY);
    // The work copy of the sprite gets its key pixels turned white, with sprite pixels kept.
    BitBlt(workDC, 0, 0, w, h, maskDC, 0, 0, MERGEPAINT);
    // SRCAND keeps the destination under the white key pixels and puts the sprite over the
    // whitened area.
    BitBlt(destination.dc, x, y, w, h, workDC, 0, 0, SRCAND);
    DeleteDC(maskDC);
    DeleteDC(workDC);
    DeleteObject(mask);
    DeleteObject(work);

    // The reference is drawn with TransparentBlt on a fresh canvas with the same start.
    Canvas expected(5, 5, kBlue);
    TransparentBlt(expected.dc, x, y, w, h, sprite.dc, 0, 0, w, h, kKey);
    for (int py = 0; py < 5; ++py)
        for (int px = 0; px < 5; ++px)
            EXPECT_EQ(GetPixel(destination.dc, px, py), GetPixel(expected.dc, px, py)) << px << ", " << py;
}

TEST(Gdi, PolygonRegionFillsLeftAndTopEdgesOnly)
{
    Canvas canvas(6, 6, 0);
    const GdiPoint square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
    const GdiHandle region = CreatePolygonRgn(square, PolygonFillMode::Winding);
    const GdiHandle brush = CreateSolidBrush(kGreen);
    // Corners at 1 and 4 fill x and y from 1 to 3: the right and bottom edges are left out.
    ASSERT_TRUE(FillRgn(canvas.dc, region, brush));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(GetPixel(canvas.dc, x, y), (x >= 1 && x < 4 && y >= 1 && y < 4) ? kGreen : 0u) << x << ", " << y;
    DeleteObject(region);
    DeleteObject(brush);

    const GdiPoint line[] = {{0, 0}, {5, 5}};
    // Two points enclose no area, so no region is made.
    EXPECT_EQ(CreatePolygonRgn(line, PolygonFillMode::Winding), 0);
}

TEST(Gdi, SelfCrossingOutlineFillsEveryLoopByWinding)
{
    // A star drawn in one stroke: its centre is wound twice.
    const GdiPoint star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    // Winding fills every point wound a nonzero number of times, the centre included; Alternate
    // fills only points crossed an odd number of times, so the centre stays black.
    for (const auto mode : {PolygonFillMode::Winding, PolygonFillMode::Alternate}) {
        Canvas canvas(21, 21, 0);
        const GdiHandle region = CreatePolygonRgn(star, mode);
        const GdiHandle brush = CreateSolidBrush(kRed);
        FillRgn(canvas.dc, region, brush);
        EXPECT_EQ(GetPixel(canvas.dc, 10, 10), mode == PolygonFillMode::Winding ? kRed : 0u);
        EXPECT_EQ(GetPixel(canvas.dc, 10, 3), kRed);  // a point of the star
        DeleteObject(region);
        DeleteObject(brush);
    }
}

TEST(Gdi, ContextWithoutBitmapReadsInvalidAndMissingFileLoadsNothing)
{
    const GdiHandle dc = CreateCompatibleDC(0);
    // A context with no bitmap selected has no pixels to read.
    EXPECT_EQ(GetPixel(dc, 0, 0), kInvalidColor);
    EXPECT_EQ(LoadImage("/nonexistent/tw/tool.bmp"), 0);
    DeleteDC(dc);
}

TEST(Gdi, LoadedBitmapHasItsSizeAndPixels)
{
    bmpfixtures::TempFolder folder("gdi_load");
    const std::string path = folder.Write("pic.bmp", bmpfixtures::Bmp24(2, 1, {0x00FF00FF, 0x00C8C8C8}));
    // The live object count from before loading is compared at the end, to show the bitmap and the
    // context were both freed.
    const std::size_t before = LiveGdiObjectCount();
    const GdiHandle bitmap = LoadImage(path);
    ASSERT_NE(bitmap, 0);
    BitmapInfo info;
    ASSERT_TRUE(GetObject(bitmap, info));
    EXPECT_EQ(info.width, 2);
    EXPECT_EQ(info.height, 1);
    const GdiHandle dc = CreateCompatibleDC(0);
    SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), MakeColorRef(255, 0, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), kKey);
    // Column 2 is past the 2-pixel width, so it reads as invalid.
    EXPECT_EQ(GetPixel(dc, 2, 0), kInvalidColor);
    DeleteObject(bitmap);
    // The context keeps the pixels of a bitmap deleted while selected.
    EXPECT_EQ(GetPixel(dc, 0, 0), MakeColorRef(255, 0, 255));
    DeleteDC(dc);
    EXPECT_EQ(LiveGdiObjectCount(), before);
}

TEST(Gdi, DrawingOnTheWindowContextPresentsIt)
{
    testwindow::RecordingWindow window;
    const GdiHandle screen = GetWindowDC(&window);
    // Asking twice gives the same handle for the window.
    EXPECT_EQ(GetWindowDC(&window), screen);
    Canvas back(800, 600, kBlue);
    SetPixel(back.dc, 799, 599, kRed);
    // Blitting to the window context presents a frame at once; FramePixel gives colours as
    // 0x00RRGGBB.
    ASSERT_TRUE(BitBlt(screen, 0, 0, 800, 600, back.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(window.m_nFramesPresented, 1);
    EXPECT_EQ(window.FramePixel(0, 0), 0x000000FFu);
    EXPECT_EQ(window.FramePixel(799, 599), 0x00FF0000u);
    // The window context cannot be deleted by the caller: DeleteDC refuses it.
    EXPECT_FALSE(DeleteDC(screen));
}

TEST(Gdi, DisplaySettingsAreTestedSetAndRestoredWithoutTouchingTheDisplay)
{
    ResetDisplayForTests();
    // With 32 bits refused, a CDS_TEST of the 32-bit mode fails with a negative code while 16 bits
    // passes.
    SetRefusedDisplayDepths({32});
    const DisplayMode deep{800, 600, 32};
    const DisplayMode shallow{800, 600, 16};
    EXPECT_LT(ChangeDisplaySettings(&deep, CDS_TEST), 0);
    EXPECT_EQ(ChangeDisplaySettings(&shallow, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
    EXPECT_FALSE(GetGameDisplayMode()) << "a test sets nothing";
    // CDS_FULLSCREEN sets the game mode; a null mode with the same flag restores it, leaving no
    // game mode.
    EXPECT_EQ(ChangeDisplaySettings(&shallow, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(GetGameDisplayMode(), shallow);
    ChangeDisplaySettings(nullptr, CDS_FULLSCREEN);
    EXPECT_FALSE(GetGameDisplayMode());
    // Reset again so the refused depths do not reach later tests.
    ResetDisplayForTests();
}

}  // namespace

/*
 * Drives the emulated DirectDraw 7 layer through a recording window. It covers display modes and
 * cooperative levels, surface pixel formats, keyed and clipped blits, presenting the primary, lost
 * and restored surfaces, pictures loaded from files, GDI contexts on surfaces and injected faults.
 * The fixture clears the display state and the fault table before and after each test, so a mode
 * or fault set in one test does not reach the next. The window records how many frames were
 * presented, which pixel buffer it was handed and which rectangles changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/BmpFixtures.h"
#include "platform/graphics/DirectDraw.h"
#include "platform/graphics/Display.h"
#include "platform/RecordingWindow.h"

using namespace platform;

namespace {

class DirectDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the device is made, because a leftover Create fault would make
        // DirectDrawCreate itself fail, as the last test shows.
        ResetDisplayForTests();
        ClearDirectDrawFaults();
        m_ddraw = DirectX7().DirectDrawCreate("");
        ASSERT_TRUE(m_ddraw);
    }
    void TearDown() override
    {
        // Cleared again afterwards so the game mode and faults a test set do not reach tests of
        // other suites that lack this fixture.
        ResetDisplayForTests();
        ClearDirectDrawFaults();
    }

    std::shared_ptr<DirectDrawSurface7> Offscreen(int width, int height)
    {
        // Only caps, width and height are marked as given; a size of zero gets no surface, as the
        // fault test checks.
        DDSurfaceDesc2 desc;
        desc.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.caps = DDSCAPS_OFFSCREENPLAIN;
        desc.width = width;
        desc.height = height;
        return m_ddraw->CreateSurface(desc);
    }

    void EnterFullScreen(int depth)
    {
        // The mode is set first, then exclusive full-screen use of the recording window; tests
        // check both the game display mode and the window's full-screen flag after these two
        // calls.
        ASSERT_EQ(m_ddraw->SetDisplayMode(800, 600, depth, 0, 0), DDResult::Ok);
        ASSERT_EQ(m_ddraw->SetCooperativeLevel(&m_window, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE),
                  DDResult::Ok);
    }

    testwindow::RecordingWindow m_window;
    std::shared_ptr<DirectDraw7> m_ddraw;
};

TEST_F(DirectDrawTest, FullScreenIsRecordedAndGivenBack)
{
    EnterFullScreen(16);
    EXPECT_TRUE(m_window.m_bFullScreen);
    EXPECT_EQ(GetGameDisplayMode(), (DisplayMode{800, 600, 16}));
    // Giving full screen back takes both calls, restoring the mode and dropping to the normal
    // level; after them no game mode is left.
    ASSERT_EQ(m_ddraw->RestoreDisplayMode(), DDResult::Ok);
    ASSERT_EQ(m_ddraw->SetCooperativeLevel(&m_window, DDSCL_NORMAL), DDResult::Ok);
    EXPECT_FALSE(m_window.m_bFullScreen);
    EXPECT_FALSE(GetGameDisplayMode());
}

TEST_F(DirectDrawTest, SurfacesTakeTheFormatOfTheMode)
{
    // At 32 bits the chosen 16-bit layout makes no difference; at 16 bits it decides between the
    // 5-6-5 and the 5-5-5 masks.
    const struct {
        int depth;
        PixelFormat sixteenBits;
        DDPixelFormat expected;
    } cases[] = {
        {32, PixelFormat::Rgb565, {DDPF_RGB, 32, 0xFF0000, 0xFF00, 0xFF}},
        {16, PixelFormat::Rgb565, {DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F}},
        {16, PixelFormat::Rgb555, {DDPF_RGB, 16, 0x7C00, 0x03E0, 0x001F}},
    };
    for (const auto& c : cases) {
        // The 16-bit layout is chosen before the mode is set and the surface is created.
        SetSixteenBitPixelFormat(c.sixteenBits);
        ASSERT_EQ(m_ddraw->SetDisplayMode(800, 600, c.depth, 0, 0), DDResult::Ok);
        DDPixelFormat format;
        ASSERT_EQ(Offscreen(800, 600)->GetPixelFormat(format), DDResult::Ok);
        EXPECT_EQ(format.rgbBitCount, c.expected.rgbBitCount);
        EXPECT_EQ(format.redMask, c.expected.redMask);
        EXPECT_EQ(format.greenMask, c.expected.greenMask);
        EXPECT_EQ(format.blueMask, c.expected.blueMask);
    }
}

TEST_F(DirectDrawTest, KeyedBltClipsToTheDestinationAndPresentsThePrimary)
{
    EnterFullScreen(32);
    DDSurfaceDesc2 primaryDesc;
    primaryDesc.flags = DDSD_CAPS;
    primaryDesc.caps = DDSCAPS_PRIMARYSURFACE;
    const auto primary = m_ddraw->CreateSurface(primaryDesc);
    const auto back = Offscreen(800, 600);
    const auto sprite = Offscreen(4, 2);
    ASSERT_TRUE(primary && back && sprite);
    sprite->Pixels().Fill(0x00FF0000);
    // The top-right pixel of the sprite, at 3,0, gets the value given as the colour key next.
    sprite->Pixels().SetPixelAt(3, 0, 13158600);
    ASSERT_EQ(sprite->SetColorKey(DDCKEY_SRCBLT, {13158600, 13158600}), DDResult::Ok);

    // Half past the right edge: only the left half lands.
    EXPECT_EQ(back->Blt({798, 0, 802, 2}, sprite, {0, 0, 4, 2}, DDBLT_KEYSRC | DDBLT_WAIT), DDResult::Ok);
    // The destination 798..802 is clipped to 798..800, so sprite columns 0 and 1 land at 798 and
    // 799 in both rows, and columns 2 and 3 are dropped, not squeezed in.
    EXPECT_EQ(back->Pixels().PixelAt(798, 0), 0x00FF0000u);
    EXPECT_EQ(back->Pixels().PixelAt(799, 1), 0x00FF0000u);
    // BltFast at 10,10 puts the key pixel 3,0 at 13,10, which stays black, while 13,11 below it
    // becomes red.
    EXPECT_EQ(back->BltFast(10, 10, sprite, {0, 0, 4, 2}, DDBLTFAST_SRCCOLORKEY), DDResult::Ok);
    EXPECT_EQ(back->Pixels().PixelAt(13, 10), 0u) << "the key pixel is left out";
    EXPECT_EQ(back->Pixels().PixelAt(13, 11), 0x00FF0000u);
    // A zero-wide destination, with left and right both 5, is refused with InvalidRect instead of
    // succeeding with nothing drawn.
    EXPECT_EQ(back->Blt({5, 5, 5, 7}, sprite, {0, 0, 0, 2}, DDBLT_KEYSRC), DDResult::InvalidRect);
    // The source is not clipped: a rectangle reaching past the sprite, on
    // any side, draws nothing.
    for (const DDRect& past : {DDRect{1, 0, 5, 2}, DDRect{-1, 0, 3, 2}, DDRect{0, 1, 4, 3}, DDRect{0, -1, 4, 1}}) {
        EXPECT_EQ(back->Blt({20, 20, 24, 22}, sprite, past, DDBLT_WAIT), DDResult::InvalidRect)
            << past.left << " " << past.top;
        // The refused blit wrote no pixel, even where the source rectangle still covered part of
        // the sprite.
        EXPECT_EQ(back->Pixels().PixelAt(21, 21), 0u);
    }

    // Drawing on the back surface has sent no frame yet; the frame goes out when the primary is
    // blitted.
    EXPECT_EQ(m_window.m_nFramesPresented, 0);
    ASSERT_EQ(primary->Blt({0, 0, 800, 600}, back, {0, 0, 800, 600}, DDBLT_WAIT), DDResult::Ok);
    EXPECT_EQ(m_window.m_nFramesPresented, 1);
    // The presented frame is built from the back surface, so the keyed BltFast result at 13,11
    // shows in it.
    EXPECT_EQ(m_window.FramePixel(13, 11), 0x00FF0000u);
}

// The flip copies nothing: the window is given the back surface itself, and
// after the first flip only the parts drawn on since the one before.
TEST_F(DirectDrawTest, FlipShowsTheBackSurfaceItselfAndOnlyWhatWasDrawn)
{
    EnterFullScreen(32);
    DDSurfaceDesc2 primaryDesc;
    primaryDesc.flags = DDSD_CAPS;
    primaryDesc.caps = DDSCAPS_PRIMARYSURFACE;
    const auto primary = m_ddraw->CreateSurface(primaryDesc);
    const auto back = Offscreen(800, 600);
    const auto sprite = Offscreen(4, 2);
    ASSERT_TRUE(primary && back && sprite);
    sprite->Pixels().Fill(0x00FF0000);
    const DDRect field{0, 0, 800, 600};
    // Each flip blits the whole back surface to the primary; ASSERT inside the lambda ends only
    // the lambda, not the test.
    const auto flip = [&] { ASSERT_EQ(primary->Blt(field, back, field, DDBLT_WAIT), DDResult::Ok); };

    flip();
    ASSERT_EQ(m_window.m_nFramesPresented, 1);
    // The window is handed the back surface's own pixel buffer, compared by address; as_const
    // reads Pixels through a const surface.
    EXPECT_EQ(m_window.m_shown.get(), &std::as_const(*back).Pixels());
    // The first flip counts the whole 800 by 600 surface as changed.
    EXPECT_EQ(m_window.m_lastChanged, (std::vector<SurfaceRect>{{0, 0, 800, 600}}));

    flip();
    EXPECT_EQ(m_window.m_nFramesPresented, 1) << "nothing drawn, nothing presented";

    // The sprite at 798,10 is clipped to two columns, giving 798..800 by 10..12, and the one at
    // 20,30 gives 20..24 by 30..32; being apart, they stay two rectangles in drawing order.
    ASSERT_EQ(back->BltFast(798, 10, sprite, {0, 0, 4, 2}, 0), DDResult::Ok);
    ASSERT_EQ(back->BltFast(20, 30, sprite, {0, 0, 4, 2}, 0), DDResult::Ok);
    flip();
    ASSERT_EQ(m_window.m_nFramesPresented, 2);
    EXPECT_TRUE(m_window.m_bSameSurface);
    EXPECT_EQ(m_window.m_lastChanged, (std::vector<SurfaceRect>{{798, 10, 800, 12}, {20, 30, 24, 32}}));
    EXPECT_EQ(m_window.FramePixel(799, 11), 0x00FF0000u);

    // Drawing on the primary itself gives it pixels of its own: the back
    // surface is left as it was, and the whole primary is presented.
    ASSERT_EQ(primary->BltFast(0, 0, sprite, {0, 0, 4, 2}, 0), DDResult::Ok);
    // Drawing on the primary presents at once, with no flip: the count goes from 2 to 3.
    EXPECT_EQ(m_window.m_nFramesPresented, 3);
    EXPECT_NE(m_window.m_shown.get(), &std::as_const(*back).Pixels());
    EXPECT_EQ(m_window.FramePixel(0, 0), 0x00FF0000u);
    // The back surface at 0,0 is still black, so the primary's pixels are separate from it.
    EXPECT_EQ(back->Pixels().PixelAt(0, 0), 0u);

    // A surface restored after it was lost is new all over.
    m_ddraw->LoseAllSurfaces();
    // Both surfaces are restored before the flip, since a lost surface refuses blits.
    ASSERT_EQ(back->Restore(), DDResult::Ok);
    ASSERT_EQ(primary->Restore(), DDResult::Ok);
    flip();
    EXPECT_EQ(m_window.m_shown.get(), &std::as_const(*back).Pixels());
    // After restoring, the whole surface counts as changed again, and the sprite once at 20,30 is
    // gone because restoring clears the pixels.
    EXPECT_EQ(m_window.m_lastChanged, (std::vector<SurfaceRect>{{0, 0, 800, 600}}));
    EXPECT_EQ(m_window.FramePixel(20, 30), 0u);
}

TEST_F(DirectDrawTest, CollectedFrameIsDrawnAndPresentedWhereItDiffers)
{
    EnterFullScreen(32);
    DDSurfaceDesc2 primaryDesc;
    primaryDesc.flags = DDSD_CAPS;
    primaryDesc.caps = DDSCAPS_PRIMARYSURFACE;
    const auto primary = m_ddraw->CreateSurface(primaryDesc);
    const auto back = Offscreen(800, 600);
    const auto backdrop = Offscreen(800, 600);
    const auto sprite = Offscreen(4, 2);
    ASSERT_TRUE(primary && back && backdrop && sprite);
    backdrop->Pixels().Fill(0x00000080);
    sprite->Pixels().Fill(0x00FF0000);
    sprite->Pixels().SetPixelAt(0, 0, 13158600);
    ASSERT_EQ(sprite->SetColorKey(DDCKEY_SRCBLT, {13158600, 13158600}), DDResult::Ok);
    const DDRect field{0, 0, 800, 600};
    // One frame: collect the backdrop and the keyed sprite at spriteX,100, draw what was
    // collected, then flip to the primary.
    const auto frame = [&](int spriteX) {
        back->CollectBlits();
        ASSERT_EQ(back->BltFast(0, 0, backdrop, field, 0), DDResult::Ok);
        ASSERT_EQ(back->BltFast(spriteX, 100, sprite, {0, 0, 4, 2}, DDBLTFAST_SRCCOLORKEY), DDResult::Ok);
        back->DrawCollectedBlits();
        ASSERT_EQ(primary->Blt(field, back, field, DDBLT_WAIT), DDResult::Ok);
    };

    frame(10);
    EXPECT_EQ(m_window.m_nFramesPresented, 1);
    EXPECT_EQ(m_window.FramePixel(11, 100), 0x00FF0000u);
    // The same two blits leave the back surface as it was, so no rectangle changes.
    frame(10);
    EXPECT_EQ(m_window.m_nFramesPresented, 1) << "the same frame again presents nothing";

    frame(300);
    ASSERT_EQ(m_window.m_nFramesPresented, 2);
    // Sorted by left edge so the check does not rest on the order of the changed list.
    std::vector<SurfaceRect> changed = m_window.m_lastChanged;
    std::sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) { return a.left < b.left; });
    // Only the old sprite spot at 10..14 and the new one at 300..304 changed; the full-field
    // backdrop blit drew what was already there elsewhere.
    EXPECT_EQ(changed, (std::vector<SurfaceRect>{{10, 100, 14, 102}, {300, 100, 304, 102}}));
    EXPECT_EQ(m_window.FramePixel(11, 100), 0x00000080u);
    // The sprite's key pixel is its top-left one, so at 300,100 the backdrop shows through.
    EXPECT_EQ(m_window.FramePixel(300, 100), 0x00000080u) << "the key pixel";
    EXPECT_EQ(m_window.FramePixel(301, 100), 0x00FF0000u);

    // A device context taken on the back surface in the middle of a frame
    // sees what the frame drew so far; the rest of the frame follows it.
    back->CollectBlits();
    ASSERT_EQ(back->BltFast(0, 0, backdrop, field, 0), DDResult::Ok);
    ASSERT_EQ(back->BltFast(500, 100, sprite, {0, 0, 4, 2}, DDBLTFAST_SRCCOLORKEY), DDResult::Ok);
    GdiHandle dc = 0;
    // GetDC in the middle of collecting draws the blits collected so far: the context sees the new
    // sprite at 501,100 and the old spot at 301,100 already covered by the backdrop.
    ASSERT_EQ(back->GetDC(dc), DDResult::Ok);
    EXPECT_EQ(GetPixel(dc, 501, 100), MakeColorRef(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 301, 100), MakeColorRef(0, 0, 128));
    ASSERT_EQ(back->ReleaseDC(dc), DDResult::Ok);
    // This backdrop blit after ReleaseDC covers the sprite at 500, so the presented frame shows
    // the backdrop there.
    ASSERT_EQ(back->BltFast(0, 0, backdrop, {0, 0, 800, 600}, 0), DDResult::Ok);
    back->DrawCollectedBlits();
    ASSERT_EQ(primary->Blt(field, back, field, DDBLT_WAIT), DDResult::Ok);
    EXPECT_EQ(m_window.FramePixel(501, 100), 0x00000080u);
    // After a context was taken in the frame, the whole field is reported changed, not just the
    // sprite spots.
    EXPECT_EQ(m_window.m_lastChanged, (std::vector<SurfaceRect>{{0, 0, 800, 600}}));
}

TEST_F(DirectDrawTest, LostSurfaceRefusesBlitsUntilRestored)
{
    const auto back = Offscreen(8, 8);
    const auto picture = Offscreen(2, 2);
    picture->Pixels().Fill(0x00123456);
    // MakeLost marks the picture lost, and IsLost then answers SurfaceLost.
    picture->MakeLost();
    EXPECT_EQ(picture->IsLost(), DDResult::SurfaceLost);
    // A lost source refuses the blit with SurfaceLost.
    EXPECT_EQ(back->Blt({0, 0, 2, 2}, picture, {0, 0, 2, 2}, DDBLT_WAIT), DDResult::SurfaceLost);
    EXPECT_EQ(picture->Restore(), DDResult::Ok);
    EXPECT_EQ(picture->IsLost(), DDResult::Ok);
    EXPECT_EQ(picture->Pixels().PixelAt(0, 0), 0u) << "a restored surface has lost its picture";
    EXPECT_EQ(back->Blt({0, 0, 2, 2}, picture, {0, 0, 2, 2}, DDBLT_WAIT), DDResult::Ok);

    // LoseAllSurfaces marks both surfaces lost, the destination too.
    m_ddraw->LoseAllSurfaces();
    EXPECT_EQ(back->IsLost(), DDResult::SurfaceLost);
    EXPECT_EQ(picture->IsLost(), DDResult::SurfaceLost);
}

TEST_F(DirectDrawTest, PictureFromFileIsConvertedToTheDisplayFormatOnce)
{
    bmpfixtures::TempFolder folder("ddraw_picture");
    // A 2 by 1 24-bit bitmap holding a grey pixel and a red one.
    const std::string path = folder.Write("pic.bmp", bmpfixtures::Bmp24(2, 1, {0x00C8C8C8, 0x00FF0000}));
    // At 16 bits the file's pixels are converted once, when loaded, into the surface's 16-bit
    // format.
    ASSERT_EQ(m_ddraw->SetDisplayMode(800, 600, 16, 0, 0), DDResult::Ok);
    DDSurfaceDesc2 desc;
    // desc is filled with the picture's size.
    const auto picture = m_ddraw->CreateSurfaceFromFile(path, desc);
    ASSERT_TRUE(picture);
    EXPECT_EQ(desc.width, 2);
    EXPECT_EQ(desc.height, 1);
    EXPECT_EQ(picture->Pixels().PixelAt(0, 0), 52825u);
    // Full red becomes 0xF800, the whole red field of the 5-6-5 layout.
    EXPECT_EQ(picture->Pixels().PixelAt(1, 0), 0xF800u);
    // A path with no file gives no surface.
    EXPECT_FALSE(m_ddraw->CreateSurfaceFromFile(folder.Path() + "/none.bmp", desc));
}

TEST_F(DirectDrawTest, GdiBitmapCopiedThroughTheSurfaceContext)
{
    ASSERT_EQ(m_ddraw->SetDisplayMode(800, 600, 16, 0, 0), DDResult::Ok);
    const auto picture = Offscreen(2, 2);
    const GdiHandle memory = CreateCompatibleDC(0);
    const GdiHandle bitmap = CreateCompatibleBitmap(0, 2, 2);
    SelectObject(memory, bitmap);
    SetPixel(memory, 1, 1, MakeColorRef(200, 200, 200));
    GdiHandle surfaceDC = 0;
    // The surface's context is taken with GetDC and written with BitBlt; the surface's own pixels
    // are read only after ReleaseDC.
    ASSERT_EQ(picture->GetDC(surfaceDC), DDResult::Ok);
    EXPECT_TRUE(BitBlt(surfaceDC, 0, 0, 2, 2, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(picture->ReleaseDC(surfaceDC), DDResult::Ok);
    // The grey pixel ends up in the surface's 16-bit format, the same value the picture loaded
    // from a file got.
    EXPECT_EQ(picture->Pixels().PixelAt(1, 1), 52825u);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST_F(DirectDrawTest, FaultsFailTheChosenStepAtTheChosenDepth)
{
    // Each fault names a step and the depth at which it fails: offscreen surfaces fail at 32 bits,
    // and the display-mode fault at 24 bits leaves 32 and 16 alone.
    SetDirectDrawFaults({{DirectDrawStep::OffscreenSurface, 32}, {DirectDrawStep::DisplayMode, 24}});
    ASSERT_EQ(m_ddraw->SetDisplayMode(800, 600, 32, 0, 0), DDResult::Ok);
    EXPECT_FALSE(Offscreen(800, 600));
    ASSERT_EQ(m_ddraw->SetDisplayMode(800, 600, 16, 0, 0), DDResult::Ok);
    EXPECT_TRUE(Offscreen(800, 600));
    EXPECT_FALSE(Offscreen(0, 0)) << "a surface needs a size";
    // Replacing the faults with a Create fault makes creating a new device fail.
    SetDirectDrawFaults({{DirectDrawStep::Create, 0}});
    EXPECT_FALSE(DirectX7().DirectDrawCreate(""));
}

}  // namespace

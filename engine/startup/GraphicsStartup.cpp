/*
 * Sets up the display for drawing and leaves the result in GlobalVariables: the surfaces,
 * g_bUseDirectX, g_bFullScreen and g_nTransparentColor. It first tries DirectDraw in full screen,
 * and when that fails it uses window mode through the display settings. InitializeDirectX tries
 * the DirectDraw sequence at falling colour depths and falls back to InitializeWindowMode, which
 * ends the program when neither 32 nor 16 bits can be set. Reading the back surface's pixel format
 * stores a divisor and a multiplier per channel. ConvertColorToSurfacePixel uses them to turn an
 * RGB colour into the surface's pixel value, so the scales must be read before any colour is
 * converted. ReleaseDirectX and RestoreDisplaySettings undo the modes.
 */
#include "engine/startup/GraphicsStartup.h"

#include <optional>
#include <string>

#include "engine/globals/Field.h"
#include "engine/globals/GlobalVariables.h"
#include "platform/forms/Dialogs.h"
#include "platform/graphics/DirectDraw.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/Gdi.h"
#include "platform/ProgramExit.h"
#include "platform/Trace.h"
#include "platform/forms/Window.h"

namespace GlobalVariables {

std::shared_ptr<platform::DirectX7> CreateDirectX7() { return std::make_shared<platform::DirectX7>(); }

namespace {

// The sprite grey, as an RGB colour before any conversion to a surface pixel.
constexpr std::int32_t kSpriteKeyColor = static_cast<std::int32_t>(platform::MakeColorRef(200, 200, 200));
constexpr int kGraphicsFailureExitCode = 1;

void ShowMessage(const std::string& text)
{
    platform::GetDialogs().MessageBox(text, g_strAppTitle, platform::MessageBoxButtons::Ok);
}

// One run of the DirectDraw sequence at a depth (0: the mode is left as it
// is): display mode, cooperative level, primary and back surface, channel
// scales and colour key. False at the first step that fails.
bool TryDirectDrawAt(platform::GameWindow* hWnd, int depth)
{
    using namespace platform;
    // Depth 0 leaves the current mode, but the cooperative level is still set.
    if (depth != 0 && g_ptrDirectDraw->SetDisplayMode(kFieldWidth, kFieldHeight, depth, 0, 0) != DDResult::Ok)
        return false;
    if (g_ptrDirectDraw->SetCooperativeLevel(hWnd, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE) !=
        DDResult::Ok)
        return false;

    g_ddsdSurfaceDesc = std::make_shared<DDSurfaceDesc2>();
    g_ddsdSurfaceDesc->flags = DDSD_CAPS;
    g_ddsdSurfaceDesc->caps = DDSCAPS_PRIMARYSURFACE;
    g_ptrPrimarySurface = g_ptrDirectDraw->CreateSurface(*g_ddsdSurfaceDesc);
    if (!g_ptrPrimarySurface)
        return false;

    g_ddsdSurfaceDesc->flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    g_ddsdSurfaceDesc->width = kFieldWidth;
    g_ddsdSurfaceDesc->height = kFieldHeight;
    g_ddsdSurfaceDesc->caps = DDSCAPS_OFFSCREENPLAIN;
    g_ptrBackSurface = g_ptrDirectDraw->CreateSurface(*g_ddsdSurfaceDesc);
    // The channel scales come from the back surface, and the colour key below is converted with
    // them, so this read must come first.
    if (!g_ptrBackSurface || !ReadSurfacePixelFormat(g_ptrBackSurface))
        return false;

    g_nTransparentColor = ConvertColorToSurfacePixel(kSpriteKeyColor);
    return true;
}

// Takes the window back from full screen before window mode starts, so that
// a failed try does not leave it scaled over the whole screen.
void LeaveFullScreen(platform::GameWindow* hWnd)
{
    if (!g_ptrDirectDraw)
        return;
    g_ptrDirectDraw->RestoreDisplayMode();
    g_ptrDirectDraw->SetCooperativeLevel(hWnd, platform::DDSCL_NORMAL);
}

void FallBackToWindowMode(platform::GameWindow* hWnd)
{
    ShowMessage(std::string("Warning: Could not initialize DirectX. Trying to initialize in normal window mode. "
                            "Contact ") +
                kContactMailAddress + " if it does not work properly.");
    g_bUseDirectX = false;
    g_bFullScreen = false;
    // A failed DirectDraw try may have set a display mode and the exclusive level; both are undone
    // before window mode sets its own.
    LeaveFullScreen(hWnd);
    InitializeWindowMode(hWnd);
}

// The colour of the top left pixel of the tool bar picture, or the sprite
// grey when the picture cannot be read (no sprite pixel would match the
// invalid colour, so every sprite would be drawn as a block).
std::int32_t ReadWindowModeColorKey(platform::GameWindow* hWnd)
{
    using namespace platform;
    const std::string path = g_strAppPath + "\\info\\tools\\tool.bmp";
    const GdiHandle bitmap = LoadImage(path);
    if (bitmap == 0) {
        Report(path, "cannot be loaded; the colour key is grey (200, 200, 200)");
        return kSpriteKeyColor;
    }
    const GdiHandle memoryDC = CreateCompatibleDC(GetWindowDC(hWnd));
    SelectObject(memoryDC, bitmap);
    // The key stays the colour GetPixel gives; unlike the DirectDraw key, it is not converted to a
    // surface pixel.
    const ColorRef key = GetPixel(memoryDC, 0, 0);
    DeleteDC(memoryDC);
    DeleteObject(bitmap);
    return static_cast<std::int32_t>(key);
}

std::int32_t ScaledChannel(std::int32_t value, std::int32_t divisor, std::int32_t multiplier)
{
    // Unsigned multiplication keeps a large channel shift from signed overflow.
    if (divisor <= 0)
        return 0;  // no scales read yet: the channel adds nothing
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value / divisor) *
                                     static_cast<std::uint32_t>(multiplier));
}

}  // namespace

void InitializeDirectX(platform::GameWindow* hWnd)
{
    // No DirectX object, or no DirectDraw from it, goes straight to window mode.
    g_ptrDirectDraw = g_ptrDirectX ? g_ptrDirectX->DirectDrawCreate("") : nullptr;
    if (!g_ptrDirectDraw) {
        FallBackToWindowMode(hWnd);
        return;
    }
    // Each depth from g_nColorDepth down in steps of 16 gets the whole
    // sequence; a depth below 16 runs it once without setting a mode.
    const int firstDepth = g_nColorDepth;
    // For example, g_nColorDepth 32 tries 32 and then 16; 24 tries only 24, since 8 is below 16;
    // anything under 16 tries depth 0 once.
    for (int depth = firstDepth >= 16 ? firstDepth : 0;; depth -= 16) {
        if (TryDirectDrawAt(hWnd, depth))
            return;
        // The surfaces of a failed try are dropped before the next depth or the fallback.
        g_ptrPrimarySurface.reset();
        g_ptrBackSurface.reset();
        if (depth - 16 < 16)
            break;
    }
    FallBackToWindowMode(hWnd);
}

void InitializeWindowMode(platform::GameWindow* hWnd)
{
    using namespace platform;
    std::optional<DisplayMode> chosen;
    for (const int depth : {32, 16}) {
        const DisplayMode mode{kFieldWidth, kFieldHeight, depth};
        // CDS_TEST only asks whether the mode could be set; 32 bits is preferred, then 16.
        if (ChangeDisplaySettings(&mode, CDS_TEST) >= 0) {
            chosen = mode;
            break;
        }
    }
    if (!chosen) {
        ShowMessage(std::string("Could not initialize graphics. E-mail ") + kContactMailAddress + " for help.");
        EndProgramNow(kGraphicsFailureExitCode);
    }
    ChangeDisplaySettings(&*chosen, CDS_FULLSCREEN);
    g_nTransparentColor = ReadWindowModeColorKey(hWnd);
}

bool ReadSurfacePixelFormat(const std::shared_ptr<platform::DirectDrawSurface7>& surface)
{
    platform::DDPixelFormat format;
    if (!surface || surface->GetPixelFormat(format) != platform::DDResult::Ok)
        return false;
    GetChannelScale(static_cast<std::int32_t>(format.redMask), g_nRedDivisor, g_nRedMultiplier);
    GetChannelScale(static_cast<std::int32_t>(format.greenMask), g_nGreenDivisor, g_nGreenMultiplier);
    GetChannelScale(static_cast<std::int32_t>(format.blueMask), g_nBlueDivisor, g_nBlueMultiplier);
    return true;
}

void GetChannelScale(std::int32_t mask, std::int32_t& divisor, std::int32_t& multiplier)
{
    std::uint32_t bitsLeft = static_cast<std::uint32_t>(mask);
    unsigned shift = 0;
    // For example, a mask of 0xF800 gives shift 11 and then bits 5, so divisor 1 << 3 = 8 and
    // multiplier 1 << 11 = 2048; red 200 then packs to 25 * 2048 = 51200.
    while (bitsLeft != 0 && (bitsLeft & 1u) == 0) {
        bitsLeft >>= 1;
        ++shift;
    }
    unsigned bits = 0;
    while ((bitsLeft & 1u) != 0) {
        bitsLeft >>= 1;
        ++bits;
    }
    // A zero mask, or one wider than 8 bits, counts as 8 bits: divisor 1, so the channel is kept
    // whole; a zero mask also leaves shift 0.
    if (bits == 0 || bits > 8)
        bits = 8;
    divisor = static_cast<std::int32_t>(1u << (8 - bits));
    multiplier = static_cast<std::int32_t>(1u << shift);
}

void SplitRgbColor(std::int32_t color, std::int32_t& red, std::int32_t& green, std::int32_t& blue)
{
    const auto value = static_cast<std::uint32_t>(color);
    // Red is the low byte, green the next and blue the third; the top byte is ignored.
    red = static_cast<std::int32_t>(value & 0xFFu);
    green = static_cast<std::int32_t>((value >> 8) & 0xFFu);
    blue = static_cast<std::int32_t>((value >> 16) & 0xFFu);
}

std::int32_t PackPixelColor(std::int32_t red, std::int32_t green, std::int32_t blue)
{
    // When the masks do not overlap, adding the scaled channels equals or-ing them into one pixel.
    const auto sum = static_cast<std::uint32_t>(ScaledChannel(red, g_nRedDivisor, g_nRedMultiplier)) +
                     static_cast<std::uint32_t>(ScaledChannel(green, g_nGreenDivisor, g_nGreenMultiplier)) +
                     static_cast<std::uint32_t>(ScaledChannel(blue, g_nBlueDivisor, g_nBlueMultiplier));
    return static_cast<std::int32_t>(sum);
}

std::int32_t ConvertColorToSurfacePixel(std::int32_t color)
{
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    SplitRgbColor(color, red, green, blue);
    return PackPixelColor(red, green, blue);
}

void ReleaseDirectX()
{
    // After FallBackToWindowMode g_bFullScreen is false, so DirectDraw's mode is not restored here
    // again; LeaveFullScreen has already done it.
    if (g_bFullScreen && g_ptrDirectDraw) {
        g_ptrDirectDraw->RestoreDisplayMode();
        g_ptrDirectDraw->SetCooperativeLevel(g_hGameWindow, platform::DDSCL_NORMAL);
    }
    g_ptrPrimarySurface.reset();
    g_ptrBackSurface.reset();
    g_ptrDirectX.reset();
}

void RestoreDisplaySettings() { platform::ChangeDisplaySettings(nullptr, platform::CDS_FULLSCREEN); }

}  // namespace GlobalVariables

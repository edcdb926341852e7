#pragma once
// The DirectDraw 7 display the game draws on, over software surfaces. Full
// screen never changes the real display: the mode is recorded (Display.h)
// and the game window becomes a scaled borderless full-screen window while
// the cooperative level is exclusive full screen and a mode is set. A blit to
// the primary surface presents it to that window. The flip (a whole
// offscreen surface blitted unkeyed onto a primary of its size and format)
// copies nothing: the primary shows that surface's own pixels from then on,
// and presents only the parts drawn on since the last flip. Offscreen
// surfaces take the display's pixel format when they are made. Test hooks
// make start-up fail at a chosen step and surfaces lost.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/BlitCollector.h"
#include "platform/graphics/ChangedArea.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Surface.h"

namespace platform {

class GameWindow;

enum class DDResult {
    Ok,
    Generic,
    InvalidParams,
    InvalidRect,
    InvalidMode,
    SurfaceLost,
    Unsupported,
};

// Cooperative levels.
inline constexpr std::uint32_t DDSCL_FULLSCREEN = 0x1u;
inline constexpr std::uint32_t DDSCL_ALLOWREBOOT = 0x2u;
inline constexpr std::uint32_t DDSCL_NORMAL = 0x8u;
inline constexpr std::uint32_t DDSCL_EXCLUSIVE = 0x10u;
// Surface description fields and capabilities.
inline constexpr std::uint32_t DDSD_CAPS = 0x1u;
inline constexpr std::uint32_t DDSD_HEIGHT = 0x2u;
inline constexpr std::uint32_t DDSD_WIDTH = 0x4u;
inline constexpr std::uint32_t DDSD_PITCH = 0x8u;
inline constexpr std::uint32_t DDSD_PIXELFORMAT = 0x1000u;
inline constexpr std::uint32_t DDSCAPS_OFFSCREENPLAIN = 0x40u;
inline constexpr std::uint32_t DDSCAPS_PRIMARYSURFACE = 0x200u;
// Blits and colour keys.
inline constexpr std::uint32_t DDBLT_KEYSRC = 0x8000u;
inline constexpr std::uint32_t DDBLT_WAIT = 0x1000000u;
inline constexpr std::uint32_t DDBLTFAST_SRCCOLORKEY = 0x1u;
inline constexpr std::uint32_t DDBLTFAST_WAIT = 0x10u;
inline constexpr std::uint32_t DDCKEY_SRCBLT = 0x8u;
inline constexpr std::uint32_t DDPF_RGB = 0x40u;

struct DDPixelFormat {
    std::uint32_t flags = 0;
    std::uint32_t rgbBitCount = 0;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
};

struct DDSurfaceDesc2 {
    std::uint32_t flags = 0;
    std::uint32_t caps = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pitch = 0;
    DDPixelFormat pixelFormat;
};

// A rectangle whose right and bottom edges are outside it.
struct DDRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The source colour key: pixels from low to high are left out. The game sets
// both to one value; only that value (low) is keyed.
struct DDColorKey {
    std::int32_t low = 0;
    std::int32_t high = 0;
};

class DirectDrawSurface7;

class DirectDraw7 {
public:
    DirectDraw7();
    ~DirectDraw7();
    DirectDraw7(const DirectDraw7&) = delete;
    DirectDraw7& operator=(const DirectDraw7&) = delete;

    // DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE takes the window full screen (once a
    // mode is set); DDSCL_NORMAL gives it back its window.
    DDResult SetCooperativeLevel(GameWindow* window, std::uint32_t flags);
    DDResult SetDisplayMode(int width, int height, int bitsPerPixel, int refreshRate, std::uint32_t flags);
    DDResult RestoreDisplayMode();
    // The current mode: size and pixel format (the desktop's when none is set).
    DDResult GetDisplayMode(DDSurfaceDesc2& desc) const;

    // A primary surface (DDSCAPS_PRIMARYSURFACE, the size of the mode, 800 by
    // 600 on the desktop) or an offscreen plain surface (DDSCAPS_OFFSCREENPLAIN
    // with DDSD_WIDTH and DDSD_HEIGHT, 1 to 8192 on a side); none on failure.
    std::shared_ptr<DirectDrawSurface7> CreateSurface(const DDSurfaceDesc2& desc);
    // An offscreen surface showing a bitmap file in the display's format,
    // decoded once and shared with every other surface made from the file
    // (PictureStore.h) until one of them is written to; desc receives its
    // size. None when the file cannot be loaded or the surface cannot be
    // made.
    std::shared_ptr<DirectDrawSurface7> CreateSurfaceFromFile(std::string_view gamePath, DDSurfaceDesc2& desc);

    // Test hook: every surface made by this object is lost, as when the
    // player switches away from a full-screen game.
    void LoseAllSurfaces();

    struct Device;

private:
    void UpdateWindow();

    std::shared_ptr<Device> m_device;
    std::vector<std::weak_ptr<DirectDrawSurface7>> m_surfaces;
};

class DirectDrawSurface7 {
public:
    enum class Kind { Primary, OffscreenPlain };

    // A black surface of its own.
    DirectDrawSurface7(Kind kind, int width, int height, PixelFormat format,
                       std::shared_ptr<DirectDraw7::Device> device);
    // An offscreen surface showing a shared picture.
    DirectDrawSurface7(std::shared_ptr<const Surface> picture, std::shared_ptr<DirectDraw7::Device> device);

    // Copies sourceRect of source into destRect, which must have the same size
    // (no stretching). The destination is clipped to this surface.
    // DDBLT_KEYSRC leaves out the source's colour key. SurfaceLost when either
    // surface is lost; InvalidRect, drawing nothing, for a rectangle whose
    // right or bottom is not beyond its left or top and for a source
    // rectangle that reaches past the source surface. A blit to the primary
    // surface presents it.
    DDResult Blt(const DDRect& destRect, const std::shared_ptr<DirectDrawSurface7>& source, const DDRect& sourceRect,
                 std::uint32_t flags);
    // The same at a point, with DDBLTFAST_SRCCOLORKEY for the key.
    DDResult BltFast(int x, int y, const std::shared_ptr<DirectDrawSurface7>& source, const DDRect& sourceRect,
                     std::uint32_t flags);

    // A frame drawn on an offscreen surface: from CollectBlits on, blits onto
    // it are checked and answered as always but collected, not drawn;
    // DrawCollectedBlits draws them where the frame differs from the last
    // one collected (see BlitCollector.h), and the next flip presents only
    // those places. Any other write to the surface meanwhile draws what was
    // collected first, and the rest of the frame is drawn as it comes.
    void CollectBlits();
    void DrawCollectedBlits();

    DDResult GetPixelFormat(DDPixelFormat& format) const;
    DDResult GetSurfaceDesc(DDSurfaceDesc2& desc) const;
    // DDCKEY_SRCBLT with the key as a pixel value of this surface's format.
    DDResult SetColorKey(std::uint32_t flags, const DDColorKey& key);

    // Ok, or SurfaceLost.
    DDResult IsLost() const;
    // Gives a lost surface its memory back; what it showed is gone (black).
    DDResult Restore();
    // Test hook: the surface is lost until restored.
    void MakeLost();

    // A device context drawing on the pixels (for copying a GDI bitmap in);
    // release it with ReleaseDC.
    DDResult GetDC(GdiHandle& dc);
    DDResult ReleaseDC(GdiHandle dc);

    // Direct access to the pixels, in the surface's format; writing through
    // it counts as changing the whole surface.
    Surface& Pixels();
    const Surface& Pixels() const { return *m_pixels; }
    Kind GetKind() const { return m_kind; }
    // The source key set with SetColorKey, if any.
    bool HasColorKey() const { return m_bHasColorKey; }
    std::uint32_t ColorKey() const { return m_nColorKey; }

private:
    bool IsFlipFrom(const DirectDrawSurface7& source, const DDRect& destRect, const DDRect& sourceRect,
                    std::uint32_t flags) const;
    void Flip(DirectDrawSurface7& source);
    // Before a surface that shows another surface's pixels (a primary after
    // a flip, a picture shared with other surfaces) is drawn on, it takes a
    // copy of them for its own.
    void OwnPixels();
    void Changed(const SurfaceRect& rect);
    // Before the surface is written by other means than a collected blit.
    void DrawCollectedNow();
    void ChangedAll() { Changed(m_pixels->Bounds()); }
    void Present();

    Kind m_kind;
    std::shared_ptr<Surface> m_pixels;
    // A primary showing a flipped surface's pixels, or a shared picture.
    bool m_bShowsOtherPixels = false;
    // What was drawn on an offscreen surface since it was last flipped.
    ChangedArea m_changed;
    BlitCollector m_collector;
    std::shared_ptr<DirectDraw7::Device> m_device;
    bool m_bLost = false;
    bool m_bHasColorKey = false;
    std::uint32_t m_nColorKey = 0;
};

// The root object: makes the DirectDraw object.
class DirectX7 {
public:
    // The empty text names the default display driver; none on failure.
    std::shared_ptr<DirectDraw7> DirectDrawCreate(const std::string& driver);
};

// Test hooks: start-up steps that fail. A step fails when its depth matches
// the depth of the mode in question (for DisplayMode the requested depth, for
// the others the mode set at the time, 0 when none); atDepth 0 fails at any.
enum class DirectDrawStep { Create, DisplayMode, CooperativeLevel, PrimarySurface, OffscreenSurface, PixelFormat };
struct DirectDrawFault {
    DirectDrawStep step = DirectDrawStep::Create;
    int atDepth = 0;
};
void SetDirectDrawFaults(std::vector<DirectDrawFault> faults);
void ClearDirectDrawFaults();

}  // namespace platform

/*
 * Implements DirectDraw 7 over software surfaces. A DirectDraw7 object owns one Device record (its
 * window and full-screen state), which it shares with every surface it makes. It also keeps weak
 * references to those surfaces so LoseAllSurfaces can reach them. Each surface holds its pixels
 * through a shared pointer: a primary can show an offscreen surface's pixels after a flip, and a
 * picture surface starts on decoded pixels shared with other surfaces, so OwnPixels copies them
 * before the first write. Offscreen surfaces gather changed rectangles in m_changed, which the
 * next flip presents and clears. Any other read or write of the pixels first flushes blits still
 * held by the collector.
 */
#include "platform/graphics/DirectDraw.h"

#include <algorithm>

#include "platform/forms/Window.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/DrawnRevision.h"
#include "platform/graphics/PictureStore.h"

namespace platform {

// What the surfaces of one DirectDraw object share: the window they present
// to and whether it is in full screen.
struct DirectDraw7::Device {
    // Null until SetCooperativeLevel supplies a window; while it is null, nothing is presented.
    GameWindow* window = nullptr;
    // Set only when the cooperative level asked for both DDSCL_FULLSCREEN and DDSCL_EXCLUSIVE.
    bool exclusive = false;
    // True from a successful SetDisplayMode until RestoreDisplayMode.
    bool modeSet = false;
    // What the window was last told, so UpdateWindow calls SetFullScreen only when the wanted
    // state differs from it.
    bool windowFullScreen = false;
};

namespace {

// A function-local static, so the list exists on first use; one list serves every DirectDraw
// object.
std::vector<DirectDrawFault>& Faults()
{
    static std::vector<DirectDrawFault> faults;
    return faults;
}

// Zero on the desktop, so only faults with atDepth 0 fire before a mode is set.
int CurrentDepth()
{
    const auto mode = GetGameDisplayMode();
    return mode ? mode->bitsPerPixel : 0;
}

// Example: a fault {PrimarySurface, 16} fails CreateSurface for a primary while a 16-bit mode is
// recorded, and not at 32 bits or on the desktop.
bool Fails(DirectDrawStep step, int depth)
{
    const auto& faults = Faults();
    return std::any_of(faults.begin(), faults.end(), [&](const DirectDrawFault& fault) {
        return fault.step == step && (fault.atDepth == 0 || fault.atDepth == depth);
    });
}

// Zero-width or zero-height rectangles count as inverted too: {5, 0, 5, 10} is rejected.
bool IsInverted(const DDRect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// Right and bottom are exclusive, so a rectangle may end exactly at the surface's width or height.
bool LiesWithin(const DDRect& rect, const Surface& surface)
{
    return rect.left >= 0 && rect.top >= 0 && rect.right <= surface.Width() && rect.bottom <= surface.Height();
}

bool IsValidSide(std::int32_t side) { return side > 0 && side <= Surface::kMaxSide; }

}  // namespace

// Replaces the whole list; an empty vector is the same as ClearDirectDrawFaults.
void SetDirectDrawFaults(std::vector<DirectDrawFault> faults) { Faults() = std::move(faults); }

void ClearDirectDrawFaults() { Faults().clear(); }

std::shared_ptr<DirectDraw7> DirectX7::DirectDrawCreate(const std::string& /*driver*/)
{
    // Create is tested at depth 0, which only a fault with atDepth 0 matches.
    if (Fails(DirectDrawStep::Create, 0))
        return nullptr;
    return std::make_shared<DirectDraw7>();
}

DirectDraw7::DirectDraw7() : m_device(std::make_shared<Device>()) {}

DirectDraw7::~DirectDraw7() = default;

// Full screen needs both an exclusive level and a set mode, so SetCooperativeLevel and
// SetDisplayMode may come in either order; the window changes on the second of the two calls.
void DirectDraw7::UpdateWindow()
{
    const bool fullScreen = m_device->exclusive && m_device->modeSet;
    if (m_device->window && fullScreen != m_device->windowFullScreen)
        m_device->window->SetFullScreen(fullScreen);
    m_device->windowFullScreen = fullScreen;
}

DDResult DirectDraw7::SetCooperativeLevel(GameWindow* window, std::uint32_t flags)
{
    // The fault is checked before anything is changed, so a failed call leaves the window and
    // level as they were.
    if (Fails(DirectDrawStep::CooperativeLevel, CurrentDepth()))
        return DDResult::Generic;
    const bool exclusive = (flags & DDSCL_FULLSCREEN) && (flags & DDSCL_EXCLUSIVE);
    // Example: DDSCL_FULLSCREEN alone, without DDSCL_NORMAL, is InvalidParams.
    if (!exclusive && !(flags & DDSCL_NORMAL))
        return DDResult::InvalidParams;
    if (window != m_device->window) {
        // A window taken full screen before goes back to its own size.
        if (m_device->window && m_device->windowFullScreen)
            m_device->window->SetFullScreen(false);
        // The new window starts as windowed, so UpdateWindow compares against that and takes it
        // full screen when needed.
        m_device->windowFullScreen = false;
        m_device->window = window;
    }
    m_device->exclusive = exclusive;
    UpdateWindow();
    return DDResult::Ok;
}

DDResult DirectDraw7::SetDisplayMode(int width, int height, int bitsPerPixel, int /*refreshRate*/,
                                     std::uint32_t /*flags*/)
{
    const DisplayMode mode{width, height, bitsPerPixel};
    // The refresh rate and flags are ignored; the fault is matched against the requested depth,
    // not the current one.
    if (Fails(DirectDrawStep::DisplayMode, bitsPerPixel) || !IsDisplayModeAvailable(mode))
        return DDResult::InvalidMode;
    // The mode is recorded process-wide (Display.h), so the GDI path and every DirectDraw object
    // see it too.
    SetGameDisplayMode(mode);
    m_device->modeSet = true;
    UpdateWindow();
    return DDResult::Ok;
}

DDResult DirectDraw7::RestoreDisplayMode()
{
    // Only a mode that this object set is cleared; a mode recorded by other code is left alone.
    if (m_device->modeSet)
        SetGameDisplayMode(std::nullopt);
    m_device->modeSet = false;
    UpdateWindow();
    return DDResult::Ok;
}

DDResult DirectDraw7::GetDisplayMode(DDSurfaceDesc2& desc) const
{
    const auto mode = GetGameDisplayMode();
    const PixelFormat format = CurrentDisplayPixelFormat();
    const ChannelMasks masks = MasksOf(format);
    desc = {};
    desc.flags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    // With no mode set, the size falls back to the window picture's size.
    desc.width = mode ? mode->width : GameWindow::kPictureWidth;
    desc.height = mode ? mode->height : GameWindow::kPictureHeight;
    // The pitch is tightly packed: 800 wide at 32 bits gives 3200 bytes, and at 16 bits it gives
    // 1600.
    desc.pitch = desc.width * BytesPerPixel(format);
    desc.pixelFormat = {DDPF_RGB, masks.bitCount, masks.red, masks.green, masks.blue};
    return DDResult::Ok;
}

std::shared_ptr<DirectDrawSurface7> DirectDraw7::CreateSurface(const DDSurfaceDesc2& desc)
{
    const int depth = CurrentDepth();
    std::shared_ptr<DirectDrawSurface7> surface;
    // When both caps are set, the primary branch is taken.
    if ((desc.flags & DDSD_CAPS) && (desc.caps & DDSCAPS_PRIMARYSURFACE)) {
        if (Fails(DirectDrawStep::PrimarySurface, depth))
            return nullptr;
        DDSurfaceDesc2 mode;
        GetDisplayMode(mode);
        surface = std::make_shared<DirectDrawSurface7>(DirectDrawSurface7::Kind::Primary, mode.width, mode.height,
                                                       CurrentDisplayPixelFormat(), m_device);
    } else if ((desc.flags & DDSD_CAPS) && (desc.caps & DDSCAPS_OFFSCREENPLAIN)) {
        // Both sizes must be given. Each side must be from 1 to Surface::kMaxSide; a zero width
        // gives no surface.
        const bool sized = (desc.flags & DDSD_WIDTH) && (desc.flags & DDSD_HEIGHT);
        if (!sized || !IsValidSide(desc.width) || !IsValidSide(desc.height) ||
            Fails(DirectDrawStep::OffscreenSurface, depth))
            return nullptr;
        surface = std::make_shared<DirectDrawSurface7>(DirectDrawSurface7::Kind::OffscreenPlain, desc.width,
                                                       desc.height, CurrentDisplayPixelFormat(), m_device);
    } else {
        return nullptr;
    }
    // An empty pixel buffer means the allocation failed; the new surface is dropped and never
    // registered.
    if (surface->Pixels().IsEmpty())
        return nullptr;  // out of memory
    // Expired entries are pruned on each creation, so the list tracks live surfaces rather than
    // every surface ever made.
    std::erase_if(m_surfaces, [](const auto& weak) { return weak.expired(); });
    m_surfaces.push_back(surface);
    return surface;
}

std::shared_ptr<DirectDrawSurface7> DirectDraw7::CreateSurfaceFromFile(std::string_view gamePath, DDSurfaceDesc2& desc)
{
    std::shared_ptr<const Surface> picture = SharedPicture(gamePath, CurrentDisplayPixelFormat());
    // The picture is loaded before the fault is checked; desc is only written when a surface will
    // be returned.
    if (!picture || Fails(DirectDrawStep::OffscreenSurface, CurrentDepth()))
        return nullptr;
    desc.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.caps = DDSCAPS_OFFSCREENPLAIN;
    desc.width = picture->Width();
    desc.height = picture->Height();
    auto surface = std::make_shared<DirectDrawSurface7>(std::move(picture), m_device);
    std::erase_if(m_surfaces, [](const auto& weak) { return weak.expired(); });
    m_surfaces.push_back(surface);
    return surface;
}

void DirectDraw7::LoseAllSurfaces()
{
    // Surfaces already released fail the lock and are skipped.
    for (const auto& weak : m_surfaces)
        if (const auto surface = weak.lock())
            surface->MakeLost();
}

DirectDrawSurface7::DirectDrawSurface7(Kind kind, int width, int height, PixelFormat format,
                                       std::shared_ptr<DirectDraw7::Device> device)
    : m_kind(kind), m_pixels(std::make_shared<Surface>(width, height, format)), m_device(std::move(device))
{
    // Marks the whole surface changed, so the first flip from it presents all of it.
    ChangedAll();
}

DirectDrawSurface7::DirectDrawSurface7(std::shared_ptr<const Surface> picture,
                                       std::shared_ptr<DirectDraw7::Device> device)
    : m_kind(Kind::OffscreenPlain),
      // Never written through: OwnPixels makes a copy before the first write.
      m_pixels(std::const_pointer_cast<Surface>(std::move(picture))),
      m_bShowsOtherPixels(true),
      m_device(std::move(device))
{
    // The flag makes the first write copy the shared picture, leaving the other users' pixels
    // untouched.
    ChangedAll();
}

Surface& DirectDrawSurface7::Pixels()
{
    // Order matters: collected blits land on the current pixels, then those are copied if shared,
    // then everything is marked changed, because the caller may write anywhere.
    DrawCollectedNow();
    OwnPixels();
    ChangedAll();
    return *m_pixels;
}

void DirectDrawSurface7::CollectBlits()
{
    // Whatever an earlier frame left collected is drawn first. A primary only flushes and never
    // starts collecting.
    DrawCollectedNow();
    if (m_kind == Kind::OffscreenPlain)
        m_collector.Start();
}

// m_changed is passed so that what is drawn is recorded for the next flip to present.
void DirectDrawSurface7::DrawCollectedBlits() { m_collector.Finish(*m_pixels, m_changed); }

// Called before any read or write of m_pixels other than a collected blit, so it sees the
// collected blits in the order they were made.
void DirectDrawSurface7::DrawCollectedNow() { m_collector.Flush(*m_pixels, m_changed); }

void DirectDrawSurface7::OwnPixels()
{
    // Pixels owned already: no copy is needed.
    if (!m_bShowsOtherPixels)
        return;
    // The copy keeps showing the same image, while the owner of the shared pixels keeps its own.
    m_pixels = std::make_shared<Surface>(*m_pixels);
    m_bShowsOtherPixels = false;
}

void DirectDrawSurface7::Changed(const SurfaceRect& rect)
{
    // Every change bumps the drawn revision. Only offscreen surfaces keep rectangles, because
    // flips only read them from offscreen sources.
    DrawnStateChanged();
    if (m_kind == Kind::OffscreenPlain)
        m_changed.Add(rect);
}

// Example: an unkeyed blit of a whole 800 by 600 offscreen surface, with both rectangles
// {0,0,800,600}, onto an 800 by 600 primary of the same format is a flip. A keyed blit from a
// surface with a colour key is copied instead.
bool DirectDrawSurface7::IsFlipFrom(const DirectDrawSurface7& source, const DDRect& destRect, const DDRect& sourceRect,
                                    std::uint32_t flags) const
{
    const Surface& from = *source.m_pixels;
    const DDRect whole{0, 0, from.Width(), from.Height()};
    const auto same = [](const DDRect& a, const DDRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    return m_kind == Kind::Primary && source.m_kind == Kind::OffscreenPlain && from.Width() == m_pixels->Width() &&
           from.Height() == m_pixels->Height() && from.Format() == m_pixels->Format() && same(destRect, whole) &&
           same(sourceRect, whole) && !((flags & DDBLT_KEYSRC) && source.m_bHasColorKey);
}

void DirectDrawSurface7::Flip(DirectDrawSurface7& source)
{
    // The first flip from a source starts sharing its pixels and marks the source wholly changed,
    // because the primary showed something else before. Later flips present only what was drawn
    // since.
    if (m_pixels != source.m_pixels) {
        m_pixels = source.m_pixels;
        m_bShowsOtherPixels = true;
        source.ChangedAll();
    }
    // Nothing drawn since the last flip: nothing to show.
    if (!source.m_changed.IsEmpty() && m_device->window)
        m_device->window->Present(m_pixels, source.m_changed.Rects());
    // Cleared even without a window, so the next flip presents only newer changes.
    source.m_changed.Clear();
}

DDResult DirectDrawSurface7::Blt(const DDRect& destRect, const std::shared_ptr<DirectDrawSurface7>& source,
                                 const DDRect& sourceRect, std::uint32_t flags)
{
    if (!source)
        return DDResult::InvalidParams;
    // A lost surface on either side fails before any rectangle is checked.
    if (m_bLost || source->m_bLost)
        return DDResult::SurfaceLost;
    // The destination is clipped, the source is not: a source rectangle
    // that reaches past its surface draws nothing.
    if (IsInverted(destRect) || IsInverted(sourceRect) || !LiesWithin(sourceRect, *source->m_pixels))
        return DDResult::InvalidRect;
    // Sizes must match exactly: a 10-wide destination for a 20-wide source is Unsupported.
    if (destRect.right - destRect.left != sourceRect.right - sourceRect.left ||
        destRect.bottom - destRect.top != sourceRect.bottom - sourceRect.top)
        return DDResult::Unsupported;
    // What a source's frame has collected is drawn before it is read.
    if (source.get() != this)
        source->DrawCollectedNow();
    if (IsFlipFrom(*source, destRect, sourceRect, flags)) {
        Flip(*source);
        return DDResult::Ok;
    }
    // A surface drawn on itself reads what the frame has drawn so far.
    if (source.get() == this)
        DrawCollectedNow();
    // Copies shared pixels before writing, so a primary that was flipped stops showing the
    // offscreen surface.
    OwnPixels();
    SurfaceRect from{sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom};
    int x = destRect.left;
    int y = destRect.top;
    const bool keyed = (flags & DDBLT_KEYSRC) && source->m_bHasColorKey;
    // ClipCopy narrows from and moves x and y to the part that lands on this surface, returning
    // false when none does. Example: x of -10 with a 20-wide source gives x of 0 and from.left
    // raised by 10.
    if (ClipCopy(*m_pixels, x, y, *source->m_pixels, from)) {
        if (m_collector.IsCollecting()) {
            // The source's pixel pointer is what gets recorded, with the key only when the blit is
            // keyed. Nothing is drawn, and Changed is not called here.
            m_collector.Add(source->m_pixels, x, y, from, keyed ? std::optional(source->m_nColorKey) : std::nullopt);
            return DDResult::Ok;
        }
        if (keyed)
            BlitKeyed(*m_pixels, x, y, *source->m_pixels, from, source->m_nColorKey);
        else
            BlitCopy(*m_pixels, x, y, *source->m_pixels, from);
        // Records the clipped rectangle actually written.
        Changed({x, y, x + from.Width(), y + from.Height()});
    }
    // Only a primary presents, and it does so even when clipping left nothing to draw.
    Present();
    return DDResult::Ok;
}

DDResult DirectDrawSurface7::BltFast(int x, int y, const std::shared_ptr<DirectDrawSurface7>& source,
                                     const DDRect& sourceRect, std::uint32_t flags)
{
    // The destination takes the source rectangle's size, so Blt's size check always passes. Only
    // the key flag is carried over; other flags are dropped.
    const DDRect destRect{x, y, x + (sourceRect.right - sourceRect.left), y + (sourceRect.bottom - sourceRect.top)};
    return Blt(destRect, source, sourceRect, (flags & DDBLTFAST_SRCCOLORKEY) ? DDBLT_KEYSRC : 0u);
}

DDResult DirectDrawSurface7::GetPixelFormat(DDPixelFormat& format) const
{
    if (Fails(DirectDrawStep::PixelFormat, CurrentDepth()))
        return DDResult::Generic;
    // The format of the surface's own pixels, which can differ from the display's if the mode
    // changed after the surface was made.
    const ChannelMasks masks = MasksOf(m_pixels->Format());
    format = {DDPF_RGB, masks.bitCount, masks.red, masks.green, masks.blue};
    return DDResult::Ok;
}

DDResult DirectDrawSurface7::GetSurfaceDesc(DDSurfaceDesc2& desc) const
{
    desc = {};
    desc.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc.caps = m_kind == Kind::Primary ? DDSCAPS_PRIMARYSURFACE : DDSCAPS_OFFSCREENPLAIN;
    desc.width = m_pixels->Width();
    desc.height = m_pixels->Height();
    desc.pitch = m_pixels->PitchBytes();
    // On a pixel-format fault the rest of desc is still filled in, but the result is Generic.
    return GetPixelFormat(desc.pixelFormat) == DDResult::Ok ? DDResult::Ok : DDResult::Generic;
}

DDResult DirectDrawSurface7::SetColorKey(std::uint32_t flags, const DDColorKey& key)
{
    if (!(flags & DDCKEY_SRCBLT))
        return DDResult::Unsupported;
    if (m_bLost)
        return DDResult::SurfaceLost;
    m_bHasColorKey = true;
    // Only low is kept, as a pixel value in the surface's own format.
    m_nColorKey = static_cast<std::uint32_t>(key.low);
    // Counted as a drawn change because later keyed blits from this surface now draw differently.
    DrawnStateChanged();
    return DDResult::Ok;
}

DDResult DirectDrawSurface7::IsLost() const { return m_bLost ? DDResult::SurfaceLost : DDResult::Ok; }

DDResult DirectDrawSurface7::Restore()
{
    // A surface that is not lost is left untouched and returns Ok.
    if (m_bLost) {
        DrawCollectedNow();
        // Shared pixels get a fresh black surface instead of being filled, so the other user's
        // image survives.
        if (m_bShowsOtherPixels) {
            m_pixels = std::make_shared<Surface>(m_pixels->Width(), m_pixels->Height(), m_pixels->Format());
            m_bShowsOtherPixels = false;
        } else {
            m_pixels->Fill(0);
        }
        ChangedAll();
        m_bLost = false;
    }
    return DDResult::Ok;
}

void DirectDrawSurface7::MakeLost()
{
    // The pixels stay as they are; blits and GetDC refuse until Restore.
    m_bLost = true;
    DrawnStateChanged();
}

DDResult DirectDrawSurface7::GetDC(GdiHandle& dc)
{
    // Zeroed first, so every failure hands back handle 0.
    dc = 0;
    if (m_bLost)
        return DDResult::SurfaceLost;
    DrawCollectedNow();
    OwnPixels();
    // The whole surface is marked changed up front, because the context may draw anywhere on it.
    ChangedAll();
    dc = CreateSurfaceDC(m_pixels);
    return dc ? DDResult::Ok : DDResult::Generic;
}

DDResult DirectDrawSurface7::ReleaseDC(GdiHandle dc)
{
    // The context must draw on this surface's current pixels; DeleteDC also refuses window
    // contexts.
    if (SurfaceOfDC(dc) != m_pixels.get() || !DeleteDC(dc))
        return DDResult::InvalidParams;
    // What was drawn through the context.
    DrawnStateChanged();
    Present();
    return DDResult::Ok;
}

void DirectDrawSurface7::Present()
{
    if (m_kind == Kind::Primary && m_device->window) {
        // A primary always presents its whole surface, unlike a flip, which presents only the
        // changed rectangles.
        const SurfaceRect whole = m_pixels->Bounds();
        m_device->window->Present(m_pixels, std::span<const SurfaceRect>(&whole, 1));
    }
}

}  // namespace platform

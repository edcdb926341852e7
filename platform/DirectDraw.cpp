#include "platform/DirectDraw.h"

#include <algorithm>

#include "platform/Display.h"
#include "platform/Images.h"
#include "platform/Window.h"

namespace platform {

// What the surfaces of one DirectDraw object share: the window they present
// to and whether it is in full screen.
struct DirectDraw7::Device {
    GameWindow* window = nullptr;
    bool exclusive = false;
    bool modeSet = false;
    bool windowFullScreen = false;
};

namespace {

std::vector<DirectDrawFault>& Faults()
{
    static std::vector<DirectDrawFault> faults;
    return faults;
}

int CurrentDepth()
{
    const auto mode = GetGameDisplayMode();
    return mode ? mode->bitsPerPixel : 0;
}

bool Fails(DirectDrawStep step, int depth)
{
    const auto& faults = Faults();
    return std::any_of(faults.begin(), faults.end(), [&](const DirectDrawFault& fault) {
        return fault.step == step && (fault.atDepth == 0 || fault.atDepth == depth);
    });
}

bool IsInverted(const DDRect& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

bool IsValidSide(std::int32_t side)
{
    return side > 0 && side <= Surface::kMaxSide;
}

}  // namespace

void SetDirectDrawFaults(std::vector<DirectDrawFault> faults)
{
    Faults() = std::move(faults);
}

void ClearDirectDrawFaults()
{
    Faults().clear();
}

std::shared_ptr<DirectDraw7> DirectX7::DirectDrawCreate(const std::string& /*driver*/)
{
    if (Fails(DirectDrawStep::Create, 0))
        return nullptr;
    return std::make_shared<DirectDraw7>();
}

DirectDraw7::DirectDraw7() : m_device(std::make_shared<Device>()) {}

DirectDraw7::~DirectDraw7() = default;

void DirectDraw7::UpdateWindow()
{
    const bool fullScreen = m_device->exclusive && m_device->modeSet;
    if (m_device->window && fullScreen != m_device->windowFullScreen)
        m_device->window->SetFullScreen(fullScreen);
    m_device->windowFullScreen = fullScreen;
}

DDResult DirectDraw7::SetCooperativeLevel(GameWindow* window, std::uint32_t flags)
{
    if (Fails(DirectDrawStep::CooperativeLevel, CurrentDepth()))
        return DDResult::Generic;
    const bool exclusive = (flags & DDSCL_FULLSCREEN) && (flags & DDSCL_EXCLUSIVE);
    if (!exclusive && !(flags & DDSCL_NORMAL))
        return DDResult::InvalidParams;
    if (window != m_device->window) {
        // A window taken full screen before goes back to its own size.
        if (m_device->window && m_device->windowFullScreen)
            m_device->window->SetFullScreen(false);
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
    if (Fails(DirectDrawStep::DisplayMode, bitsPerPixel) || !IsDisplayModeAvailable(mode))
        return DDResult::InvalidMode;
    SetGameDisplayMode(mode);
    m_device->modeSet = true;
    UpdateWindow();
    return DDResult::Ok;
}

DDResult DirectDraw7::RestoreDisplayMode()
{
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
    desc.width = mode ? mode->width : GameWindow::kPictureWidth;
    desc.height = mode ? mode->height : GameWindow::kPictureHeight;
    desc.pitch = desc.width * BytesPerPixel(format);
    desc.pixelFormat = {DDPF_RGB, masks.bitCount, masks.red, masks.green, masks.blue};
    return DDResult::Ok;
}

std::shared_ptr<DirectDrawSurface7> DirectDraw7::CreateSurface(const DDSurfaceDesc2& desc)
{
    const int depth = CurrentDepth();
    std::shared_ptr<DirectDrawSurface7> surface;
    if ((desc.flags & DDSD_CAPS) && (desc.caps & DDSCAPS_PRIMARYSURFACE)) {
        if (Fails(DirectDrawStep::PrimarySurface, depth))
            return nullptr;
        DDSurfaceDesc2 mode;
        GetDisplayMode(mode);
        surface = std::make_shared<DirectDrawSurface7>(DirectDrawSurface7::Kind::Primary, mode.width, mode.height,
                                                       CurrentDisplayPixelFormat(), m_device);
    } else if ((desc.flags & DDSD_CAPS) && (desc.caps & DDSCAPS_OFFSCREENPLAIN)) {
        const bool sized = (desc.flags & DDSD_WIDTH) && (desc.flags & DDSD_HEIGHT);
        if (!sized || !IsValidSide(desc.width) || !IsValidSide(desc.height) ||
            Fails(DirectDrawStep::OffscreenSurface, depth))
            return nullptr;
        surface = std::make_shared<DirectDrawSurface7>(DirectDrawSurface7::Kind::OffscreenPlain, desc.width,
                                                       desc.height, CurrentDisplayPixelFormat(), m_device);
    } else {
        return nullptr;
    }
    if (surface->Pixels().IsEmpty())
        return nullptr;  // out of memory
    std::erase_if(m_surfaces, [](const auto& weak) { return weak.expired(); });
    m_surfaces.push_back(surface);
    return surface;
}

std::shared_ptr<DirectDrawSurface7> DirectDraw7::CreateSurfaceFromFile(std::string_view gamePath,
                                                                       DDSurfaceDesc2& desc)
{
    const std::optional<Image> image = LoadImageFile(gamePath, ImageFormats::BmpOnly);
    if (!image)
        return nullptr;
    desc.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.caps = DDSCAPS_OFFSCREENPLAIN;
    desc.width = image->width;
    desc.height = image->height;
    auto surface = CreateSurface(desc);
    if (surface)
        surface->Pixels().CopyFromXrgb(image->pixels.data(), image->width, image->height, image->width);
    return surface;
}

void DirectDraw7::LoseAllSurfaces()
{
    for (const auto& weak : m_surfaces)
        if (const auto surface = weak.lock())
            surface->MakeLost();
}

DirectDrawSurface7::DirectDrawSurface7(Kind kind, int width, int height, PixelFormat format,
                                       std::shared_ptr<DirectDraw7::Device> device)
    : m_kind(kind), m_pixels(std::make_shared<Surface>(width, height, format)), m_device(std::move(device))
{
}

DDResult DirectDrawSurface7::Blt(const DDRect& destRect, const std::shared_ptr<DirectDrawSurface7>& source,
                                 const DDRect& sourceRect, std::uint32_t flags)
{
    if (!source)
        return DDResult::InvalidParams;
    if (m_bLost || source->m_bLost)
        return DDResult::SurfaceLost;
    if (IsInverted(destRect) || IsInverted(sourceRect))
        return DDResult::InvalidRect;
    if (destRect.right - destRect.left != sourceRect.right - sourceRect.left ||
        destRect.bottom - destRect.top != sourceRect.bottom - sourceRect.top)
        return DDResult::Unsupported;
    const SurfaceRect from{sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom};
    if ((flags & DDBLT_KEYSRC) && source->m_bHasColorKey)
        BlitKeyed(*m_pixels, destRect.left, destRect.top, *source->m_pixels, from, source->m_nColorKey);
    else
        BlitCopy(*m_pixels, destRect.left, destRect.top, *source->m_pixels, from);
    Present();
    return DDResult::Ok;
}

DDResult DirectDrawSurface7::BltFast(int x, int y, const std::shared_ptr<DirectDrawSurface7>& source,
                                     const DDRect& sourceRect, std::uint32_t flags)
{
    const DDRect destRect{x, y, x + (sourceRect.right - sourceRect.left), y + (sourceRect.bottom - sourceRect.top)};
    return Blt(destRect, source, sourceRect, (flags & DDBLTFAST_SRCCOLORKEY) ? DDBLT_KEYSRC : 0u);
}

DDResult DirectDrawSurface7::GetPixelFormat(DDPixelFormat& format) const
{
    if (Fails(DirectDrawStep::PixelFormat, CurrentDepth()))
        return DDResult::Generic;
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
    return GetPixelFormat(desc.pixelFormat) == DDResult::Ok ? DDResult::Ok : DDResult::Generic;
}

DDResult DirectDrawSurface7::SetColorKey(std::uint32_t flags, const DDColorKey& key)
{
    if (!(flags & DDCKEY_SRCBLT))
        return DDResult::Unsupported;
    if (m_bLost)
        return DDResult::SurfaceLost;
    m_bHasColorKey = true;
    m_nColorKey = static_cast<std::uint32_t>(key.low);
    return DDResult::Ok;
}

DDResult DirectDrawSurface7::IsLost() const
{
    return m_bLost ? DDResult::SurfaceLost : DDResult::Ok;
}

DDResult DirectDrawSurface7::Restore()
{
    if (m_bLost) {
        m_pixels->Fill(0);
        m_bLost = false;
    }
    return DDResult::Ok;
}

void DirectDrawSurface7::MakeLost()
{
    m_bLost = true;
}

DDResult DirectDrawSurface7::GetDC(GdiHandle& dc)
{
    dc = 0;
    if (m_bLost)
        return DDResult::SurfaceLost;
    dc = CreateSurfaceDC(m_pixels);
    return dc ? DDResult::Ok : DDResult::Generic;
}

DDResult DirectDrawSurface7::ReleaseDC(GdiHandle dc)
{
    if (SurfaceOfDC(dc) != m_pixels.get() || !DeleteDC(dc))
        return DDResult::InvalidParams;
    Present();
    return DDResult::Ok;
}

void DirectDrawSurface7::Present()
{
    if (m_kind == Kind::Primary && m_device->window)
        m_device->window->Present(*m_pixels);
}

}  // namespace platform

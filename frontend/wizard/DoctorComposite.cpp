/*
 * Composes the doctor picture by copying each Image into an Xrgb8888 surface and drawing through
 * GDI device contexts. The suit is copied straight onto a grey canvas. The face is laid with
 * BlitTransparent using the face grey as key, so the grey around a cut face is left out. The
 * canvas surface is read back into an Image.
 */
#include "frontend/wizard/DoctorComposite.h"

#include <memory>

#include "frontend/WindowLook.h"
#include "frontend/wizard/FaceCut.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Surface.h"

namespace frontend {

namespace {

// Copied pixel by pixel, converting each stored value into the surface's Xrgb8888 format.
std::shared_ptr<platform::Surface> SurfaceOf(const platform::Image& image)
{
    auto surface = std::make_shared<platform::Surface>(image.width, image.height, platform::PixelFormat::Xrgb8888);
    for (int y = 0; y < surface->Height(); ++y)
        for (int x = 0; x < surface->Width(); ++x)
            surface->SetPixelAt(x, y, platform::EncodeXrgb(platform::PixelFormat::Xrgb8888, image.At(x, y)));
    return surface;
}

platform::Image ImageOf(const platform::Surface& surface)
{
    platform::Image image;
    image.width = surface.Width();
    image.height = surface.Height();
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(surface.XrgbAt(x, y));
    return image;
}

}  // namespace

platform::Image ComposeDoctor(const platform::Image& face, const platform::Image& suit, std::int16_t nFaceOffsetX,
                              std::int16_t nFaceOffsetY)
{
    using namespace platform;
    platform::Image grey{
        kDoctorWidth, kDoctorHeight,
        std::vector<std::uint32_t>(static_cast<std::size_t>(kDoctorWidth) * kDoctorHeight, kFaceGreyXrgb)};
    // The surface is held here so its pixels can still be read after the canvas DC is deleted.
    const auto canvasPixels = SurfaceOf(grey);
    const GdiHandle canvas = CreateSurfaceDC(canvasPixels);
    const GdiHandle suitDC = CreateSurfaceDC(SurfaceOf(suit));
    // The suit's bottom edge meets the canvas's bottom: y = 128 - 96 = 32.
    BitBlt(canvas, 0, kDoctorHeight - kSuitHeight, kSuitWidth, kSuitHeight, suitDC, 0, 0, SRCCOPY);
    // The sum is taken in 32 bits: an offset near the 16-bit limit must not
    // wrap the face back onto the canvas.
    const std::int32_t x = 16 + std::int32_t{nFaceOffsetX};
    const std::int32_t y = nFaceOffsetY;
    // The blit is skipped when the face lies wholly off the canvas. A 32-wide face with offset x
    // -48 gives x = -32, which is not above -32, so nothing is drawn.
    if (x > -face.width && x < kDoctorWidth && y > -face.height && y < kDoctorHeight) {
        const GdiHandle faceDC = CreateSurfaceDC(SurfaceOf(face));
        GlobalVariables::BlitTransparent(canvas, faceDC, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                         static_cast<std::int16_t>(face.width), static_cast<std::int16_t>(face.height),
                                         static_cast<std::int32_t>(ColorRefFromXrgb(kFaceGreyXrgb)));
        DeleteDC(faceDC);
    }
    DeleteDC(suitDC);
    DeleteDC(canvas);
    return ImageOf(*canvasPixels);
}

}  // namespace frontend

// Game pictures: decoded as the front end keeps them (0x00RRGGBB rows) and
// as the game keeps them (a surface of each display format, straight from
// the file). Both ways give the same picture, within the limits, and a
// picture decoded keeps its pixels through a 24-bit bitmap written and
// read again.
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/graphics/Images.h"

namespace {

void CheckPicture(const platform::Image& image)
{
    const platform::PictureLimits& limits = platform::kGamePictureLimits;
    fuzz::Check(image.width > 0 && image.height > 0, "a decoded picture has no size");
    fuzz::Check(image.width <= limits.longestSide && image.height <= limits.longestSide,
                "a decoded picture is larger than the limit");
    fuzz::Check(static_cast<std::int64_t>(image.width) * image.height <= limits.mostPixels,
                "a decoded picture has more pixels than the budget");
    fuzz::Check(image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
                "a decoded picture's pixels do not fill its size");
    for (std::uint32_t pixel : image.pixels)
        fuzz::Check((pixel & 0xFF000000u) == 0, "a decoded pixel carries bits above its colour");
}

// The surface of each format holds the picture's pixels as that format
// stores them.
void CheckSurfaces(std::string_view bytes, const platform::Image& image)
{
    using platform::PixelFormat;
    for (const PixelFormat format : {PixelFormat::Xrgb8888, PixelFormat::Rgb565, PixelFormat::Rgb555}) {
        const auto surface = platform::DecodeSurface(bytes, format);
        fuzz::Check(surface != nullptr, "a picture decodes as an image but not as a surface");
        fuzz::Check(surface->Width() == image.width && surface->Height() == image.height,
                    "a picture's surface has another size");
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                fuzz::Check(surface->PixelAt(x, y) == platform::EncodeXrgb(format, image.At(x, y)),
                            "a picture's surface holds other pixels");
    }
}

void CheckRoundTrip(const platform::Image& image)
{
    const auto bytes = platform::EncodeBmp24(image);
    const auto again =
        platform::DecodeImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    fuzz::Check(again.has_value(), "a written bitmap cannot be read again");
    fuzz::Check(again->width == image.width && again->height == image.height && again->pixels == image.pixels,
                "a written bitmap reads back with other pixels");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::AsText(data, size);
    const auto image = platform::DecodeImage(bytes);
    if (!image) {
        fuzz::Check(platform::DecodeSurface(bytes, platform::PixelFormat::Xrgb8888) == nullptr,
                    "a picture refused as an image decodes as a surface");
        return 0;
    }
    CheckPicture(*image);
    // Large pictures are decoded only: comparing them pixel by pixel and
    // writing them again would slow the run.
    if (image->pixels.size() <= (1u << 18)) {
        CheckSurfaces(bytes, *image);
        CheckRoundTrip(*image);
    }
    return 0;
}

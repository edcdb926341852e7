// Picture files: decoded as the game decodes its pictures (bitmaps only) and
// as a photo the player picks (bitmap, JPEG, GIF). A picture decoded keeps
// its pixels through a 24-bit bitmap written and read again.
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/graphics/Images.h"

namespace {

void CheckPicture(const platform::Image& image)
{
    fuzz::Check(image.width > 0 && image.height > 0, "a decoded picture has no size");
    fuzz::Check(image.width <= platform::kMaxImageSide && image.height <= platform::kMaxImageSide,
                "a decoded picture is larger than the limit");
    fuzz::Check(static_cast<std::int64_t>(image.width) * image.height <= platform::kMaxImagePixels,
                "a decoded picture has more pixels than the budget");
    fuzz::Check(image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
                "a decoded picture's pixels do not fill its size");
    for (std::uint32_t pixel : image.pixels)
        fuzz::Check((pixel & 0xFF000000u) == 0, "a decoded pixel carries bits above its colour");
}

void CheckRoundTrip(const platform::Image& image)
{
    // Large pictures are decoded only: writing them again would slow the run.
    if (image.pixels.size() > (1u << 18))
        return;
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
    for (auto formats : {platform::ImageFormats::BmpOnly, platform::ImageFormats::BmpJpegGif}) {
        if (auto image = platform::DecodeImage(bytes, formats)) {
            CheckPicture(*image);
            CheckRoundTrip(*image);
        }
    }
    return 0;
}

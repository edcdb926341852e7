// Photos as the wizard reads them (JPEG, BMP, GIF by their content, within
// the photo limits, turned upright): a photo read is whole within the
// limits (a JPEG's scans over its pixels too), 0x00RRGGBB throughout, and
// reads the same again; one refused says why.
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/graphics/Images.h"
#include "platform/graphics/PictureDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::AsText(data, size);
    const platform::ReadPicture read = platform::DecodePicture(bytes, platform::PictureUse::Photo);
    fuzz::Check(read.image.has_value() == (read.problem == platform::PictureProblem::None),
                "a photo read and its problem disagree");
    fuzz::Check(read.problem != platform::PictureProblem::Abandoned, "a photo read nobody stopped was abandoned");
    if (!read.image)
        return 0;
    const platform::Image& photo = *read.image;
    const platform::PictureLimits& limits = platform::kPhotoLimits;
    fuzz::Check(photo.width > 0 && photo.height > 0 && photo.width <= limits.longestSide &&
                    photo.height <= limits.longestSide &&
                    static_cast<std::int64_t>(photo.width) * photo.height <= limits.mostPixels,
                "a photo read passes the photo limits");
    if (bytes.starts_with("\xFF\xD8\xFF")) {
        const int scans = platform::decoding::CountJpegScans(bytes, limits.mostJpegScans);
        fuzz::Check(scans <= limits.mostJpegScans &&
                        scans * static_cast<std::int64_t>(photo.width) * photo.height <= limits.mostJpegScanPixels,
                    "a JPEG read is more work than the photo limits allow");
    }
    fuzz::Check(photo.pixels.size() == static_cast<std::size_t>(photo.width) * static_cast<std::size_t>(photo.height),
                "a photo's pixels do not fill its size");
    for (std::uint32_t pixel : photo.pixels)
        fuzz::Check((pixel & 0xFF000000u) == 0, "a photo's pixel carries bits above its colour");
    if (photo.pixels.size() <= (1u << 16)) {
        const platform::ReadPicture again = platform::DecodePicture(bytes, platform::PictureUse::Photo);
        fuzz::Check(again.image && again.image->pixels == photo.pixels, "a photo read twice differs");
    }
    return 0;
}

#pragma once
// Picture files: BMP (every picture of the game), and JPEG and GIF for the
// photos a player picks. A picture is rows of 0x00RRGGBB pixels. A file that
// cannot be read, is cut short, declares a size beyond kMaxImageSide on a
// side or beyond kMaxImagePixels in all, or does not fit in memory answers
// nothing; the caller says what that means.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kMaxImageSide = 8192;
// No game picture comes near this (the play field is 800 by 600); a few
// bytes of run-length data could otherwise ask for gigabytes.
inline constexpr std::int64_t kMaxImagePixels = 4096 * 4096;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, top row first

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

enum class ImageFormats { BmpOnly, BmpJpegGif };

// Reads a picture by game path (see Files.h).
std::optional<Image> LoadImageFile(std::string_view gamePath, ImageFormats accepted = ImageFormats::BmpOnly);
// Decodes a picture held in memory.
std::optional<Image> DecodeImage(const std::string_view bytes, ImageFormats accepted = ImageFormats::BmpOnly);

// The bytes of an uncompressed 24-bit bitmap file of the image.
std::vector<std::uint8_t> EncodeBmp24(const Image& image);
// Writes the image as a 24-bit bitmap file, replacing any earlier file
// (crash-safely); answers false when it could not be written.
bool SaveBmp24(const Image& image, std::string_view gamePath);

}  // namespace platform

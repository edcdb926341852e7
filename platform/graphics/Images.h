#pragma once
// Picture files, read in this one place: BMP (every picture of the game, and
// a photo a player picks), JPEG and GIF (its first frame; photos only). A
// picture is rows of 0x00RRGGBB pixels, or a surface of the display's
// format decoded straight into its own pixels. The format is judged by the
// content, not the name. What a file declares (its size, a JPEG's number of
// scans over its pixels) is judged against the limits of its use before
// anything is allocated or decoded; a file that cannot be read, is cut
// short, passes the limits or does not fit in memory answers nothing, and
// the caller says what that means.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Surface.h"

namespace platform {

enum class PictureUse { Game, Photo };

struct PictureLimits {
    bool takesJpegAndGif = false;
    int longestSide = 0;
    std::int64_t mostPixels = 0;
    std::int64_t mostFileBytes = 0;
    int mostJpegScans = 0;
    // A JPEG's scans times its pixels: the decoder's work.
    std::int64_t mostJpegScanPixels = 0;
};

// No game picture comes near these (the play field is 800 by 600); a few
// bytes of run-length data could otherwise ask for gigabytes. The file may
// hold the largest picture uncompressed at 32 bits, with its headers.
inline constexpr PictureLimits kGamePictureLimits{false, 8192, 4096 * 4096, 4LL * 4096 * 4096 + (1 << 20), 0, 0};
// A photo may come from any camera. A progressive JPEG costs the decoder a
// pass over every pixel for each scan: cameras and programs write about
// ten, while a hundred kilobytes of crafted scans over a large declared
// picture could keep it busy for minutes. So the work is bounded, the
// scans times the pixels, at ten scans of the largest photo; the count of
// scans is bounded too, for the fixed cost each scan has however small the
// picture.
inline constexpr PictureLimits kPhotoLimits{true, 65535, 40'000'000, 64LL * 1024 * 1024, 300, 10 * 40'000'000LL};

constexpr const PictureLimits& LimitsOf(PictureUse use)
{
    return use == PictureUse::Photo ? kPhotoLimits : kGamePictureLimits;
}

enum class PictureProblem {
    None,
    NotAPicture,  // unreadable, not a format the use takes, damaged or cut short
    TooLarge,     // a file or a declared picture over the limits
    OutOfMemory,
    Abandoned,  // stopped on request before it was whole
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, top row first

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Decodes a picture held in memory.
std::optional<Image> DecodeImage(std::string_view bytes, PictureUse use = PictureUse::Game);
// Reads a picture by game path (see Files.h).
std::optional<Image> LoadImageFile(std::string_view gamePath, PictureUse use = PictureUse::Game);
// Only the top left part of a game picture, at most width by height: the
// rest is never held in memory.
std::optional<Image> LoadImagePart(std::string_view gamePath, int width, int height);

// A game picture decoded into a new surface of the format.
std::shared_ptr<Surface> DecodeSurface(std::string_view bytes, PixelFormat format);

struct ReadPicture {
    std::optional<Image> image;  // set when problem is None
    PictureProblem problem = PictureProblem::NotAPicture;
};
// Decodes with the problem told; a long decode checks stop often and ends
// early when it turns true.
ReadPicture DecodePicture(std::string_view bytes, PictureUse use, const std::atomic<bool>* stop = nullptr);

// Why a file could not be read at all.
enum class FileTrouble {
    None,
    Missing,       // no such file (or a folder on its way is none)
    NoPermission,  // not allowed to read it
    Folder,
    NotAFile,  // a device, a FIFO, a socket
    Failed,    // the system failed to open or read it
};

// A picture file's bytes by host path: only a regular file (opened without
// waiting, so that a FIFO cannot stall the reader), within the limits'
// file size.
struct PictureFile {
    std::string bytes;
    PictureProblem problem = PictureProblem::NotAPicture;
    FileTrouble trouble = FileTrouble::None;  // a file not read: why, where known
};
PictureFile ReadPictureFile(const std::string& hostPath, const PictureLimits& limits);

// The bytes of an uncompressed 24-bit bitmap file of the image. The second
// form puts them in file, whose room, once reserved, serves every image of
// that size without taking more.
std::vector<std::uint8_t> EncodeBmp24(const Image& image);
void EncodeBmp24(const Image& image, std::vector<std::uint8_t>& file);
// Writes the image as a 24-bit bitmap file, replacing any earlier file
// (crash-safely); answers false when it could not be written.
bool SaveBmp24(const Image& image, std::string_view gamePath);

}  // namespace platform

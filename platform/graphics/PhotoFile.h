#pragma once
// Photos a player picks for the photo wizard, read by the host path the
// open-file dialog gave (never through the game-path resolver: a Linux file
// name may hold a backslash). Only a regular file is opened, its size and
// the picture's declared size are checked before anything large is read or
// decoded, and the format is judged by the content, not the name: JPEG,
// BMP or GIF (its first frame). The orientation a camera recorded in the
// file is applied, so the picture comes out upright.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/Images.h"

namespace platform {

inline constexpr std::int64_t kMaxPhotoFileBytes = 64LL * 1024 * 1024;
inline constexpr std::int64_t kMaxPhotoPixels = 40'000'000;

enum class PhotoProblem {
    None,
    NotAPicture,  // not a regular file, unreadable, or not a JPEG, BMP or GIF
    TooLarge,     // a file or a declared picture over the limits
};

struct PhotoRead {
    std::shared_ptr<const Image> image;  // set when problem is None
    PhotoProblem problem = PhotoProblem::NotAPicture;
};

PhotoRead ReadPhotoFile(const std::string& hostPath);

}  // namespace platform

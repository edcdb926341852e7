#pragma once
// Photos a player picks for the photo wizard, read by the host path the
// open-file dialog gave (never through the game-path resolver: a Linux file
// name may hold a backslash) and decoded by the one picture reader with the
// photo limits (Images.h): a regular file only, its size, the picture's
// declared size and a JPEG's scans judged before anything large is read or
// decoded, the format judged by the content (JPEG, BMP or GIF, its first
// frame), the orientation a camera recorded applied.

#include <atomic>
#include <memory>
#include <string>

#include "platform/graphics/Images.h"

namespace platform {

enum class PhotoProblem {
    None,
    CannotRead,   // no regular file that can be read: trouble tells why
    NotAPicture,  // read, and not a JPEG, BMP or GIF, damaged, or one too costly to decode
    TooLarge,     // a file or a declared picture over the limits, or one that does not fit in memory
    Abandoned,    // stop turned true before the photo was whole
};

struct PhotoRead {
    std::shared_ptr<const Image> image;  // set when problem is None
    PhotoProblem problem = PhotoProblem::NotAPicture;
    FileTrouble trouble = FileTrouble::None;  // set when problem is CannotRead
};

// Reads and decodes the photo; a long decode checks stop often and gives up
// when it turns true. Touches nothing but the file, so it may run on a
// thread of its own.
PhotoRead ReadPhotoFile(const std::string& hostPath, const std::atomic<bool>* stop = nullptr);

}  // namespace platform

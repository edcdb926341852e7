#pragma once
// The game's pictures, each file decoded once for each pixel format and
// shared by every surface and bitmap made from it for as long as any of
// them lives. A picture is keyed by the file itself (its device and inode),
// so that every name of one file (another letter case, a folder and "..",
// a link) shares one copy, and it is read again once the file has changed
// (its size or its time). The shared pixels are never written: DirectDraw
// surfaces and GDI bitmaps copy them before their first write.
//
// The pictures held together may take at most kMostPicturePixelsHeld
// pixels: a game whose data asks for more gets "cannot be loaded" for every
// picture beyond, and the first refusal is reported (again only after
// every picture was let go, as a new game starts). A file that could not be
// decoded is remembered while it is unchanged, so that a thousand objects
// naming it read it once.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/graphics/Surface.h"

namespace platform {

// Near three times every picture of the demo together (11.5 megapixels, of
// which its walkthroughs hold at most 7 at once, the screens kept built
// among them), with room for the largest single picture; 128 MB at 32 bits
// a pixel, so that a crafted game stays within a few hundred megabytes.
inline constexpr std::int64_t kMostPicturePixelsHeld = 32'000'000;

// The picture by game path in the format, or nothing when it cannot be
// loaded (the caller reports what that means).
std::shared_ptr<const Surface> SharedPicture(std::string_view gamePath, PixelFormat format);

// The pixels of the pictures held now.
std::int64_t PicturePixelsHeld();

}  // namespace platform

#pragma once
// The headless media service: nothing is heard. The registered decoder tells
// whether a file can be played and how long it lasts; positions and ends
// follow the platform clock, so on the virtual clock a sound plays exactly
// until its end.

#include <memory>

#include "platform/sound/Media.h"

namespace platform {

std::unique_ptr<Media> MakeHeadlessMedia();

}  // namespace platform

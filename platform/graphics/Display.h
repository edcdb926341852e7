#pragma once
// The display as the game sees it. The game asks for 800 by 600 at 32 or 16
// bits; the real display mode is never changed: the mode is recorded, and
// full screen is a scaled borderless window (see DirectDraw.h). The display
// mode tests and sets of both drawing modes go through here, so a test can
// make a depth unavailable to both.

#include <optional>
#include <vector>

#include "platform/graphics/Surface.h"

namespace platform {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool operator==(const DisplayMode&) const = default;
};

// The mode the game set, or nothing while the desktop's own mode is on.
std::optional<DisplayMode> GetGameDisplayMode();
// Whether the display would take a mode (16 or 32 bits, sides 1 to 8192,
// depth not refused by a test).
bool IsDisplayModeAvailable(const DisplayMode& mode);
// Records a mode (after IsDisplayModeAvailable) or the desktop's (nothing).
void SetGameDisplayMode(std::optional<DisplayMode> mode);
// The pixel format of a depth: 32 bits is 8-8-8, 16 bits is 5-6-5 unless a
// test asks for 5-5-5. Nothing for other depths.
std::optional<PixelFormat> PixelFormatOfDepth(int bitsPerPixel);
// The format surfaces get: that of the game's mode, 32-bit on the desktop.
PixelFormat CurrentDisplayPixelFormat();

// Test hooks.
void SetRefusedDisplayDepths(std::vector<int> depths);
void SetSixteenBitPixelFormat(PixelFormat format);
// Desktop mode, nothing refused, 5-6-5.
void ResetDisplayForTests();

}  // namespace platform

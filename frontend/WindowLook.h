#pragma once
// The shared look of the front-end windows: the bevel frame, the places of
// the three title buttons, the 1-pixel offset of each highlighted picture
// from its normal twin, and the masked copy the photo wizard lays the face
// with.

#include <array>
#include <cstdint>

#include "engine/model/GameObject.h"
#include "platform/forms/Forms.h"

namespace frontend {

class FrontEndForm;

struct BevelLine {
    platform::LineEnds ends;
    std::uint32_t xrgb = 0;
};

// The sixteen lines of a window's bevel, in the order they are laid (each
// over the ones before): top, bottom, right, left, outer ring first.
std::array<BevelLine, 16> BevelLines(double widthPixels, double heightPixels);

}  // namespace frontend

namespace GlobalVariables {

// The minimise, maximise and close pictures at the window's top right.
void PlaceTitleButtons(frontend::FrontEndForm& frm, platform::ControlId first, platform::ControlId second,
                       platform::ControlId third);
// Each even picture of first..last 1 pixel right of and below its odd twin.
void OffsetPressedImages(frontend::FrontEndForm& pictures, std::int16_t first, std::int16_t last);
// Copies width by height from the source context's (0, 0) to (x, y) of the
// destination, leaving out every source pixel of the key colour (a colour
// value, red in the low byte).
void BlitTransparent(GdiHandle destination, GdiHandle source, std::int16_t x, std::int16_t y, std::int16_t width,
                     std::int16_t height, std::int32_t key);

}  // namespace GlobalVariables

#pragma once
// Where a frame of an object lands: the object's position plus the frame's
// screen position, worked out alike by drawing and by the hit tests.
//
// Drawing and hit tests add positions up differently, and both on purpose:
// an object draws its frames at the offset it is given plus the frame
// position and gives each child its own position as the child's offset,
// while a hit test gives each child the point minus the object's position,
// so every ancestor's position is taken off. The two agree for children and
// grandchildren of a screen at 0, 0.

#include <cstdint>

#include "engine/globals/Numbers.h"
#include "engine/model/AnimationFrame.h"
#include "engine/model/BaseGameObject.h"

namespace frameplace {

// Positions, sizes and texture corners come from data files and may lie
// anywhere in the 32-bit range: their sums are taken wide and saturate.
inline std::int32_t Sum(std::int64_t a, std::int64_t b) { return Numbers::SaturateToInt32(a + b); }

struct FramePlace {
    std::int32_t x;
    std::int32_t y;
};

inline FramePlace PlaceOf(const AnimationFrame& frame, std::int16_t xpos, std::int16_t ypos)
{
    return {BaseGameObject::GetFramePosition(xpos, frame.ScreenX),
            BaseGameObject::GetFramePosition(ypos, frame.ScreenY)};
}

}  // namespace frameplace

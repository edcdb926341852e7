#pragma once
// One rectangle of an object's picture and where it is shown. The record is
// shared: the object's frame table, every animation's current frames and the
// spline step all refer to the same one.
//
// ScreenX and ScreenY are frame-position codes: -1 is the object's own
// position, any other negative -n is n pixels past it, 0 or more is a fixed
// position in the parent's coordinates.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AnimationFrame {
public:
    std::string Name;
    // Key of the frame's region list, or "nothing".
    std::string RegionName;
    std::int32_t textureX = 0;
    std::int32_t textureY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t ScreenX = 0;
    std::int32_t ScreenY = 0;
    // The object's size while this frame is shown first; both 0: the frame's size.
    std::int32_t FrameSetWidth = 0;
    std::int32_t FrameSetHeight = 0;
};

// The frames shown at one tick, one per frame set, first frame first.
using FrameList = std::vector<std::shared_ptr<AnimationFrame>>;

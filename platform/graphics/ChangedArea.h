#pragma once
// The parts of a picture that changed, as a few rectangles: overlapping or
// touching ones are merged into their bounding box, and past a handful all
// become one, so that whoever repaints them never walks a long list.

#include <span>
#include <vector>

#include "platform/graphics/Surface.h"

namespace platform {

class ChangedArea {
public:
    static constexpr std::size_t kMaxRects = 16;

    // Adds a rectangle (an empty one adds nothing).
    void Add(SurfaceRect rect);
    bool IsEmpty() const { return m_rects.empty(); }
    std::span<const SurfaceRect> Rects() const { return m_rects; }
    void Clear() { m_rects.clear(); }

private:
    std::vector<SurfaceRect> m_rects;
};

// The part two rectangles share (empty when none), and their bounding box.
SurfaceRect Intersection(const SurfaceRect& a, const SurfaceRect& b);
SurfaceRect BoundingBox(const SurfaceRect& a, const SurfaceRect& b);

}  // namespace platform

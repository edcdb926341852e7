/*
 * Keeps the changed parts of a surface as rectangles that never overlap or touch. Add merges a new
 * rectangle with each one it meets into their bounding box, and collapses the list into one box
 * once it exceeds kMaxRects.
 */
#include "platform/graphics/ChangedArea.h"

#include <algorithm>

namespace platform {

namespace {

bool OverlapOrTouch(const SurfaceRect& a, const SurfaceRect& b)
{
    // The comparisons use <=, so rectangles that share only an edge also count; for example, a
    // right of 10 and a left of 10 merge.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

SurfaceRect Intersection(const SurfaceRect& a, const SurfaceRect& b)
{
    const SurfaceRect shared{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                             std::min(a.bottom, b.bottom)};
    // Disjoint inputs give an inverted box, which is returned as the empty default rectangle.
    return shared.IsEmpty() ? SurfaceRect{} : shared;
}

SurfaceRect BoundingBox(const SurfaceRect& a, const SurfaceRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

void ChangedArea::Add(SurfaceRect rect)
{
    if (rect.IsEmpty())
        return;
    // A merged box may reach rectangles it did not touch before: look again
    // until none is left to take in.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = m_rects.begin(); it != m_rects.end(); ++it) {
            if (OverlapOrTouch(*it, rect)) {
                rect = BoundingBox(*it, rect);
                m_rects.erase(it);
                merged = true;
                break;
            }
        }
    }
    m_rects.push_back(rect);
    // Collapsing keeps the list short, at the cost of marking more area as changed than needed.
    if (m_rects.size() > kMaxRects) {
        SurfaceRect all = m_rects.front();
        for (const SurfaceRect& each : m_rects)
            all = BoundingBox(all, each);
        m_rects.assign(1, all);
    }
}

}  // namespace platform

/*
 * Cuts a face out of a photo. The outline's bounding box is found and the points are shifted so
 * the box starts at (0, 0). One row with a filled run is required before anything else is done.
 * CutOut then answers Resize's pixel reads lazily, caching each row's winding-rule runs the first
 * time that row is asked for.
 */
#include "frontend/wizard/FaceCut.h"

#include <algorithm>
#include <map>
#include <vector>

#include "frontend/wizard/Resize.h"
#include "platform/graphics/Gdi.h"

namespace frontend {

namespace {

struct Box {
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The outline must not be empty, since front() is read; CutFace checks for at least three points
// first. Width is max minus min, so x from 10 to 40 gives 30.
Box BoundsOf(std::span<const OutlinePoint> outline)
{
    std::int32_t minX = outline.front().x;
    std::int32_t maxX = minX;
    std::int32_t minY = outline.front().y;
    std::int32_t maxY = minY;
    for (const OutlinePoint& point : outline) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The cut-out's pixels, row by row as the resampler asks for them.
class CutOut {
public:
    CutOut(const platform::Image& photo, std::vector<platform::GdiPoint> polygon, Box box)
        : m_photo(photo), m_polygon(std::move(polygon)), m_box(box)
    {
    }

    // Reads outside the box return kInvalidColor, and box pixels outside the polygon return the
    // face grey.
    platform::ColorRef At(std::int32_t x, std::int32_t y)
    {
        if (x < 0 || y < 0 || x >= m_box.width || y >= m_box.height)
            return platform::kInvalidColor;
        if (!IsInside(x, y))
            return platform::ColorRefFromXrgb(kFaceGreyXrgb);
        // The offsets are added in 64 bits so that minX plus x cannot overflow.
        const std::int64_t photoX = std::int64_t{m_box.minX} + x;
        const std::int64_t photoY = std::int64_t{m_box.minY} + y;
        // The outline may reach half a pixel past the photo's edge; what
        // lies inside it there has no photo to keep and stays white.
        if (photoX >= m_photo.width || photoY >= m_photo.height)
            return platform::MakeColorRef(255, 255, 255);
        return platform::ColorRefFromXrgb(m_photo.At(static_cast<int>(photoX), static_cast<int>(photoY)));
    }

private:
    bool IsInside(std::int32_t x, std::int32_t y)
    {
        // Each row's runs are computed once and reused, since bilinear sampling reads the same row
        // for several target pixels.
        auto row = m_rows.find(y);
        if (row == m_rows.end())
            row =
                m_rows.emplace(y, platform::PolygonRuns(m_polygon, platform::PolygonFillMode::Winding, y, y + 1)).first;
        // A run covers left up to but not including right.
        return std::any_of(row->second.begin(), row->second.end(),
                           [x](const platform::SurfaceRect& run) { return x >= run.left && x < run.right; });
    }

    const platform::Image& m_photo;
    std::vector<platform::GdiPoint> m_polygon;
    Box m_box;
    std::map<std::int32_t, std::vector<platform::SurfaceRect>> m_rows;
};

}  // namespace

std::optional<platform::Image> CutFace(const platform::Image& photo, std::span<const OutlinePoint> outline)
{
    if (outline.size() < 3)
        return std::nullopt;
    const Box box = BoundsOf(outline);
    if (box.width <= 0 || box.height <= 0)
        return std::nullopt;
    std::vector<platform::GdiPoint> polygon;
    for (const OutlinePoint& point : outline)
        polygon.push_back({point.x - box.minX, point.y - box.minY});
    // A collinear outline has an area of nothing: no run in any row.
    bool enclosesAPixel = false;
    // The scan stops at the first row holding a run.
    for (std::int32_t y = 0; y < box.height && !enclosesAPixel; ++y)
        enclosesAPixel = !platform::PolygonRuns(polygon, platform::PolygonFillMode::Winding, y, y + 1).empty();
    if (!enclosesAPixel)
        return std::nullopt;
    CutOut cut(photo, std::move(polygon), box);
    // Resize reads the cut through the lambda while cut is still alive, shrinking or stretching
    // the box to 32 by 32.
    return Resize([&cut](std::int32_t x, std::int32_t y) { return cut.At(x, y); }, box.width, box.height, kFaceSide,
                  kFaceSide);
}

}  // namespace frontend

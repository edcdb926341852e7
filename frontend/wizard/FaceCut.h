#pragma once
// The cut of stage 2: the photo inside the clicked outline (closed from the
// last point back to the first, filled by the non-zero winding rule as a
// polygon region is), grey everywhere else in the outline's bounding box,
// shrunk to the 32-by-32 face. Only the pixels the resampling reads are
// worked out, so an outline as large as the photo costs no more than a
// small one.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/graphics/Images.h"

namespace frontend {

// One outline point: the click's place on the photo in photo pixels.
struct OutlinePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

inline constexpr int kFaceSide = 32;
// The grey outside the face, which stage 3 leaves out (0x00RRGGBB).
inline constexpr std::uint32_t kFaceGreyXrgb = 0x00C8C8C8u;

// The 32-by-32 face, or nothing when the outline encloses no pixel centre
// (fewer than three points, a bounding box without width or height, all
// points on one line).
std::optional<platform::Image> CutFace(const platform::Image& photo, std::span<const OutlinePoint> outline);

}  // namespace frontend

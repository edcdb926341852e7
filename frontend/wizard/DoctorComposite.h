#pragma once
// The picture of stage 3: the suit's top-left 64 by 96 pixels at (0, 32),
// the face over it at (16 + offset x, offset y) less its grey key pixels,
// grey everywhere else. Parts of the face past an edge are cut off.

#include <cstdint>

#include "platform/graphics/Images.h"

namespace frontend {

inline constexpr int kDoctorWidth = 64;
inline constexpr int kDoctorHeight = 128;
// The part of the suit the picture shows.
inline constexpr int kSuitWidth = kDoctorWidth;
inline constexpr int kSuitHeight = 96;

platform::Image ComposeDoctor(const platform::Image& face, const platform::Image& suit, std::int16_t nFaceOffsetX,
                              std::int16_t nFaceOffsetY);

}  // namespace frontend

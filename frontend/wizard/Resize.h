#pragma once
// The shrinking of the cut-out face: bilinear resampling, one channel at a
// time, with the wizard's own rounding (every weighted sum rounded once,
// halves to even). Colours here are colour values: red in the low byte,
// green, then blue (0x00BBGGRR).

#include <cstdint>
#include <functional>

#include "platform/graphics/Gdi.h"
#include "platform/graphics/Images.h"

namespace frontend {

// A source pixel's colour value; kInvalidColor where there is none.
using PixelReader = std::function<platform::ColorRef(std::int32_t x, std::int32_t y)>;

// The source of nOrigWidth by nOrigHeight resampled to nWidth by nHeight.
// A source pixel that cannot be read counts as black.
platform::Image Resize(const PixelReader& source, std::int32_t nOrigWidth, std::int32_t nOrigHeight,
                       std::int32_t nWidth, std::int32_t nHeight);

// val - 0.5 rounded, halves to even: for an odd whole number v, v - 1,
// which the next sample's weight of 1 makes up for. 32-bit, since a cut may
// be wider than 32,767 photo pixels.
std::int32_t floor(double val);
std::uint8_t ExtractR(std::int32_t CurrentColor);
std::uint8_t ExtractG(std::int32_t CurrentColor);
std::uint8_t ExtractB(std::int32_t CurrentColor);
// Per channel (255 - alpha) parts of oColorTo and alpha parts of
// oColorFrom, rounded once.
std::int32_t BlendColor(std::int32_t oColorFrom, std::int32_t oColorTo, std::int32_t alpha);

}  // namespace frontend

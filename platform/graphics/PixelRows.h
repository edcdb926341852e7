#pragma once
// Rows of pixels of any surface format turned into the 32-bit form windows
// and snapshots take: 0x00RRGGBB, or 0xFFRRGGBB for a window whose picture
// must be opaque in its top byte. Every presented 16-bit frame goes through
// here, so the rows are worked in explicit SSE2 steps of eight pixels on
// x86-64 (compilers leave the plain loop one pixel a step at -O2), with a
// plain loop elsewhere and for the last few pixels of a row.

#include <cstdint>

#include "platform/graphics/Surface.h"

namespace platform {

enum class TopByte : std::uint32_t { Clear = 0, Opaque = 0xFF000000u };

// width pixels of format from in (a row of a surface) to out, each as
// DecodeToXrgb gives it with the top byte set as asked.
void RowToXrgb(PixelFormat format, const std::uint8_t* in, std::uint32_t* out, int width, TopByte top);

// The same without the SSE2 steps, for comparison.
void RowToXrgbPlain(PixelFormat format, const std::uint8_t* in, std::uint32_t* out, int width, TopByte top);

}  // namespace platform

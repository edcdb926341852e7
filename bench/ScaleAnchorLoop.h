#pragma once
// The loop of the scaler's anchor (ScaleAnchor.h), in a file of its own: it
// alone is built for AVX2 and at -O3, so that the compiler widens it, and it
// includes nothing, so that no inline function of the standard library
// instantiated for the whole program comes from it.

#include <cstdint>

namespace bench {

// The plain bilinear loop: into is toWidth by toHeight, from fromWidth wide;
// result pixel (x, y) blends the source pixels at columns columnFirst[x] and
// the next, rows rowFirst[y] and the next, by the weights (0 to 256) of the
// second of each.
void ScaleRowsPlainly(const std::uint32_t* from, int fromWidth, std::uint32_t* into, int toWidth, int toHeight,
                      const std::int32_t* columnFirst, const std::int32_t* columnWeight, const std::int32_t* rowFirst,
                      const std::int32_t* rowWeight);

}  // namespace bench

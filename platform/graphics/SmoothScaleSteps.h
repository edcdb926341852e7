#pragma once
// The two blends of SmoothScaler, each written three ways (plain, SSE2,
// AVX2) that give the same bytes: between two columns of one source row,
// and between two blended rows. Only SmoothScale.cpp and SmoothScaleAvx2.cpp
// use them.

#include <cstdint>

#include "platform/graphics/SmoothScale.h"

namespace platform::smoothscale {

inline constexpr int kWhole = 256;
inline constexpr std::uint32_t kOpaque = 0xFF000000u;

// What the column blends read: a tap a result column (a whole number of
// eights), its SSE2 lanes and its AVX2 groups.
struct ColumnTables {
    const SmoothScaler::Tap* taps;
    const std::uint16_t* lanes;
    const SmoothScaler::EightColumns* groups;
};

// Result columns [left, right) of one source row into out (4 bytes a
// column, out holding column 0); the top byte of out is left undefined.
// The AVX2 way takes left and right as multiples of eight.
void BlendColumnsPlain(const std::uint8_t* row, const ColumnTables& columns, int left, int right, std::uint8_t* out);
void BlendColumnsSse2(const std::uint8_t* row, const ColumnTables& columns, int left, int right, std::uint8_t* out);
void BlendColumnsAvx2(const std::uint8_t* row, const ColumnTables& columns, int left, int right, std::uint8_t* out);

// Pixels [left, right) between rows a and b, weight the share of b; out is
// opaque.
void BlendRowsPlain(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t weight, int left, int right,
                    std::uint8_t* out);
void BlendRowsSse2(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t weight, int left, int right,
                   std::uint8_t* out);
void BlendRowsAvx2(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t weight, int left, int right,
                   std::uint8_t* out);

bool ProcessorHasAvx2();

}  // namespace platform::smoothscale

/*
 * Does the plain bilinear scale row by row. For each result row it picks the two source rows from
 * the row tables, and ScaleRow blends the four neighbours of each result pixel, channel by
 * channel, by the column and row weights. Only the three low bytes are blended, so the top byte of
 * every result is 0.
 */
#include "bench/ScaleAnchorLoop.h"

namespace bench {

namespace {

// One result row between two source rows; nothing read overlaps what is
// written, which the compiler must be told to widen the loop.
void ScaleRow(const std::uint32_t* __restrict top, const std::uint32_t* __restrict bottom, std::uint32_t wy,
              std::uint32_t* __restrict out, int toWidth, const std::int32_t* __restrict columnFirst,
              const std::int32_t* __restrict columnWeight)
{
    for (int x = 0; x < toWidth; ++x) {
        const std::int32_t c = columnFirst[x];
        const std::uint32_t wx = static_cast<std::uint32_t>(columnWeight[x]);
        // Reading c + 1 relies on columnFirst never exceeding fromWidth - 2.
        const std::uint32_t a = top[c], b = top[c + 1], d = bottom[c], e = bottom[c + 1];
        std::uint32_t pixel = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            // upper and lower are at most 255 * 256 = 65280, and the row blend at most 65280 *
            // 256, so nothing overflows 32 bits. Example: channels 0 and 255, wx 128 and wy 0 give
            // upper 32640 and a result of 32640 * 256 >> 16 = 127.
            const std::uint32_t upper = ((a >> shift) & 0xFF) * (256 - wx) + ((b >> shift) & 0xFF) * wx;
            const std::uint32_t lower = ((d >> shift) & 0xFF) * (256 - wx) + ((e >> shift) & 0xFF) * wx;
            pixel |= ((upper * (256 - wy) + lower * wy) >> 16) << shift;
        }
        out[x] = pixel;
    }
}

}  // namespace

void ScaleRowsPlainly(const std::uint32_t* from, int fromWidth, std::uint32_t* into, int toWidth, int toHeight,
                      const std::int32_t* columnFirst, const std::int32_t* columnWeight, const std::int32_t* rowFirst,
                      const std::int32_t* rowWeight)
{
    for (int y = 0; y < toHeight; ++y) {
        // The row after rowFirst[y] is read too, so rowFirst must stay below the source height
        // minus 1.
        const std::uint32_t* top = from + static_cast<std::ptrdiff_t>(rowFirst[y]) * fromWidth;
        ScaleRow(top, top + fromWidth, static_cast<std::uint32_t>(rowWeight[y]),
                 into + static_cast<std::ptrdiff_t>(y) * toWidth, toWidth, columnFirst, columnWeight);
    }
}

}  // namespace bench

#pragma once
// A picture scaled to another size with bilinear filtering, one part at a
// time, on the calling thread. A pixel of the result depends only on where it
// lies, never on the part it was scaled with, so the parts of a picture that
// changed can be scaled again alone and meet the rest exactly. Beyond its
// edges the picture repeats its edge pixels. Pixels are 32-bit 0x??RRGGBB;
// the top byte of the source is ignored and that of the result is 0xFF.
//
// Full screen shows the 800 by 600 picture through here when no graphics
// processor scales it: each channel is worked in 16-bit lanes, two SSE2
// passes (between two rows, then between two columns) on x86-64 and a plain
// loop elsewhere.

#include <cstdint>
#include <vector>

#include "platform/graphics/Surface.h"

namespace platform {

class SmoothScaler {
public:
    // Both sizes at least 1 by 1.
    SmoothScaler(int fromWidth, int fromHeight, int toWidth, int toHeight);

    int FromWidth() const { return m_fromWidth; }
    int FromHeight() const { return m_fromHeight; }
    int ToWidth() const { return static_cast<int>(m_columns.size()); }
    int ToHeight() const { return static_cast<int>(m_rows.size()); }

    // Writes the part `to` of the result (clipped to it) into `into`, whose
    // rows hold the whole result intoPitch bytes apart; `from` is the whole
    // source, its rows fromPitch bytes apart.
    void Scale(const std::uint8_t* from, int fromPitch, std::uint8_t* into, int intoPitch, const SurfaceRect& to) const;
    // The same one pixel at a time in plain code (for comparison).
    void ScalePlain(const std::uint8_t* from, int fromPitch, std::uint8_t* into, int intoPitch,
                    const SurfaceRect& to) const;

    // The part of the result that source pixels of `changed` reach: scaling
    // it again shows them, and no result pixel outside it depends on them.
    SurfaceRect Reach(const SurfaceRect& changed) const;

    // Where a result pixel reads the source along one side: two neighbours
    // and the share of the second, 0 to 256.
    struct Tap {
        int first = 0;
        int second = 0;
        std::uint16_t weight = 0;
    };

private:
    SurfaceRect Clipped(const SurfaceRect& to) const;
    // The source row between the two rows of a tap, for columns [left, right).
    // The row starts at column 0; only [left, right) is meant.
    const std::uint8_t* BlendRows(const std::uint8_t* from, int fromPitch, const Tap& row, int left, int right,
                                  bool plain) const;
    void ScaleRows(const std::uint8_t* from, int fromPitch, std::uint8_t* into, int intoPitch, const SurfaceRect& to,
                   bool plain) const;

    int m_fromWidth;
    int m_fromHeight;
    std::vector<Tap> m_columns;
    std::vector<Tap> m_rows;
    // Eight 16-bit lanes a result column: four of 256 - weight, four of weight.
    std::vector<std::uint16_t> m_columnLanes;
    mutable std::vector<std::uint32_t> m_scratch;
};

}  // namespace platform

#pragma once
// A picture scaled to another size with bilinear filtering, one part at a
// time, on the calling thread. A pixel of the result depends only on where it
// lies, never on the part it was scaled with, so the parts of a picture that
// changed can be scaled again alone and meet the rest exactly. Beyond its
// edges the picture repeats its edge pixels. Pixels are 32-bit 0x??RRGGBB;
// the top byte of the source is ignored and that of the result is 0xFF.
//
// Full screen shows the 800 by 600 picture through here when no graphics
// processor scales it. Each source row a part reads is first blended between
// two columns, then each result row between two such rows, every channel
// as (a * (256 - w) + b * w) >> 8 with the weights of the taps below; the
// blended rows are kept while the next result row reads them again. Three
// ways of working it give the same pixels: a plain loop, SSE2 (four pixels a
// step between rows, one between columns) and AVX2 (eight pixels a step both
// ways, a run of eight source pixels shuffled into place for each eight
// result columns). A scaler works the widest way the processor has.

#include <cstdint>
#include <vector>

#include "platform/graphics/Surface.h"

namespace platform {

enum class ScalePath { Plain, Sse2, Avx2 };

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
    // The same the given way, which this processor must have (Has).
    void ScaleWith(ScalePath path, const std::uint8_t* from, int fromPitch, std::uint8_t* into, int intoPitch,
                   const SurfaceRect& to) const;

    static bool Has(ScalePath path);
    // The way Scale works on this processor.
    static ScalePath WidestPath();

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

    // Eight result columns from a multiple of eight on, as the AVX2 way
    // reads them: a run of eight source pixels from base holds both
    // neighbours of each (their places in the run in first and second),
    // and the weights lie in the lanes the pixels take once widened to 16
    // bits (columns 0, 1, 4, 5 in low, 2, 3, 6, 7 in high, four each). A
    // base of -1: no run of eight holds them all (a picture shrunk).
    struct EightColumns {
        std::int32_t base = -1;
        std::int32_t first[8] = {};
        std::int32_t second[8] = {};
        std::uint16_t weightLow[16] = {};
        std::uint16_t weightHigh[16] = {};
    };

private:
    SurfaceRect Clipped(const SurfaceRect& to) const;

    int m_fromWidth;
    int m_fromHeight;
    std::vector<Tap> m_columns;
    std::vector<Tap> m_rows;
    // The column taps again, up to a whole number of eights (the last one
    // repeated), with their SSE2 lanes (four of 256 - weight, four of
    // weight a column) and their AVX2 groups.
    std::vector<Tap> m_paddedColumns;
    std::vector<std::uint16_t> m_columnLanes;
    std::vector<EightColumns> m_eightColumns;
    ScalePath m_path;
    // Two source rows blended between columns, and which rows they are.
    mutable std::vector<std::uint32_t> m_blended[2];
};

}  // namespace platform

/*
 * Scales one part of a picture at a time. The constructor turns the source and result sizes into
 * taps, one per result column and one per result row. It also pads the column taps to whole eights
 * and derives from them the SSE2 weight lanes and the AVX2 groups. ScaleWith clips the asked part
 * and blends each source row it needs between two columns into one of two kept buffers, then
 * blends each result row between two such buffers. Reach works backwards from changed source
 * pixels to the result part that must be scaled again.
 */
#include "platform/graphics/SmoothScale.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/SmoothScaleSteps.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace smoothscale {

namespace {

// memcpy reads the 4 bytes of pixel x with no alignment needed.
std::uint32_t Load(const std::uint8_t* row, int x)
{
    std::uint32_t pixel;
    std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, 4);
    return pixel;
}

void Store(std::uint8_t* row, int x, std::uint32_t pixel)
{
    std::memcpy(row + static_cast<std::size_t>(x) * 4, &pixel, 4);
}

// Each of the three colour channels between a and b; the top byte is 0.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t channelA = (a >> shift) & 0xFFu;
        const std::uint32_t channelB = (b >> shift) & 0xFFu;
        // With weight w from 0 to 256, channel 100 against 200 at w 64 gives (100 * 192 + 200 *
        // 64) >> 8 = 125; shifts stop before 24, so the top byte of the result stays 0.
        result |= ((channelA * (kWhole - weight) + channelB * weight) >> 8) << shift;
    }
    return result;
}

}  // namespace

void BlendColumnsPlain(const std::uint8_t* row, const ColumnTables& columns, int left, int right, std::uint8_t* out)
{
    // Column x is stored at offset x of out even when left is above 0, so out is indexed by result
    // column.
    for (int x = left; x < right; ++x) {
        const SmoothScaler::Tap& tap = columns.taps[x];
        Store(out, x, Blend(Load(row, tap.first), Load(row, tap.second), tap.weight));
    }
}

void BlendRowsPlain(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t weight, int left, int right,
                    std::uint8_t* out)
{
    // Only the row blend sets the top byte, which covers the undefined top byte the column blends
    // leave.
    for (int x = left; x < right; ++x)
        Store(out, x, Blend(Load(a, x), Load(b, x), weight) | kOpaque);
}

#if defined(__SSE2__)

// One result column a step: its two source neighbours side by side in
// 16-bit lanes, each multiplied by its share, the halves added.
void BlendColumnsSse2(const std::uint8_t* row, const ColumnTables& columns, int left, int right, std::uint8_t* out)
{
    // Each channel product is at most 255 * 256 and the two shares add to 256, so a 16-bit lane
    // never overflows and the logical shift is exact.
    const __m128i zero = _mm_setzero_si128();
    for (int x = left; x < right; ++x) {
        const SmoothScaler::Tap& tap = columns.taps[x];
        const std::uint32_t first = Load(row, tap.first);
        const std::uint32_t second = Load(row, tap.second);
        // Lanes 0 to 3 hold the channels of first and lanes 4 to 7 those of second, matching the
        // four 256 - weight then four weight lanes stored at 8 * x.
        const __m128i pair = _mm_unpacklo_epi8(
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(first)), _mm_cvtsi32_si128(static_cast<int>(second))),
            zero);
        const __m128i weighted = _mm_mullo_epi16(
            pair, _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns.lanes + std::size_t{8} * x)));
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
        Store(out, x, static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero))));
    }
}

// Four pixels a step, the rest one at a time.
void BlendRowsSse2(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t weight, int left, int right,
                   std::uint8_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i share = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i rest = _mm_set1_epi16(static_cast<short>(kWhole - weight));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    int x = left;
    // Each 16-byte load is four pixels; unpacklo widens pixels 0 and 1 and unpackhi pixels 2 and
    // 3.
    for (; x + 4 <= right; x += 4) {
        const std::size_t at = static_cast<std::size_t>(x) * 4;
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + at));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at));
        const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(first, zero), rest),
                                                         _mm_mullo_epi16(_mm_unpacklo_epi8(second, zero), share)),
                                           8);
        const __m128i high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(first, zero), rest),
                                                          _mm_mullo_epi16(_mm_unpackhi_epi8(second, zero), share)),
                                            8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
    BlendRowsPlain(a, b, weight, x, right, out);
}

#else

// Without SSE2 these names run the plain loops, so StepsOf still links and ScalePath::Sse2 gives
// the same bytes.
void BlendColumnsSse2(const std::uint8_t* row, const ColumnTables& columns, int left, int right, std::uint8_t* out)
{
    BlendColumnsPlain(row, columns, left, right, out);
}

void BlendRowsSse2(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t weight, int left, int right,
                   std::uint8_t* out)
{
    BlendRowsPlain(a, b, weight, left, right, out);
}

#endif

}  // namespace smoothscale

namespace {

using smoothscale::kWhole;

// The taps of `to` result pixels over `from` source pixels: result pixel i
// has its centre at (i + 0.5) * from / to - 0.5 in source pixels, worked out
// in integers so that every machine gets the same weights.
std::vector<SmoothScaler::Tap> TapsFor(int from, int to)
{
    std::vector<SmoothScaler::Tap> taps(static_cast<std::size_t>(to));
    // Taps default to {0, 0, 0}, so a one-pixel side reads pixel 0 every time.
    if (from < 2)
        return taps;  // one source pixel: every tap reads it alone
    const std::int64_t denominator = 2 * std::int64_t{to};
    for (int i = 0; i < to; ++i) {
        // 2 * from * centre, with the centre measured in result pixels; from 4 to 2 gives
        // numerator 2 at i = 0 and 10 at i = 1, over a denominator of 4.
        const std::int64_t numerator = (2 * std::int64_t{i} + 1) * from - to;
        SmoothScaler::Tap& tap = taps[static_cast<std::size_t>(i)];
        // A centre at or before pixel 0, as at the edges of an enlarged picture, reads pixel 0
        // alone.
        if (numerator <= 0) {
            tap = {0, 1, 0};
            continue;
        }
        const std::int64_t whole = numerator / denominator;
        // A centre at or past the last pixel reads it alone with the full share.
        if (whole >= from - 1) {
            tap = {from - 2, from - 1, kWhole};
            continue;
        }
        const std::int64_t part = numerator - whole * denominator;
        tap.first = static_cast<int>(whole);
        tap.second = tap.first + 1;
        // Rounded to nearest: from 4 to 2, i = 0 gives whole 0, part 2 and weight (512 + 2) / 4 =
        // 128, so tap {0, 1, 128} with centre 0.5.
        tap.weight = static_cast<std::uint16_t>((part * kWhole + denominator / 2) / denominator);
    }
    return taps;
}

// 13 gives 16, 16 stays 16.
int UpToEight(int n) { return (n + 7) / 8 * 8; }

// The AVX2 group of the eight taps from `taps`, if a run of eight source
// pixels holds them.
SmoothScaler::EightColumns GroupOf(const SmoothScaler::Tap* taps, int fromWidth)
{
    SmoothScaler::EightColumns group;
    if (fromWidth < 8)
        return group;
    // The run starts at the first tap's left neighbour but no later than fromWidth - 8, so loading
    // eight pixels from base stays in the row.
    const int base = std::min(taps[0].first, fromWidth - 8);
    for (int k = 0; k < 8; ++k) {
        const int first = taps[k].first - base;
        const int second = taps[k].second - base;
        if (first < 0 || first >= 8 || second < 0 || second >= 8)
            return group;
        group.first[k] = first;
        group.second[k] = second;
        // Lanes of a 128-bit half widened: its columns 0 and 1 low, 2 and 3 high.
        const int half = k / 4;
        const int inHalf = k % 4;
        std::uint16_t* lanes = inHalf < 2 ? group.weightLow : group.weightHigh;
        // k = 5 lies in half 1 and is its column 1, so its weight fills weightLow lanes 12 to 15.
        std::fill_n(lanes + half * 8 + (inHalf % 2) * 4, 4, taps[k].weight);
    }
    group.base = base;
    return group;
}

struct Steps {
    void (*columns)(const std::uint8_t*, const smoothscale::ColumnTables&, int, int, std::uint8_t*);
    void (*rows)(const std::uint8_t*, const std::uint8_t*, std::uint16_t, int, int, std::uint8_t*);
};

// Any path other than Avx2 or Sse2 falls back to the plain pair.
Steps StepsOf(ScalePath path)
{
    switch (path) {
    case ScalePath::Avx2:
        return {&smoothscale::BlendColumnsAvx2, &smoothscale::BlendRowsAvx2};
    case ScalePath::Sse2:
        return {&smoothscale::BlendColumnsSse2, &smoothscale::BlendRowsSse2};
    case ScalePath::Plain:
        break;
    }
    return {&smoothscale::BlendColumnsPlain, &smoothscale::BlendRowsPlain};
}

}  // namespace

SmoothScaler::SmoothScaler(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : m_fromWidth(std::max(fromWidth, 1)),
      m_fromHeight(std::max(fromHeight, 1)),
      m_columns(TapsFor(m_fromWidth, std::max(toWidth, 1))),
      m_rows(TapsFor(m_fromHeight, std::max(toHeight, 1))),
      m_path(WidestPath())
{
    m_paddedColumns = m_columns;
    // Repeating the last tap lets the AVX2 way blend whole eights past ToWidth; m_columns is never
    // empty, because the result width is at least 1.
    m_paddedColumns.resize(static_cast<std::size_t>(UpToEight(ToWidth())), m_columns.back());
    m_columnLanes.reserve(m_paddedColumns.size() * 8);
    for (const Tap& tap : m_paddedColumns) {
        // This order matches the pair layout in BlendColumnsSse2: first's channels against 256 -
        // weight, then second's against weight.
        m_columnLanes.insert(m_columnLanes.end(), 4, static_cast<std::uint16_t>(kWhole - tap.weight));
        m_columnLanes.insert(m_columnLanes.end(), 4, tap.weight);
    }
    for (std::size_t x = 0; x < m_paddedColumns.size(); x += 8)
        m_eightColumns.push_back(GroupOf(m_paddedColumns.data() + x, m_fromWidth));
    // Each buffer holds a whole padded row, so AVX2 blends up to a multiple of eight stay inside
    // it.
    for (std::vector<std::uint32_t>& blended : m_blended)
        blended.resize(m_paddedColumns.size());
}

bool SmoothScaler::Has(ScalePath path)
{
    switch (path) {
    case ScalePath::Plain:
        return true;
    case ScalePath::Sse2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case ScalePath::Avx2:
        // Checked on the running processor, while Sse2 is known when the code is built.
        return smoothscale::ProcessorHasAvx2();
    }
    return false;
}

ScalePath SmoothScaler::WidestPath()
{
    // Worked out once, on first use, trying the widest way first.
    static const ScalePath widest = [] {
        for (const ScalePath path : {ScalePath::Avx2, ScalePath::Sse2})
            if (Has(path))
                return path;
        return ScalePath::Plain;
    }();
    return widest;
}

SurfaceRect SmoothScaler::Clipped(const SurfaceRect& to) const
{
    return {std::max(to.left, 0), std::max(to.top, 0), std::min(to.right, ToWidth()), std::min(to.bottom, ToHeight())};
}

void SmoothScaler::Scale(const std::uint8_t* from, int fromPitch, std::uint8_t* into, int intoPitch,
                         const SurfaceRect& to) const
{
    ScaleWith(m_path, from, fromPitch, into, intoPitch, to);
}

void SmoothScaler::ScaleWith(ScalePath path, const std::uint8_t* from, int fromPitch, std::uint8_t* into, int intoPitch,
                             const SurfaceRect& to) const
{
    const SurfaceRect part = Clipped(to);
    if (part.IsEmpty())
        return;
    const Steps steps = StepsOf(path);
    const smoothscale::ColumnTables columns{m_paddedColumns.data(), m_columnLanes.data(), m_eightColumns.data()};
    // The AVX2 way blends whole groups of eight columns; the padded tables
    // and rows hold them.
    const bool inEights = path == ScalePath::Avx2;
    // For AVX2 a part from column 5 to 13 is blended between columns 0 and 16; the result row is
    // still written only from 5 to 13.
    const int blendLeft = inEights ? part.left / 8 * 8 : part.left;
    const int blendRight = inEights ? UpToEight(part.right) : part.right;
    // The two source rows blended last, kept for the result rows after.
    int held[2] = {-1, -1};
    int nextSlot = 0;
    // A row already held is returned without blending again. Otherwise the next slot is taken,
    // unless it holds `keep`, the other row of the same result row, which must survive until the
    // row blend reads it.
    const auto blendedRow = [&](int sourceRow, int keep) -> const std::uint8_t* {
        for (int slot = 0; slot < 2; ++slot)
            if (held[slot] == sourceRow)
                return reinterpret_cast<const std::uint8_t*>(m_blended[slot].data());
        int slot = nextSlot;
        if (held[slot] == keep && keep >= 0)
            slot = 1 - slot;
        nextSlot = 1 - slot;
        held[slot] = sourceRow;
        auto* out = reinterpret_cast<std::uint8_t*>(m_blended[slot].data());
        steps.columns(from + static_cast<std::ptrdiff_t>(sourceRow) * fromPitch, columns, blendLeft, blendRight, out);
        return out;
    };
    for (int y = part.top; y < part.bottom; ++y) {
        const Tap& row = m_rows[static_cast<std::size_t>(y)];
        std::uint8_t* out = into + static_cast<std::ptrdiff_t>(y) * intoPitch;
        // A share of 0 or 256 reads one row alone; the blend gives the same.
        const int firstRow = row.weight == kWhole ? row.second : row.first;
        const std::uint8_t* first = blendedRow(firstRow, -1);
        const std::uint8_t* second = row.weight == 0 || row.weight == kWhole ? first : blendedRow(row.second, firstRow);
        steps.rows(first, second, row.weight == kWhole ? 0 : row.weight, part.left, part.right, out);
    }
}

SurfaceRect SmoothScaler::Reach(const SurfaceRect& changed) const
{
    if (changed.IsEmpty())
        return {};
    // Taps only move on along a side, so those that read the changed
    // columns (or rows) follow one another.
    const auto span = [](const std::vector<Tap>& taps, int low, int high) {
        // Both neighbours of the taps only grow along a side, so partition_point finds the first
        // tap whose second reaches low and the first whose first reaches high. A tap whose weight
        // is 0 or 256 still counts both neighbours, so the reach can be a little wider than the
        // pixels really read.
        const auto begin =
            std::partition_point(taps.begin(), taps.end(), [low](const Tap& t) { return t.second < low; });
        const auto end = std::partition_point(begin, taps.end(), [high](const Tap& t) { return t.first < high; });
        return std::pair{static_cast<int>(begin - taps.begin()), static_cast<int>(end - taps.begin())};
    };
    // From 4 columns to 2 (taps {0,1} and {2,3}), changed columns [1, 2) reach result columns [0,
    // 1).
    const auto [left, right] = span(m_columns, changed.left, changed.right);
    const auto [top, bottom] = span(m_rows, changed.top, changed.bottom);
    if (left >= right || top >= bottom)
        return {};
    return {left, top, right, bottom};
}

}  // namespace platform

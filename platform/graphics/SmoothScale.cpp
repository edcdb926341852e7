#include "platform/graphics/SmoothScale.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr int kWhole = 256;

// The taps of `to` result pixels over `from` source pixels: result pixel i
// has its centre at (i + 0.5) * from / to - 0.5 in source pixels, worked out
// in integers so that every machine gets the same weights.
std::vector<SmoothScaler::Tap> TapsFor(int from, int to)
{
    std::vector<SmoothScaler::Tap> taps(static_cast<std::size_t>(to));
    if (from < 2)
        return taps;  // one source pixel: every tap reads it alone
    const std::int64_t denominator = 2 * std::int64_t{to};
    for (int i = 0; i < to; ++i) {
        const std::int64_t numerator = (2 * std::int64_t{i} + 1) * from - to;
        SmoothScaler::Tap& tap = taps[static_cast<std::size_t>(i)];
        if (numerator <= 0) {
            tap = {0, 1, 0};
            continue;
        }
        const std::int64_t whole = numerator / denominator;
        if (whole >= from - 1) {
            tap = {from - 2, from - 1, kWhole};
            continue;
        }
        const std::int64_t part = numerator - whole * denominator;
        tap.first = static_cast<int>(whole);
        tap.second = tap.first + 1;
        tap.weight = static_cast<std::uint16_t>((part * kWhole + denominator / 2) / denominator);
    }
    return taps;
}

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
        result |= ((channelA * (kWhole - weight) + channelB * weight) >> 8) << shift;
    }
    return result;
}

#if defined(__SSE2__)

// Four pixels a step between two rows, the rest one at a time.
void BlendRowsSse2(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, int left, int right,
                   std::uint16_t weight)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i share = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i rest = _mm_set1_epi16(static_cast<short>(kWhole - weight));
    int x = left;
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
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_packus_epi16(low, high));
    }
    for (; x < right; ++x)
        Store(out, x, Blend(Load(a, x), Load(b, x), weight));
}

// One result pixel a step: its two source neighbours side by side in 16-bit
// lanes, each multiplied by its share, the halves added.
void BlendColumnsSse2(const std::uint8_t* row, std::uint8_t* out, int left, int right,
                      const std::vector<SmoothScaler::Tap>& taps, const std::uint16_t* lanes)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    for (int x = left; x < right; ++x) {
        const SmoothScaler::Tap& tap = taps[static_cast<std::size_t>(x)];
        const __m128i pair = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + static_cast<std::size_t>(tap.first) * 4)), zero);
        const __m128i weighted =
            _mm_mullo_epi16(pair, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + std::size_t{8} * x)));
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
        const __m128i pixel = _mm_or_si128(_mm_packus_epi16(sum, zero), opaque);
        const int value = _mm_cvtsi128_si32(pixel);
        std::memcpy(out + static_cast<std::size_t>(x) * 4, &value, 4);
    }
}

#endif

void BlendColumnsPlain(const std::uint8_t* row, std::uint8_t* out, int left, int right,
                       const std::vector<SmoothScaler::Tap>& taps)
{
    for (int x = left; x < right; ++x) {
        const SmoothScaler::Tap& tap = taps[static_cast<std::size_t>(x)];
        Store(out, x, Blend(Load(row, tap.first), Load(row, tap.second), tap.weight) | kOpaque);
    }
}

}  // namespace

SmoothScaler::SmoothScaler(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : m_fromWidth(std::max(fromWidth, 1)),
      m_fromHeight(std::max(fromHeight, 1)),
      m_columns(TapsFor(m_fromWidth, std::max(toWidth, 1))),
      m_rows(TapsFor(m_fromHeight, std::max(toHeight, 1))),
      m_scratch(static_cast<std::size_t>(m_fromWidth))
{
    m_columnLanes.reserve(m_columns.size() * 8);
    for (const Tap& tap : m_columns) {
        m_columnLanes.insert(m_columnLanes.end(), 4, static_cast<std::uint16_t>(kWhole - tap.weight));
        m_columnLanes.insert(m_columnLanes.end(), 4, tap.weight);
    }
}

SurfaceRect SmoothScaler::Clipped(const SurfaceRect& to) const
{
    return {std::max(to.left, 0), std::max(to.top, 0), std::min(to.right, ToWidth()), std::min(to.bottom, ToHeight())};
}

const std::uint8_t* SmoothScaler::BlendRows(const std::uint8_t* from, int fromPitch, const Tap& row, int left,
                                            int right, bool plain) const
{
    const std::uint8_t* first = from + static_cast<std::ptrdiff_t>(row.first) * fromPitch;
    const std::uint8_t* second = from + static_cast<std::ptrdiff_t>(row.second) * fromPitch;
    if (row.weight == 0)
        return first;
    if (row.weight == kWhole)
        return second;
    auto* out = reinterpret_cast<std::uint8_t*>(m_scratch.data());
#if defined(__SSE2__)
    if (!plain) {
        BlendRowsSse2(first, second, out, left, right, row.weight);
        return out;
    }
#endif
    (void)plain;
    for (int x = left; x < right; ++x)
        Store(out, x, Blend(Load(first, x), Load(second, x), row.weight));
    return out;
}

void SmoothScaler::ScaleRows(const std::uint8_t* from, int fromPitch, std::uint8_t* into, int intoPitch,
                             const SurfaceRect& to, bool plain) const
{
    const SurfaceRect part = Clipped(to);
    if (part.IsEmpty())
        return;
    // The source columns the part reads.
    const int left = m_columns[static_cast<std::size_t>(part.left)].first;
    const int right = m_columns[static_cast<std::size_t>(part.right - 1)].second + 1;
    // A single source column has no neighbour to load beside it.
    const bool sse2 = !plain && m_fromWidth >= 2;
    for (int y = part.top; y < part.bottom; ++y) {
        const std::uint8_t* row = BlendRows(from, fromPitch, m_rows[static_cast<std::size_t>(y)], left, right, plain);
        std::uint8_t* out = into + static_cast<std::ptrdiff_t>(y) * intoPitch;
#if defined(__SSE2__)
        if (sse2) {
            BlendColumnsSse2(row, out, part.left, part.right, m_columns, m_columnLanes.data());
            continue;
        }
#endif
        (void)sse2;
        BlendColumnsPlain(row, out, part.left, part.right, m_columns);
    }
}

void SmoothScaler::Scale(const std::uint8_t* from, int fromPitch, std::uint8_t* into, int intoPitch,
                         const SurfaceRect& to) const
{
    ScaleRows(from, fromPitch, into, intoPitch, to, false);
}

void SmoothScaler::ScalePlain(const std::uint8_t* from, int fromPitch, std::uint8_t* into, int intoPitch,
                              const SurfaceRect& to) const
{
    ScaleRows(from, fromPitch, into, intoPitch, to, true);
}

SurfaceRect SmoothScaler::Reach(const SurfaceRect& changed) const
{
    if (changed.IsEmpty())
        return {};
    // Taps only move on along a side, so those that read the changed
    // columns (or rows) follow one another.
    const auto span = [](const std::vector<Tap>& taps, int low, int high) {
        const auto begin =
            std::partition_point(taps.begin(), taps.end(), [low](const Tap& t) { return t.second < low; });
        const auto end = std::partition_point(begin, taps.end(), [high](const Tap& t) { return t.first < high; });
        return std::pair{static_cast<int>(begin - taps.begin()), static_cast<int>(end - taps.begin())};
    };
    const auto [left, right] = span(m_columns, changed.left, changed.right);
    const auto [top, bottom] = span(m_rows, changed.top, changed.bottom);
    if (left >= right || top >= bottom)
        return {};
    return {left, top, right, bottom};
}

}  // namespace platform

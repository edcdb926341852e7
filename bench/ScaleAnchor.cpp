/*
 * Builds, once per pair of sizes, the column and row tables the plain bilinear loop reads, then
 * hands them to ScaleRowsPlainly. Runs tells whether the processor has AVX2, which that loop is
 * built for.
 */
#include "bench/ScaleAnchor.h"

#include <algorithm>

#include "bench/ScaleAnchorLoop.h"

namespace bench {

namespace {

// Centre of result pixel i at (i + 0.5) * from / to - 0.5 source pixels:
// the first neighbour and the share of the second in 256ths.
void TapsFor(int from, int to, std::vector<std::int32_t>& first, std::vector<std::int32_t>& weight)
{
    first.resize(static_cast<std::size_t>(to));
    weight.resize(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        // Clamping makes the edge pixels repeat the outermost source pixel.
        const double centre = std::clamp((i + 0.5) * from / to - 0.5, 0.0, from - 1.0);
        // Capping whole at from - 2 keeps whole + 1 inside the source, so from must be at least 2.
        // At the last pixel, centre from - 1 gives whole from - 2 and weight 256.
        const int whole = std::min(static_cast<int>(centre), from - 2);
        first[static_cast<std::size_t>(i)] = whole;
        // Rounded to the nearest 256th. Example: from 800 and to 1440 give, for i 1, a centre of
        // 0.333, so first 0 and weight 85. For i 0 the centre clamps to 0, giving weight 0.
        weight[static_cast<std::size_t>(i)] = static_cast<std::int32_t>((centre - whole) * 256 + 0.5);
    }
}

}  // namespace

PlainBilinear::PlainBilinear(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : m_fromWidth(fromWidth), m_toWidth(toWidth), m_toHeight(toHeight)
{
    TapsFor(fromWidth, toWidth, m_columnFirst, m_columnWeight);
    TapsFor(fromHeight, toHeight, m_rowFirst, m_rowWeight);
}

bool PlainBilinear::Runs()
{
#if defined(__x86_64__) && defined(__GNUC__)
    // A GCC and Clang builtin, used only on x86-64; other builds report false.
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

void PlainBilinear::Scale(const std::uint32_t* from, std::uint32_t* into) const
{
    ScaleRowsPlainly(from, m_fromWidth, into, m_toWidth, m_toHeight, m_columnFirst.data(), m_columnWeight.data(),
                     m_rowFirst.data(), m_rowWeight.data());
}

}  // namespace bench

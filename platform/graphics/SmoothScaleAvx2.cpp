// The AVX2 way of SmoothScaler's blends. Only these functions are built for
// AVX2 (by their target attribute, not by a flag for the file), so nothing
// else of this file, nor an inline function it shares with others, can bring
// AVX2 instructions to a processor without them; the scaler calls them only
// where ProcessorHasAvx2 says so.
#include "platform/graphics/SmoothScaleSteps.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace platform::smoothscale {

#if defined(__x86_64__) && defined(__GNUC__)

bool ProcessorHasAvx2() { return __builtin_cpu_supports("avx2") != 0; }

namespace {

__attribute__((target("avx2"))) __m256i Load(const void* at)
{
    return _mm256_loadu_si256(static_cast<const __m256i*>(at));
}

// (a * (256 - weight) + b * weight) >> 8 in each 16-bit lane.
__attribute__((target("avx2"))) __m256i Blend16(__m256i a, __m256i b, __m256i weight)
{
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(kWhole), weight);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, rest), _mm256_mullo_epi16(b, weight)), 8);
}

}  // namespace

__attribute__((target("avx2"))) void BlendColumnsAvx2(const std::uint8_t* row, const ColumnTables& columns, int left,
                                                      int right, std::uint8_t* out)
{
    const __m256i zero = _mm256_setzero_si256();
    for (int x = left; x < right; x += 8) {
        const SmoothScaler::EightColumns& group = columns.groups[x / 8];
        if (group.base < 0) {
            BlendColumnsSse2(row, columns, x, x + 8, out);
            continue;
        }
        const __m256i run = Load(row + static_cast<std::size_t>(group.base) * 4);
        const __m256i first = _mm256_permutevar8x32_epi32(run, Load(group.first));
        const __m256i second = _mm256_permutevar8x32_epi32(run, Load(group.second));
        // Widened, each 128-bit half holds its columns 0, 1 (low) and 2, 3 (high).
        const __m256i low =
            Blend16(_mm256_unpacklo_epi8(first, zero), _mm256_unpacklo_epi8(second, zero), Load(group.weightLow));
        const __m256i high =
            Blend16(_mm256_unpackhi_epi8(first, zero), _mm256_unpackhi_epi8(second, zero), Load(group.weightHigh));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + static_cast<std::size_t>(x) * 4),
                            _mm256_packus_epi16(low, high));
    }
}

__attribute__((target("avx2"))) void BlendRowsAvx2(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t weight,
                                                   int left, int right, std::uint8_t* out)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i share = _mm256_set1_epi16(static_cast<short>(weight));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    int x = left;
    for (; x + 8 <= right; x += 8) {
        const std::size_t at = static_cast<std::size_t>(x) * 4;
        const __m256i first = Load(a + at);
        const __m256i second = Load(b + at);
        const __m256i low = Blend16(_mm256_unpacklo_epi8(first, zero), _mm256_unpacklo_epi8(second, zero), share);
        const __m256i high = Blend16(_mm256_unpackhi_epi8(first, zero), _mm256_unpackhi_epi8(second, zero), share);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at),
                            _mm256_or_si256(_mm256_packus_epi16(low, high), opaque));
    }
    BlendRowsSse2(a, b, weight, x, right, out);
}

#else

bool ProcessorHasAvx2() { return false; }

void BlendColumnsAvx2(const std::uint8_t* row, const ColumnTables& columns, int left, int right, std::uint8_t* out)
{
    BlendColumnsSse2(row, columns, left, right, out);
}

void BlendRowsAvx2(const std::uint8_t* a, const std::uint8_t* b, std::uint16_t weight, int left, int right,
                   std::uint8_t* out)
{
    BlendRowsSse2(a, b, weight, left, right, out);
}

#endif

}  // namespace platform::smoothscale

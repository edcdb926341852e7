/*
 * Turns a row of Xrgb8888, Rgb565 or Rgb555 pixels into 0x00RRGGBB words that carry the given top
 * byte. Where SSE2 is built in, a vector loop converts whole groups of eight and answers how many
 * it did. The scalar loop then finishes from that point, so any width works, including widths
 * under eight.
 */
#include "platform/graphics/PixelRows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

std::uint32_t Top(TopByte top) { return static_cast<std::uint32_t>(top); }

void PlainPixels(PixelFormat format, const std::uint8_t* in, std::uint32_t* out, int from, int width, TopByte top)
{
    const std::uint32_t topBits = Top(top);
    // The source's own top byte is cleared and replaced. memcpy reads each pixel whatever the
    // alignment of in.
    if (format == PixelFormat::Xrgb8888) {
        for (int x = from; x < width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, in + static_cast<std::size_t>(x) * 4, 4);
            out[x] = (pixel & 0x00FFFFFFu) | topBits;
        }
        return;
    }
    for (int x = from; x < width; ++x) {
        std::uint16_t pixel;
        std::memcpy(&pixel, in + static_cast<std::size_t>(x) * 2, 2);
        out[x] = DecodeToXrgb(format, pixel) | topBits;
    }
}

#if defined(__SSE2__)

// Eight 16-bit pixels a step: the channels are cut out and widened (their
// top bits repeated into the low bits) in 16-bit lanes, then green-blue and
// top-red are interleaved into four 32-bit pixels twice.
template <int redShift, int greenBits>
int WidenSse2(const std::uint8_t* in, std::uint32_t* out, int width, TopByte top)
{
    const __m128i five = _mm_set1_epi16(0x1F);
    const __m128i greenMask = _mm_set1_epi16((1 << greenBits) - 1);
    // Top(top) >> 16 leaves the top byte in the high half of a 16-bit lane, so ORing it with the
    // widened red gives each pixel's upper 16 bits.
    const __m128i topRed = _mm_set1_epi16(static_cast<short>(Top(top) >> 16));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + static_cast<std::size_t>(x) * 2));
        const __m128i red = _mm_and_si128(_mm_srli_epi16(pixels, redShift), five);
        const __m128i green = _mm_and_si128(_mm_srli_epi16(pixels, 5), greenMask);
        const __m128i blue = _mm_and_si128(pixels, five);
        // Widening repeats a channel's high bits into its low bits so that a full channel stays
        // full: red 0x1F becomes 0xF8 | 0x07 = 0xFF, and a six-bit green 0x3F becomes 0xFC | 0x03
        // = 0xFF.
        const __m128i red8 = _mm_or_si128(_mm_slli_epi16(red, 3), _mm_srli_epi16(red, 2));
        const __m128i green8 =
            _mm_or_si128(_mm_slli_epi16(green, 8 - greenBits), _mm_srli_epi16(green, 2 * greenBits - 8));
        const __m128i blue8 = _mm_or_si128(_mm_slli_epi16(blue, 3), _mm_srli_epi16(blue, 2));
        const __m128i greenBlue = _mm_or_si128(_mm_slli_epi16(green8, 8), blue8);
        const __m128i upper = _mm_or_si128(red8, topRed);
        // Interleaving puts greenBlue in the low half and top-red in the high half of each 32-bit
        // lane, so the bytes run top, red, green, blue from high to low.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_unpacklo_epi16(greenBlue, upper));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), _mm_unpackhi_epi16(greenBlue, upper));
    }
    return x;
}

int MaskSse2(const std::uint8_t* in, std::uint32_t* out, int width, TopByte top)
{
    const __m128i mask = _mm_set1_epi32(0x00FFFFFF);
    const __m128i topBits = _mm_set1_epi32(static_cast<int>(Top(top)));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const auto* from = reinterpret_cast<const __m128i*>(in + static_cast<std::size_t>(x) * 4);
        const __m128i low = _mm_or_si128(_mm_and_si128(_mm_loadu_si128(from), mask), topBits);
        const __m128i high = _mm_or_si128(_mm_and_si128(_mm_loadu_si128(from + 1), mask), topBits);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), high);
    }
    return x;
}

#endif

}  // namespace

void RowToXrgb(PixelFormat format, const std::uint8_t* in, std::uint32_t* out, int width, TopByte top)
{
    int done = 0;
#if defined(__SSE2__)
    // Any other format leaves done at 0, and the scalar loop then converts the whole row.
    switch (format) {
    case PixelFormat::Xrgb8888:
        done = MaskSse2(in, out, width, top);
        break;
    case PixelFormat::Rgb565:
        done = WidenSse2<11, 6>(in, out, width, top);
        break;
    case PixelFormat::Rgb555:
        done = WidenSse2<10, 5>(in, out, width, top);
        break;
    }
#endif
    // done is a multiple of eight, so after a vector loop at most seven pixels remain for this
    // call.
    PlainPixels(format, in, out, done, width, top);
}

// Runs the scalar loop alone over the whole row, even where SSE2 is built in.
void RowToXrgbPlain(PixelFormat format, const std::uint8_t* in, std::uint32_t* out, int width, TopByte top)
{
    PlainPixels(format, in, out, 0, width, top);
}

}  // namespace platform

/*
 * Resamples a picture read through a callback to a new size by bilinear interpolation, handling
 * blue, green and red one at a time. Colours are packed with red in the low byte, green in the
 * next and blue in the third. Each mixed colour is passed through BlendColor with white at alpha
 * 255 and stored as Xrgb in column-then-row order.
 */
#include "frontend/wizard/Resize.h"

#include <cmath>

namespace frontend {

namespace {

// std::lrint follows the current rounding mode; under the default one halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
std::int32_t RoundHalfEven(double value) { return static_cast<std::int32_t>(std::lrint(value)); }

std::int32_t Sample(const PixelReader& source, std::int32_t x, std::int32_t y)
{
    // Negative reads are treated as black (0).
    const auto colour = static_cast<std::int32_t>(source(x, y));
    return colour < 0 ? 0 : colour;
}

// gx parts of the first sample and fx parts of the second.
std::int32_t Mix(double g, double f, std::int32_t first, std::int32_t second)
{
    // The & 255 keeps the mixed value within one channel byte.
    return RoundHalfEven(g * first + f * second) & 255;
}

}  // namespace

std::int32_t floor(double val) { return RoundHalfEven(val - 0.5); }

// Red is the low byte, green the second and blue the third.
std::uint8_t ExtractR(std::int32_t CurrentColor) { return static_cast<std::uint8_t>(CurrentColor % 256); }
std::uint8_t ExtractG(std::int32_t CurrentColor) { return static_cast<std::uint8_t>((CurrentColor / 256) & 255); }
std::uint8_t ExtractB(std::int32_t CurrentColor) { return static_cast<std::uint8_t>((CurrentColor / 65536) & 255); }

std::int32_t BlendColor(std::int32_t oColorFrom, std::int32_t oColorTo, std::int32_t alpha)
{
    // Alpha 255 gives from unchanged, because (0 * to) / 255 + 255 * from / 255 = from. Alpha 0
    // gives to.
    auto channel = [alpha](std::uint8_t from, std::uint8_t to) {
        return RoundHalfEven(static_cast<double>((255 - alpha) * to) / 255 + static_cast<double>(alpha * from) / 255);
    };
    const std::int32_t red = channel(ExtractR(oColorFrom), ExtractR(oColorTo));
    const std::int32_t green = channel(ExtractG(oColorFrom), ExtractG(oColorTo));
    const std::int32_t blue = channel(ExtractB(oColorFrom), ExtractB(oColorTo));
    return red + 256 * green + 65536 * blue;
}

platform::Image Resize(const PixelReader& source, std::int32_t nOrigWidth, std::int32_t nOrigHeight,
                       std::int32_t nWidth, std::int32_t nHeight)
{
    platform::Image target;
    target.width = nWidth;
    target.height = nHeight;
    target.pixels.assign(static_cast<std::size_t>(nWidth) * nHeight, 0);
    // For a 40-pixel width shrunk to 32, rx = 1.25. Column 3 reads a = 3.75, so x = 3, fx = 0.75
    // and gx = 0.25: a quarter of column 3 and three quarters of column 4.
    const double rx = static_cast<double>(nOrigWidth) / nWidth;
    const double ry = static_cast<double>(nOrigHeight) / nHeight;
    constexpr std::int32_t kWhite = 255 + 256 * 255 + 65536 * 255;
    using Extract = std::uint8_t (*)(std::int32_t);
    // Blue, green, red: the order the channels are worked out in.
    const Extract channels[] = {ExtractB, ExtractG, ExtractR};
    for (std::int32_t i = 0; i < nWidth; ++i) {
        for (std::int32_t j = 0; j < nHeight; ++j) {
            const double a = i * rx;
            const std::int32_t x = floor(a);
            const double b = j * ry;
            const std::int32_t y = floor(b);
            // At the last row or column the neighbour is the pixel itself, so reads never pass the
            // source's size.
            const std::int32_t xn = x + 1 < nOrigWidth ? x + 1 : x;
            const std::int32_t yn = y + 1 < nOrigHeight ? y + 1 : y;
            const double fx = a - x;
            const double gx = 1 - fx;
            const double fy = b - y;
            const double gy = 1 - fy;
            const std::int32_t c00 = Sample(source, x, y);
            const std::int32_t c10 = Sample(source, xn, y);
            const std::int32_t c01 = Sample(source, x, yn);
            const std::int32_t c11 = Sample(source, xn, yn);
            std::int32_t result[3] = {};
            for (int k = 0; k < 3; ++k) {
                const Extract K = channels[k];
                // Each channel is mixed across x in the upper and lower rows, then those two
                // results are mixed across y.
                const std::int32_t top = Mix(gx, fx, K(c00), K(c10));
                const std::int32_t bottom = Mix(gx, fx, K(c01), K(c11));
                result[k] = Mix(gy, fy, top, bottom);
            }
            // result[0] holds blue, from the channel order above, so it goes into the third byte.
            const std::int32_t colour = result[2] + 256 * result[1] + 65536 * result[0];
            // With alpha 255 the blend returns colour unchanged.
            const auto blended = static_cast<platform::ColorRef>(BlendColor(colour, kWhite, 255));
            // Column i of row j is stored at j * nWidth + i.
            target.pixels[static_cast<std::size_t>(j) * nWidth + i] = platform::XrgbFromColorRef(blended);
        }
    }
    return target;
}

}  // namespace frontend

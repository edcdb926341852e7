/*
 * Builds the whole BMP file in memory (a 14-byte file header, a 40-byte info header, then the
 * pixel rows bottom-up) and writes it in one go.
 */
#include "tools/replay/Bitmap.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace replay {

namespace {

// Low byte first, as BMP stores its numbers; only the low 16 bits of value are kept.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

bool WriteBmp24(const std::string& hostPath, const platform::FrameBuffer& frame)
{
    constexpr std::uint32_t width = platform::FrameBuffer::kWidth;
    constexpr std::uint32_t height = platform::FrameBuffer::kHeight;
    // Each row is padded to a multiple of four bytes. For example, a width of 5 gives 15 bytes,
    // rounded up to (15 + 3) / 4 * 4 = 16.
    constexpr std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    constexpr std::uint32_t headerBytes = 14 + 40;
    constexpr std::uint32_t imageBytes = rowBytes * height;

    std::vector<std::uint8_t> out;
    out.reserve(headerBytes + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, headerBytes + imageBytes);
    // The two reserved fields, zero.
    Put32(out, 0);
    Put32(out, headerBytes);
    Put32(out, 40);  // BITMAPINFOHEADER
    Put32(out, width);
    Put32(out, height);  // positive: rows bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);

    for (int y = static_cast<int>(height) - 1; y >= 0; --y) {
        for (int x = 0; x < static_cast<int>(width); ++x) {
            // The pixel's low byte is blue, the next green and the next red; the top byte is
            // dropped.
            const std::uint32_t pixel = frame.At(x, y);
            out.push_back(static_cast<std::uint8_t>(pixel));        // blue
            out.push_back(static_cast<std::uint8_t>(pixel >> 8));   // green
            out.push_back(static_cast<std::uint8_t>(pixel >> 16));  // red
        }
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }

    std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    file.close();
    // The stream's state after close shows whether the write or the close failed.
    return static_cast<bool>(file);
}

}  // namespace replay

#include "platform/FrameBuffer.h"

#include <algorithm>
#include <cstring>

namespace platform {

void FrameBuffer::CopyFrom(const std::uint32_t* xrgb, int width, int height, int pitchPixels)
{
    if (!xrgb || width <= 0 || height <= 0 || pitchPixels < width)
        return;
    const int rows = std::min(height, kHeight);
    const int columns = std::min(width, kWidth);
    for (int y = 0; y < rows; ++y) {
        const std::uint32_t* source = xrgb + static_cast<std::ptrdiff_t>(y) * pitchPixels;
        std::uint32_t* target = m_pixels.data() + static_cast<std::size_t>(y) * kWidth;
        // Eight pixels at a time, which the compiler turns into vector
        // operations at the optimisation the game is built with.
        int x = 0;
        for (; x + 8 <= columns; x += 8)
            for (int i = 0; i < 8; ++i)
                target[x + i] = source[x + i] & 0x00FFFFFFu;
        for (; x < columns; ++x)
            target[x] = source[x] & 0x00FFFFFFu;
    }
}

}  // namespace platform

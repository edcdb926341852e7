/*
 * Copies a presented frame into the fixed-size picture one row at a time, through the shared row
 * converter, keeping only the part that overlaps the picture.
 */
#include "platform/FrameBuffer.h"

#include <algorithm>
#include <cstring>

#include "platform/PixelRows.h"

namespace platform {

void FrameBuffer::CopyFrom(const std::uint32_t* xrgb, int width, int height, int pitchPixels)
{
    // A null or empty frame, or one whose rows would overlap because the pitch is shorter than the
    // width, leaves the picture untouched.
    if (!xrgb || width <= 0 || height <= 0 || pitchPixels < width)
        return;
    // A 1024 by 768 frame gives only its top-left 800 by 600; a 640 by 480 frame leaves the rest
    // of the picture as it was.
    const int rows = std::min(height, kHeight);
    const int columns = std::min(width, kWidth);
    for (int y = 0; y < rows; ++y) {
        const std::uint32_t* source = xrgb + static_cast<std::ptrdiff_t>(y) * pitchPixels;
        std::uint32_t* target = m_pixels.data() + static_cast<std::size_t>(y) * kWidth;
        RowToXrgb(PixelFormat::Xrgb8888, reinterpret_cast<const std::uint8_t*>(source), target, columns,
                  TopByte::Clear);
    }
}

}  // namespace platform

/*
 * Converts a surface of any format into the fixed 800 by 600 XRGB buffer, one row at a time.
 */
#include "platform/graphics/FrameBuffer.h"

#include <algorithm>

#include "platform/graphics/PixelRows.h"
#include "platform/graphics/Surface.h"

namespace platform {

FrameBuffer::FrameBuffer(const Surface& frame) : FrameBuffer() { CopyFrom(frame); }

void FrameBuffer::Clear() { std::fill(m_pixels.begin(), m_pixels.end(), 0); }

void FrameBuffer::CopyFrom(const Surface& frame)
{
    // Cleared first, so rows and columns the frame does not reach stay black.
    Clear();
    const int rows = std::min(frame.Height(), kHeight);
    const int columns = std::min(frame.Width(), kWidth);
    for (int y = 0; y < rows; ++y)
        RowToXrgb(frame.Format(), frame.Row(y), m_pixels.data() + static_cast<std::size_t>(y) * kWidth, columns,
                  TopByte::Clear);
}

}  // namespace platform

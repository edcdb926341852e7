#pragma once
// The picture a window shows, as 800 by 600 pixels of 0x00RRGGBB: a copy
// taken when it is asked for (snapshots, tests), never one a frame.

#include <cstdint>
#include <vector>

#include "platform/forms/Window.h"

namespace platform {

class FrameBuffer {
public:
    static constexpr int kWidth = GameWindow::kPictureWidth;
    static constexpr int kHeight = GameWindow::kPictureHeight;

    // All black.
    FrameBuffer() : m_pixels(static_cast<std::size_t>(kWidth) * kHeight, 0) {}
    // The top left 800 by 600 of a frame in any format; black where the frame
    // does not reach.
    explicit FrameBuffer(const Surface& frame);

    // All black again, or frame's pixels as the constructor takes them: in
    // the room the buffer has, taking no more.
    void Clear();
    void CopyFrom(const Surface& frame);

    const std::vector<std::uint32_t>& Pixels() const { return m_pixels; }
    std::uint32_t At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * kWidth + x]; }

private:
    std::vector<std::uint32_t> m_pixels;
};

}  // namespace platform

#pragma once
// The picture a window shows: 800 by 600 pixels of 0x00RRGGBB, black at
// first. Both backends copy presented frames into one.

#include <cstdint>
#include <vector>

#include "platform/Window.h"

namespace platform {

class FrameBuffer {
public:
    static constexpr int kWidth = GameWindow::kPictureWidth;
    static constexpr int kHeight = GameWindow::kPictureHeight;

    FrameBuffer() : m_pixels(static_cast<std::size_t>(kWidth) * kHeight, 0) {}

    // Copies a frame in; the part outside the picture is dropped, the part
    // of the picture it does not cover stays as it was.
    void CopyFrom(const std::uint32_t* xrgb, int width, int height, int pitchPixels);

    const std::vector<std::uint32_t>& Pixels() const { return m_pixels; }
    std::uint32_t At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * kWidth + x]; }

private:
    std::vector<std::uint32_t> m_pixels;
};

}  // namespace platform

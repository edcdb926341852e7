/*
 * Fits the fixed picture size into a window by the smaller of the window's two scale ratios and
 * centres it, then maps window points back through that same rectangle.
 */
#include "platform/graphics/PictureFit.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/Window.h"

namespace platform {

namespace {
constexpr int kWidth = GameWindow::kPictureWidth;
constexpr int kHeight = GameWindow::kPictureHeight;
}  // namespace

PictureRect FitPicture(int windowWidth, int windowHeight)
{
    // A window with no area gets the picture at its own size at the origin.
    if (windowWidth <= 0 || windowHeight <= 0)
        return PictureRect{0, 0, kWidth, kHeight};
    // With the 800 by 600 picture, a 1920 by 1080 window gives a scale of min(2.4, 1.8) = 1.8, and
    // so 1440 by 1080 placed at x 240, y 0.
    const double scale =
        std::min(static_cast<double>(windowWidth) / kWidth, static_cast<double>(windowHeight) / kHeight);
    // Rounding keeps the side that fits exactly at the window's size.
    const int width = std::clamp(static_cast<int>(std::lround(kWidth * scale)), 1, windowWidth);
    const int height = std::clamp(static_cast<int>(std::lround(kHeight * scale)), 1, windowHeight);
    return PictureRect{(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

PicturePoint WindowToPicture(const PictureRect& picture, float windowX, float windowY)
{
    return PicturePoint{(windowX - static_cast<float>(picture.x)) * kWidth / static_cast<float>(picture.width),
                        (windowY - static_cast<float>(picture.y)) * kHeight / static_cast<float>(picture.height)};
}

}  // namespace platform

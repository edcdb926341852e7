/*
 * Places the fixed picture in a window at the largest scale that keeps its shape, centred with
 * bars on the spare sides, and maps window points back into picture coordinates through that
 * rectangle.
 */
#include "platform/PictureFit.h"

#include <algorithm>

#include "platform/Window.h"

namespace platform {

namespace {
constexpr float kWidth = GameWindow::kPictureWidth;
constexpr float kHeight = GameWindow::kPictureHeight;
}  // namespace

PictureRect FitPicture(int windowWidth, int windowHeight)
{
    // A window with no area gets the picture at its own size at the origin, so the rectangle never
    // has zero width or height.
    if (windowWidth <= 0 || windowHeight <= 0)
        return PictureRect{0, 0, kWidth, kHeight};
    // A 1600 by 900 window gives min(2, 1.5) = 1.5, so a 1200 by 900 picture at x 200, y 0.
    const float scale = std::min(windowWidth / kWidth, windowHeight / kHeight);
    const float width = kWidth * scale;
    const float height = kHeight * scale;
    return PictureRect{(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

PicturePoint WindowToPicture(const PictureRect& picture, float windowX, float windowY)
{
    // A point in the bars gives coordinates outside 0 to 800 or 0 to 600; nothing is clamped.
    return PicturePoint{(windowX - picture.x) * kWidth / picture.width,
                        (windowY - picture.y) * kHeight / picture.height};
}

}  // namespace platform

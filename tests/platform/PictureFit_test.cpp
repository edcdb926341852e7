#include <gtest/gtest.h>

#include "platform/PictureFit.h"

namespace platform {
namespace {

TEST(PictureFitTest, KeepsTheAspectRatioAndMapsTheMouseBack)
{
    struct Case {
        int windowWidth, windowHeight;
        PictureRect picture;
        float windowX, windowY;  // a window point
        PicturePoint expected;   // and where it lies in the picture
    };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}, 10.5f, 3.25f, {10.5f, 3.25f}},
        {1600, 1200, {0, 0, 1600, 1200}, 21, 7, {10.5f, 3.5f}},
        // Wide screen: bars left and right.
        {1920, 1080, {240, 0, 1440, 1080}, 240, 540, {0, 300}},
        // Tall window: bars above and below; a point on the bar lies outside.
        {800, 1000, {0, 200, 800, 600}, 400, 100, {400, -100}},
    };
    for (const Case& c : cases) {
        const PictureRect picture = FitPicture(c.windowWidth, c.windowHeight);
        EXPECT_FLOAT_EQ(picture.x, c.picture.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(picture.y, c.picture.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(picture.width, c.picture.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(picture.height, c.picture.height) << c.windowWidth << "x" << c.windowHeight;
        const PicturePoint point = WindowToPicture(picture, c.windowX, c.windowY);
        EXPECT_FLOAT_EQ(point.x, c.expected.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(point.y, c.expected.y) << c.windowWidth << "x" << c.windowHeight;
    }
}

}  // namespace
}  // namespace platform

#include <gtest/gtest.h>

#include "platform/graphics/PictureFit.h"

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
        {640, 480, {0, 0, 640, 480}, 320, 240, {400, 300}},
        // Wide screens: bars left and right.
        {1920, 1080, {240, 0, 1440, 1080}, 240, 540, {0, 300}},
        {1366, 768, {171, 0, 1024, 768}, 683, 384, {400, 300}},
        {3440, 1440, {760, 0, 1920, 1440}, 2680, 1440, {800, 600}},
        {1024, 600, {112, 0, 800, 600}, 100, 0, {-12, 0}},
        // Tall screens and windows: bars above and below; a point on a bar
        // lies outside the picture.
        {1280, 1024, {0, 32, 1280, 960}, 640, 512, {400, 300}},
        {1280, 1024, {0, 32, 1280, 960}, 0, 10, {0, -13.75f}},
        {800, 1000, {0, 200, 800, 600}, 400, 100, {400, -100}},
        // A window with no size yet shows the picture as it is.
        {0, 0, {0, 0, 800, 600}, 5, 6, {5, 6}},
    };
    for (const Case& c : cases) {
        const PictureRect picture = FitPicture(c.windowWidth, c.windowHeight);
        EXPECT_EQ(picture.x, c.picture.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(picture.y, c.picture.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(picture.width, c.picture.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(picture.height, c.picture.height) << c.windowWidth << "x" << c.windowHeight;
        const PicturePoint point = WindowToPicture(picture, c.windowX, c.windowY);
        EXPECT_FLOAT_EQ(point.x, c.expected.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(point.y, c.expected.y) << c.windowWidth << "x" << c.windowHeight;
    }
}

}  // namespace
}  // namespace platform

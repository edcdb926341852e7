// The resampling of the cut-out face, the cut itself and the composite on
// the suit, checked against pixel values worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "frontend/wizard/DoctorComposite.h"
#include "frontend/wizard/FaceCut.h"
#include "frontend/wizard/Resize.h"
#include "platform/graphics/Gdi.h"

namespace {

using frontend::OutlinePoint;
using platform::Image;

// Packs channels as 0x00RRGGBB, with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so
// Xrgb(200, 200, 200) is 0xC8C8C8.
constexpr std::uint32_t Xrgb(int r, int g, int b) { return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b; }
// The tests expect this grey wherever neither photo nor suit lands, and the composite leaves face
// pixels of exactly this value unlaid.
constexpr std::uint32_t kGrey = Xrgb(200, 200, 200);

// Fills pixels row by row, so pixel (x, y) sits at index y * width + x.
Image Made(int width, int height, const std::function<std::uint32_t(int, int)>& pixel)
{
    Image image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(pixel(x, y));
    return image;
}

// Samples the source through a callback that answers kInvalidColor for any point off the image,
// and asks Resize for a 32 by 32 result.
Image Resized(const Image& source)
{
    return frontend::Resize(
        [&source](std::int32_t x, std::int32_t y) {
            if (x < 0 || y < 0 || x >= source.width || y >= source.height)
                return platform::kInvalidColor;
            return platform::ColorRefFromXrgb(source.At(x, y));
        },
        source.width, source.height, 32, 32);
}

TEST(FaceResize, SamplesBilinearlyWithRoundingPerSum)
{
    const Image same = Made(32, 32, [](int x, int y) { return Xrgb(x * 7, y * 5, x ^ y); });
    const Image doubled = Made(64, 64, [](int x, int y) { return Xrgb(x * 3, y * 2, (x + y) % 256); });
    // Doubling puts output x 1 halfway between these two pixels, where red 127.5 is expected as
    // 128 and green 126.5 as 126. Output x 31 lies at 15.5, past the last column, and is expected
    // to keep column 15 unchanged.
    const Image half = Made(16, 16, [](int x, int y) {
        if (y == 0 && x == 0)
            return Xrgb(127, 126, 0);
        if (y == 0 && x == 1)
            return Xrgb(128, 127, 1);
        return Xrgb(x * 10, y, 50);
    });
    // Only the top-left 2 by 2 block is non-zero, holding 0, 1, 2 and 3, and halving puts output
    // (1, 1) at its centre. The expected value is 1, not the 2 that rounding the average 1.5 would
    // give. That fits rounding each row first: 0.5 and 2.5 go to 0 and 2, and their midpoint is 1.
    const Image greys = Made(16, 16, [](int x, int y) {
        const int grey = x < 2 && y < 2 ? x + 2 * y : 0;
        return Xrgb(grey, grey, grey);
    });
    // Going from 48 to 32 steps 1.5 source pixels per output pixel. Output x 1 lies at 1.5, where
    // red 7.5 is expected as 8, and x 3 lies at 4.5, where red 22.5 is expected as 22, so halves
    // go to the even neighbour.
    const Image ramp = Made(48, 48, [](int x, int y) { return Xrgb(5 * x, 5 * y, (x + y) % 256); });
    EXPECT_EQ(Resized(same).pixels, same.pixels);
    const Image fromDoubled = Resized(doubled);
    // Halving lands every sample exactly on a source pixel, so no blending is expected.
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i)
            ASSERT_EQ(fromDoubled.At(i, j), doubled.At(2 * i, 2 * j)) << i << "," << j;
    struct Case {
        const Image& source;
        int x, y;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {half, 1, 0, Xrgb(128, 126, 0)},    {half, 31, 0, half.At(15, 0)}, {greys, 1, 1, Xrgb(1, 1, 1)},
        {ramp, 1, 0, Xrgb(8, 0, 2)},        {ramp, 2, 0, Xrgb(15, 0, 3)},  {ramp, 3, 0, Xrgb(22, 0, 4)},
        {ramp, 31, 31, Xrgb(232, 232, 93)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resized(c.source).At(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(FaceResize, RoundingHelpersFollowTheirOwnRules)
{
    // These pin the helper's own results, including 3.0, which gives 2 here.
    EXPECT_EQ(frontend::floor(3.0), 2);
    EXPECT_EQ(frontend::floor(2.0), 2);
    EXPECT_EQ(frontend::floor(2.7), 2);
    EXPECT_EQ(frontend::floor(0.0), 0);
    const std::int32_t colour = 12 + 256 * 34 + 65536 * 56;
    const std::int32_t white = 255 + 256 * 255 + 65536 * 255;
    // In colour, byte 0 is 12, byte 1 is 34 and byte 2 is 56. Weight 255 is expected to give the
    // first colour whole and weight 0 the second.
    EXPECT_EQ(frontend::BlendColor(colour, white, 255), colour);
    EXPECT_EQ(frontend::BlendColor(colour, white, 0), white);
}

std::optional<Image> Cut(const Image& photo, std::vector<OutlinePoint> outline)
{
    return frontend::CutFace(photo, outline);
}

TEST(FaceCut, KeepsThePhotoInsideTheOutlineByTheWindingRule)
{
    const Image small = Made(8, 8, [](int x, int y) { return Xrgb(10 * x + 1, 10 * y + 1, 100); });
    // The same triangle in both turning directions must give the same cut, and its 4 by 4 bounding
    // box is scaled up 8 times.
    for (const auto& triangle :
         {std::vector<OutlinePoint>{{0, 0}, {4, 0}, {0, 4}}, std::vector<OutlinePoint>{{0, 4}, {4, 0}, {0, 0}}}) {
        const auto face = Cut(small, triangle);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->At(1, 0), Xrgb(2, 1, 100));
        // Output x 20 lies at source column 2.5 on row 0, halfway between photo Xrgb(21, 1, 100)
        // and a column the cut has turned grey. So (21 + 200) / 2 = 110.5 is expected as 110, and
        // likewise green as 100 and blue as 150.
        EXPECT_EQ(face->At(20, 0), Xrgb(110, 100, 150));
        EXPECT_EQ(face->At(31, 31), kGrey);
    }
    const auto square = Cut(small, {{2, 1}, {6, 1}, {6, 5}, {2, 5}});
    ASSERT_TRUE(square);
    EXPECT_EQ(square->At(0, 0), Xrgb(21, 11, 100));
    EXPECT_EQ(square->At(20, 0), Xrgb(46, 11, 100));
    // The box spans columns 2 to 5 and rows 1 to 4, and the far corner keeps photo (5, 4)
    // unblended.
    EXPECT_EQ(square->At(31, 31), Xrgb(51, 41, 100));
    // Both loops of a bow-tie stay: its left and right tips are photo.
    const auto bowTie = Cut(small, {{0, 0}, {8, 8}, {8, 0}, {0, 8}});
    ASSERT_TRUE(bowTie);
    EXPECT_EQ(bowTie->At(0, 16), Xrgb(1, 41, 100));
    EXPECT_EQ(bowTie->At(31, 16), Xrgb(71, 41, 100));
    EXPECT_EQ(bowTie->At(16, 0), kGrey);

    const Image large = Made(100, 100, [](int x, int y) { return Xrgb(x, y, 100); });
    // A star drawn in one stroke winds twice around its centre, and the photo value expected there
    // shows the centre is kept.
    const auto pentagram = Cut(large, {{50, 10}, {74, 83}, {12, 38}, {88, 38}, {26, 83}});
    ASSERT_TRUE(pentagram);
    EXPECT_EQ(pentagram->At(16, 17), Xrgb(50, 49, 100));  // the centre, outside by the even-odd rule
}

TEST(FaceCut, RefusesAnOutlineThatEnclosesNoPixel)
{
    const Image photo = Made(8, 8, [](int, int) { return Xrgb(1, 2, 3); });
    // Empty, one point, two points, and points all on one line enclose no area, so each is
    // expected to give no image.
    const std::vector<std::vector<OutlinePoint>> refused = {
        {}, {{1, 1}}, {{1, 1}, {5, 5}}, {{1, 1}, {5, 1}, {3, 1}}, {{1, 1}, {2, 2}, {3, 3}, {5, 5}}};
    for (const auto& outline : refused)
        EXPECT_FALSE(Cut(photo, outline)) << outline.size();
}

TEST(FaceCut, PointsFarOutOnAWidePhotoStayExact)
{
    // Past 2,184 pixels a point would not have fitted a 16-bit twips field.
    const Image wide = Made(4000, 8, [](int x, int) { return Xrgb(x >= 3000 ? 9 : 0, 0, 7); });
    const auto face = Cut(wide, {{3000, 0}, {3200, 0}, {3200, 8}, {3000, 8}});
    ASSERT_TRUE(face);
    // Only columns from 3000 on have red 9, so both corners reading 9 show the cut was taken from
    // the right place.
    EXPECT_EQ(face->At(0, 0), Xrgb(9, 0, 7));
    EXPECT_EQ(face->At(31, 31), Xrgb(9, 0, 7));
}

TEST(DoctorComposite, LaysTheFaceLessItsGreyOnTheSuitAndClipsAtEveryEdge)
{
    const std::uint32_t red = Xrgb(255, 0, 0);
    const std::uint32_t blue = Xrgb(0, 0, 255);
    const Image face = Made(32, 32, [&](int x, int y) {
        if ((x == 0 && y == 0) || (x == 31 && y == 31))
            return kGrey;
        return x == 1 && y == 0 ? Xrgb(200, 200, 201) : red;
    });
    const Image suit = Made(64, 96, [&](int, int) { return blue; });
    struct Case {
        std::int16_t offsetX, offsetY;
        int x, y;
        std::uint32_t expected;
    };
    // The face's left edge falls at x 16 + offsetX and its top at offsetY, on a grey canvas whose
    // suit starts at y 32. With offset -20, face column 31 lands at x 27; with offset 47, face
    // column 0 lands at x 63, the last column.
    const Case cases[] = {
        {0, 0, 16, 0, kGrey}, {0, 0, 17, 0, Xrgb(200, 200, 201)},
        {0, 0, 46, 31, red},  {0, 0, 47, 31, kGrey},
        {0, 0, 16, 32, blue}, {0, 1, 47, 32, blue},
        {-20, 0, 27, 0, red}, {-20, 0, 28, 0, kGrey},
        {47, 0, 63, 1, red},
    };
    for (const Case& c : cases) {
        const Image doctor = frontend::ComposeDoctor(face, suit, c.offsetX, c.offsetY);
        ASSERT_EQ(doctor.width, 64);
        ASSERT_EQ(doctor.height, 128);
        EXPECT_EQ(doctor.At(c.x, c.y), c.expected) << c.offsetX << "," << c.offsetY << " at " << c.x << "," << c.y;
    }
    // Off the canvas, and at the 16-bit limits where 16 + offset must not wrap.
    for (const auto& [dx, dy] : std::vector<std::pair<std::int16_t, std::int16_t>>{
             {48, 0}, {-48, 0}, {0, -32}, {0, 128}, {32767, 0}, {-32768, -32768}, {32767, 32767}}) {
        const Image doctor = frontend::ComposeDoctor(face, suit, dx, dy);
        // No red face pixel may land when the offset puts the face wholly off the canvas or at the
        // int16 extremes.
        EXPECT_EQ(std::count(doctor.pixels.begin(), doctor.pixels.end(), red), 0) << dx << "," << dy;
    }
    // A suit smaller than 64 by 96 gives only its overlap.
    const Image doctor = frontend::ComposeDoctor(face, Made(10, 10, [&](int, int) { return blue; }), 0, 100);
    EXPECT_EQ(doctor.At(9, 41), blue);
    EXPECT_EQ(doctor.At(10, 41), kGrey);
    EXPECT_EQ(doctor.At(9, 42), kGrey);
}

}  // namespace

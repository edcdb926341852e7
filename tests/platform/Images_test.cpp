/*
 * Checks the bitmap reader and writer against BMP bytes built by the fixtures. 24-bit and 8-bit
 * paletted pictures decode to one 32-bit value a pixel, top row first. Cut, empty or absurdly
 * sized input gives an empty answer, and a picture written by SaveBmp24 loads back unchanged
 * through LoadImageFile.
 */
#include <gtest/gtest.h>

#include "platform/Images.h"
#include "platform/BmpFixtures.h"

using bmpfixtures::Bmp24;
using bmpfixtures::Bmp8;
using bmpfixtures::TempFolder;
using platform::DecodeImage;
using platform::Image;

namespace {

// Three columns, so that every row ends in padding.
const std::vector<std::uint32_t> kPixels = {0x00FF0000, 0x0000FF00, 0x000000FF,
                                            0x00C8C8C8, 0x00123456, 0x00FFFFFF};

TEST(Images, Reads24BitBitmapTopRowFirst)
{
    // Each row holds three 3-byte pixels (9 bytes) padded to 12, so the reader must skip 3 padding
    // bytes a row to land on the next row's first pixel.
    const auto image = DecodeImage(Bmp24(3, 2, kPixels));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels, kPixels);
}

TEST(Images, ReadsPalettedBitmapThroughItsPalette)
{
    // Each byte is an index into the three-entry palette, so the indices 0,1,2,2,1,0 must come out
    // as those palette colours in the same order.
    const auto image = DecodeImage(Bmp8(3, 2, {0x00C8C8C8, 0x00FF00FF, 0x00102030}, {0, 1, 2, 2, 1, 0}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels,
              (std::vector<std::uint32_t>{0x00C8C8C8, 0x00FF00FF, 0x00102030, 0x00102030, 0x00FF00FF, 0x00C8C8C8}));
}

TEST(Images, RefusesBadFiles)
{
    const std::string whole = Bmp24(3, 2, kPixels);
    std::string absurd = Bmp24(3, 2, kPixels);
    // Offset 18 is the width field of the BMP info header; the file still holds only six pixels of
    // data, so the size check must refuse it rather than read past the end.
    bmpfixtures::Put(absurd, 18, 100000, 4);  // declared 100000 by 2 with six pixels of data
    std::string tallAbsurd = Bmp24(3, 2, kPixels);
    // Offset 22 is the height field, here 9000 rows against two rows of data.
    bmpfixtures::Put(tallAbsurd, 22, 9000, 4);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut in the last row", whole.substr(0, whole.size() - 4)},
        {"cut inside the header", whole.substr(0, 20)},
        {"empty", ""},
        {"not a picture", "hello, this is text and not a bitmap at all"},
        {"absurd width", absurd},
        {"absurd height", tallAbsurd},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DecodeImage(c.bytes)) << c.name;
}

TEST(Images, SavedBitmapReadsBackTheSame)
{
    TempFolder folder("images_save");
    Image image;
    image.width = 3;
    image.height = 2;
    image.pixels = kPixels;
    const std::string path = folder.Path() + "/face.bmp";
    ASSERT_TRUE(platform::SaveBmp24(image, path));

    const auto again = platform::LoadImageFile(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width, 3);
    EXPECT_EQ(again->height, 2);
    EXPECT_EQ(again->pixels, kPixels);
    // 24 bits per pixel, rows padded to four bytes.
    const std::vector<std::uint8_t> bytes = platform::EncodeBmp24(image);
    // Byte 28 is the bits-per-pixel field of the info header.
    EXPECT_EQ(bytes[28], 24);
    // A 54-byte header plus two rows of 9 pixel bytes, each padded to 12.
    EXPECT_EQ(bytes.size(), 54u + 2 * 12);
}

TEST(Images, MissingFileAnswersNothing)
{
    EXPECT_FALSE(platform::LoadImageFile("/nonexistent/tw/none.bmp"));
}

}  // namespace

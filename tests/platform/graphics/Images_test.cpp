#include <gtest/gtest.h>

#include "platform/graphics/Images.h"
#include "platform/BmpFixtures.h"
#include "support/MemoryLimit.h"

using bmpfixtures::Bmp24;
using bmpfixtures::Bmp8;
using bmpfixtures::TempFolder;
using platform::DecodeImage;
using platform::Image;

namespace {

// Three columns, so that every row ends in padding.
const std::vector<std::uint32_t> kPixels = {0x00FF0000, 0x0000FF00, 0x000000FF,
                                            0x00C8C8C8, 0x00123456, 0x00FFFFFF};

// The same picture stored top row first, as its negative height says.
std::string TopDown(int width, int height, const std::vector<std::uint32_t>& xrgb)
{
    const std::string bottomUp = Bmp24(width, height, xrgb);
    const std::size_t rowBytes = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
    std::string bytes = bottomUp.substr(0, 54);
    bmpfixtures::Put(bytes, 22, static_cast<std::uint32_t>(-height), 4);
    for (int row = height - 1; row >= 0; --row)
        bytes += bottomUp.substr(54 + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    return bytes;
}

TEST(Images, Reads24BitBitmapTopRowFirstWhicheverWayItIsStored)
{
    for (const std::string& file : {Bmp24(3, 2, kPixels), TopDown(3, 2, kPixels)}) {
        const auto image = DecodeImage(file);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 3);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->pixels, kPixels);
    }
    EXPECT_FALSE(DecodeImage(TopDown(3, 2, kPixels).substr(0, 54 + 12)));  // one row of two
}

TEST(Images, RefusesPicturesBeyondThePixelBudget)
{
    using bmpfixtures::Rle8EndingAtOnce;
    // A thousand bytes may declare a picture of gigabytes.
    EXPECT_LT(Rle8EndingAtOnce(5790, 5790).size(), 1100u);
    EXPECT_FALSE(DecodeImage(Rle8EndingAtOnce(5790, 5790)));
    EXPECT_FALSE(DecodeImage(Rle8EndingAtOnce(8192, 2049)));
    const auto atTheBudget = DecodeImage(Rle8EndingAtOnce(8192, 2048));
    ASSERT_TRUE(atTheBudget);
    EXPECT_EQ(atTheBudget->pixels.size(), static_cast<std::size_t>(platform::kMaxImagePixels));
}

TEST(Images, APictureThatDoesNotFitInMemoryIsNotLoaded)
{
    if (!memorylimit::kAvailable)
        GTEST_SKIP() << "the address sanitizer reserves address space of its own";
    const std::string picture = bmpfixtures::Rle8EndingAtOnce(4096, 4096);
    constexpr std::size_t kMegabyte = 1 << 20;
    // 16 MB of palette indexes, then 64 MB in 32 bits, then 64 MB in the
    // picture kept: the decoder runs out, then the conversion, then the copy.
    const struct {
        std::size_t room;
        int answer;  // 0 decoded whole, 1 not loaded
    } cases[] = {{8 * kMegabyte, 1}, {48 * kMegabyte, 1}, {136 * kMegabyte, 1}, {600 * kMegabyte, 0}};
    for (const auto& c : cases) {
        const int answer = memorylimit::RunWithRoom(c.room, [&] {
            const auto image = DecodeImage(picture);
            if (!image)
                return 1;
            return image->width == 4096 && image->pixels.size() == 4096u * 4096u ? 0 : 2;
        });
        EXPECT_EQ(answer, c.answer) << c.room / kMegabyte << " MB";
    }
}

TEST(Images, ReadsPalettedBitmapThroughItsPalette)
{
    const auto image = DecodeImage(Bmp8(3, 2, {0x00C8C8C8, 0x00FF00FF, 0x00102030}, {0, 1, 2, 2, 1, 0}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels,
              (std::vector<std::uint32_t>{0x00C8C8C8, 0x00FF00FF, 0x00102030, 0x00102030, 0x00FF00FF, 0x00C8C8C8}));
}

TEST(Images, RefusesBadFiles)
{
    const std::string whole = Bmp24(3, 2, kPixels);
    std::string absurd = Bmp24(3, 2, kPixels);
    bmpfixtures::Put(absurd, 18, 100000, 4);  // declared 100000 by 2 with six pixels of data
    std::string tallAbsurd = Bmp24(3, 2, kPixels);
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
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(bytes.size(), 54u + 2 * 12);
}

TEST(Images, MissingFileAnswersNothing)
{
    EXPECT_FALSE(platform::LoadImageFile("/nonexistent/tw/none.bmp"));
}

}  // namespace

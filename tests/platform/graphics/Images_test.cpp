/*
 * Tests decoding bitmap files into top-row-first XRGB images. It covers bottom-up and top-down
 * 24-bit files, 1- to 32-bit layouts with palettes and bit fields, the old 12-byte header and
 * run-length compression. The helpers build files byte by byte with bmpfixtures, writing header
 * fields at their offsets. Further tests load only the top-left part of a picture, refuse pictures
 * over the pixel budget or the memory at hand, refuse cut or absurd files, and save a 24-bit
 * bitmap that reads back the same.
 */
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
const std::vector<std::uint32_t> kPixels = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00C8C8C8, 0x00123456, 0x00FFFFFF};

// The same picture stored top row first, as its negative height says.
std::string TopDown(int width, int height, const std::vector<std::uint32_t>& xrgb)
{
    const std::string bottomUp = Bmp24(width, height, xrgb);
    // Each 24-bit row is rounded up to four bytes: 3 pixels take 9 bytes, stored in 12.
    const std::size_t rowBytes = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
    // The first 54 bytes are the file and info headers; the height at offset 22 is replaced by its
    // negative.
    std::string bytes = bottomUp.substr(0, 54);
    bmpfixtures::Put(bytes, 22, static_cast<std::uint32_t>(-height), 4);
    // Rows are appended from the last stored back to the first, which turns the bottom-up order
    // over.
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
    // Headers plus only 12 bytes, one of the two rows, must be refused.
    EXPECT_FALSE(DecodeImage(TopDown(3, 2, kPixels).substr(0, 54 + 12)));  // one row of two
}

// A bitmap file of any layout: headers, bit fields or palette (xrgb
// entries), then the data as given.
std::string Bitmap(int width, int height, int bitCount, std::uint32_t compression, const std::string& between,
                   const std::string& data, int paletteEntries = 0)
{
    // The header is written with the data size; the compression goes at offset 30 and the palette
    // count at 46.
    std::string bytes = bmpfixtures::Header(width, height, bitCount, 0, static_cast<std::uint32_t>(data.size()));
    bmpfixtures::Put(bytes, 30, compression, 4);
    bmpfixtures::Put(bytes, 46, static_cast<std::uint32_t>(paletteEntries), 4);
    bytes += between;
    // The data offset at 10 is written after the palette or bit fields are appended, so it points
    // just past them.
    bmpfixtures::Put(bytes, 10, static_cast<std::uint32_t>(bytes.size()), 4);
    return bytes + data;
}

std::string Words(std::initializer_list<std::uint32_t> values, int size)
{
    // Each value takes size bytes, written with Put one after another.
    std::string bytes(values.size() * static_cast<std::size_t>(size), '\0');
    std::size_t at = 0;
    for (const std::uint32_t value : values) {
        bmpfixtures::Put(bytes, at, value, size);
        at += static_cast<std::size_t>(size);
    }
    return bytes;
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

TEST(Images, ReadsEveryBitmapLayoutTopRowFirst)
{
    constexpr std::uint32_t kPlain = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
    const std::string palette = Words({0x102030, 0xF0E0D0, 0x0000FF, 0x00FF00}, 4);
    // The old header is made by cutting the info header to 12 bytes: size 12, then width, height,
    // planes and bit count in two bytes each, with the data offset 26 just past them.
    std::string core = bmpfixtures::Header(2, 1, 24, 0, 8);
    core.resize(14 + 12);
    bmpfixtures::Put(core, 14, 12, 4);
    bmpfixtures::Put(core, 18, 2, 2);
    bmpfixtures::Put(core, 20, 1, 2);
    bmpfixtures::Put(core, 22, 1, 2);
    bmpfixtures::Put(core, 24, 24, 2);
    bmpfixtures::Put(core, 10, 26, 4);
    // Pixels are stored blue, green, red: 30 20 10 reads as 0x102030, then white, then two padding
    // bytes end the row at eight.
    core += Bytes({0x30, 0x20, 0x10, 0xFF, 0xFF, 0xFF, 0, 0});
    // Worked cases: in the 1-bit row, 0xA0 0x80 give the bits 1 0 1 0 0 0 0 0 1, so palette
    // entries 1,0,1,0,0,0,0,0,1; 16-bit 0x0421 has 1 in each 5-bit field and becomes 0x08 in each
    // channel; index 5 past a two-entry palette reads as 0.
    const struct {
        const char* name;
        std::string bytes;
        int width;
        // In the run-length cases, pixels never written take palette entry 0, 0x102030; an odd
        // absolute run is padded with one byte; and pixels of a run past the right edge are
        // dropped.
        std::vector<std::uint32_t> pixels;
    } cases[] = {
        {"1 bit, a row over two bytes",
         Bitmap(9, 1, 1, kPlain, palette.substr(0, 8), Bytes({0xA0, 0x80, 0, 0}), 2),
         9,
         {0xF0E0D0, 0x102030, 0xF0E0D0, 0x102030, 0x102030, 0x102030, 0x102030, 0x102030, 0xF0E0D0}},
        {"4 bits", Bitmap(3, 1, 4, kPlain, palette, Bytes({0x01, 0x20, 0, 0}), 4), 3, {0x102030, 0xF0E0D0, 0x0000FF}},
        {"an index past the palette",
         Bitmap(2, 1, 8, kPlain, palette.substr(0, 8), Bytes({1, 5, 0, 0}), 2),
         2,
         {0xF0E0D0, 0}},
        {"16 bits, 5-5-5 by default",
         Bitmap(2, 1, 16, kPlain, "", Words({0x7C00, 0x0421}, 2)),
         2,
         {0xFF0000, 0x080808}},
        {"16 bits in 5-6-5 fields",
         Bitmap(4, 1, 16, kBitFields, Words({0xF800, 0x07E0, 0x001F}, 4), Words({0xF800, 0x07E0, 0x001F, 0x0841}, 2)),
         4,
         {0xFF0000, 0x00FF00, 0x0000FF, 0x080808}},
        {"32 bits in fields of another order",
         Bitmap(1, 1, 32, kBitFields, Words({0x0000FF, 0x00FF00, 0xFF0000}, 4), Words({0x00332211}, 4)),
         1,
         {0x112233}},
        {"32 bits plain, the top byte ignored", Bitmap(1, 1, 32, kPlain, "", Words({0xAB445566}, 4)), 1, {0x445566}},
        {"the old 12-byte header", core, 2, {0x102030, 0xFFFFFF}},
        // Bottom row: a run of two, three given pixels of which the last is
        // past the edge; top row: a jump to x 1, one pixel, the end.
        {"run-length 8 bits",
         Bitmap(4, 2, 8, kRle8, palette, Bytes({2, 1, 0, 3, 2, 3, 2, 0, 0, 0, 0, 2, 1, 0, 1, 3, 0, 1}), 4),
         4,
         {0x102030, 0x00FF00, 0x102030, 0x102030, 0xF0E0D0, 0xF0E0D0, 0x0000FF, 0x00FF00}},
        {"run-length 4 bits",
         Bitmap(5, 1, 4, kRle4, palette, Bytes({5, 0x12, 0, 3, 0x31, 0x20, 0, 1}), 4),
         5,
         {0xF0E0D0, 0x0000FF, 0xF0E0D0, 0x0000FF, 0xF0E0D0}},
    };
    for (const auto& c : cases) {
        const auto image = DecodeImage(c.bytes);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width, c.width) << c.name;
        EXPECT_EQ(image->pixels, c.pixels) << c.name;
        // The game's surfaces hold the same picture in their own format.
        for (const platform::PixelFormat format : {platform::PixelFormat::Xrgb8888, platform::PixelFormat::Rgb565}) {
            // Each surface pixel must equal the decoded XRGB pixel encoded for that format, for
            // both 32-bit and 5-6-5 surfaces.
            const auto surface = platform::DecodeSurface(c.bytes, format);
            ASSERT_TRUE(surface) << c.name;
            // Only the top row is compared.
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(surface->PixelAt(x, 0), platform::EncodeXrgb(format, image->At(x, 0))) << c.name;
        }
    }
}

TEST(Images, KeepsOnlyThePartOfAPictureThatIsAsked)
{
    bmpfixtures::TempFolder folder("images_part");
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            pixels.push_back(static_cast<std::uint32_t>(y * 16 + x));
    const std::string path = folder.Write("part.bmp", Bmp24(4, 3, pixels));
    // Asking for 2 by 2 keeps the top-left corner: 0 and 1 from the first row, 16 and 17 from the
    // second.
    const auto part = platform::LoadImagePart(path, 2, 2);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->width, 2);
    EXPECT_EQ(part->height, 2);
    EXPECT_EQ(part->pixels, (std::vector<std::uint32_t>{0, 1, 16, 17}));
    // A request larger than the picture gives the whole picture.
    const auto whole = platform::LoadImagePart(path, 10, 10);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->pixels, pixels);

    if (!memorylimit::kAvailable)
        GTEST_SKIP() << "the address sanitizer reserves address space of its own";
    // 64 MB declared, a button's worth kept: the rest is never held.
    const std::string large = folder.Write("large.bmp", bmpfixtures::Rle8EndingAtOnce(4096, 4096));
    // 4096 by 4096 at four bytes a pixel is 64 MB; with 8 MB of room, the 265 by 97 part must
    // still load.
    EXPECT_EQ(memorylimit::RunWithRoom(8 << 20,
                                       [&] {
                                           const auto button = platform::LoadImagePart(large, 265, 97);
                                           // 0 means the part loaded with the size asked for.
                                           return button && button->pixels.size() == 265u * 97u ? 0 : 1;
                                       }),
              0);
}

TEST(Images, RefusesPicturesBeyondThePixelBudget)
{
    using bmpfixtures::Rle8EndingAtOnce;
    // A thousand bytes may declare a picture of gigabytes.
    EXPECT_LT(Rle8EndingAtOnce(5790, 5790).size(), 1100u);
    // 5790 squared is 33,524,100 pixels, over the budget.
    EXPECT_FALSE(DecodeImage(Rle8EndingAtOnce(5790, 5790)));
    EXPECT_FALSE(DecodeImage(Rle8EndingAtOnce(8192, 2049)));
    // 8192 by 2048 is 16,777,216 pixels, exactly the budget, and loads; one more row, at 2049, is
    // refused.
    const auto atTheBudget = DecodeImage(Rle8EndingAtOnce(8192, 2048));
    ASSERT_TRUE(atTheBudget);
    EXPECT_EQ(atTheBudget->pixels.size(), static_cast<std::size_t>(platform::kGamePictureLimits.mostPixels));
}

TEST(Images, APictureThatDoesNotFitInMemoryIsNotLoaded)
{
    if (!memorylimit::kAvailable)
        GTEST_SKIP() << "the address sanitizer reserves address space of its own";
    const std::string picture = bmpfixtures::Rle8EndingAtOnce(4096, 4096);
    constexpr std::size_t kMegabyte = 1 << 20;
    // 64 MB in 32 bits, decoded where the picture is kept: no room for them
    // is no picture, room for them and the file is the picture whole.
    const struct {
        std::size_t room;
        int answer;  // 0 decoded whole, 1 not loaded
    } cases[] = {{8 * kMegabyte, 1}, {48 * kMegabyte, 1}, {72 * kMegabyte, 0}, {600 * kMegabyte, 0}};
    for (const auto& c : cases) {
        const int answer = memorylimit::RunWithRoom(c.room, [&] {
            const auto image = DecodeImage(picture);
            if (!image)
                return 1;
            // 2 marks a picture that loaded at the wrong size, which no case expects.
            return image->width == 4096 && image->pixels.size() == 4096u * 4096u ? 0 : 2;
        });
        EXPECT_EQ(answer, c.answer) << c.room / kMegabyte << " MB";
    }
}

TEST(Images, ReadsPalettedBitmapThroughItsPalette)
{
    // The indices 0,1,2 then 2,1,0 pick palette entries, read top row first.
    const auto image = DecodeImage(Bmp8(3, 2, {0x00C8C8C8, 0x00FF00FF, 0x00102030}, {0, 1, 2, 2, 1, 0}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels,
              (std::vector<std::uint32_t>{0x00C8C8C8, 0x00FF00FF, 0x00102030, 0x00102030, 0x00FF00FF, 0x00C8C8C8}));
}

TEST(Images, RefusesBadFiles)
{
    const std::string whole = Bmp24(3, 2, kPixels);
    std::string absurd = Bmp24(3, 2, kPixels);
    // Offset 18 holds the width.
    bmpfixtures::Put(absurd, 18, 100000, 4);  // declared 100000 by 2 with six pixels of data
    std::string tallAbsurd = Bmp24(3, 2, kPixels);
    // Offset 22 holds the height; 9000 rows is far more than the data holds.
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
    // Cut files, text, an empty string and sizes beyond the data each give no image.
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
    // Saved to a file and read back, the pixels come back unchanged.
    ASSERT_TRUE(platform::SaveBmp24(image, path));

    const auto again = platform::LoadImageFile(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width, 3);
    EXPECT_EQ(again->height, 2);
    EXPECT_EQ(again->pixels, kPixels);
    // 24 bits per pixel, rows padded to four bytes.
    const std::vector<std::uint8_t> bytes = platform::EncodeBmp24(image);
    // Byte 28 is the bit count in the info header.
    EXPECT_EQ(bytes[28], 24);
    // 54 header bytes plus two rows of 3 pixels, 9 bytes each padded to 12.
    EXPECT_EQ(bytes.size(), 54u + 2 * 12);
}

// A path with no file gives no image.
TEST(Images, MissingFileAnswersNothing) { EXPECT_FALSE(platform::LoadImageFile("/nonexistent/tw/none.bmp")); }

}  // namespace

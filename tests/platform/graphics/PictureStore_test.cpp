// Game pictures decoded once per file and format and shared by the surfaces
// and bitmaps made from them, each of which copies them before it draws on
// them; the pixels held together stay under their total.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/BmpFixtures.h"
#include "platform/Trace.h"
#include "platform/files/Files.h"
#include "platform/graphics/DirectDraw.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/PictureStore.h"

using namespace platform;

namespace {

// While an instance lives, it is installed as the trace sink and keeps only "warn" lines. Its
// destructor removes the sink, so any trace after the test is not recorded.
class RecordedReports final : public TraceSink {
public:
    RecordedReports() { SetTraceSink(this); }
    ~RecordedReports() override { SetTraceSink(nullptr); }
    void Line(std::string_view kind, std::string_view text) override
    {
        if (kind == "warn")
            lines.emplace_back(text);
    }
    std::vector<std::string> lines;
};

// Red then blue in XRGB; 0x00FF0000 reads back as colour (255, 0, 0) in the bitmap test.
const std::vector<std::uint32_t> kTwo = {0x00FF0000, 0x000000FF};

TEST(PictureStore, AFileIsDecodedOnceForEachFormatWhileAnythingHoldsIt)
{
    bmpfixtures::TempFolder folder("store_once");
    const std::string path = folder.Write("Pic.bmp", bmpfixtures::Bmp24(2, 1, kTwo));
    // The store is shared by every test in the process, so the pixel count is checked against its
    // value here and not against zero.
    const std::int64_t before = PicturePixelsHeld();
    const auto first = SharedPicture(path, PixelFormat::Xrgb8888);
    ASSERT_TRUE(first);
    EXPECT_EQ(SharedPicture(path, PixelFormat::Xrgb8888), first);
    EXPECT_EQ(SharedPicture(folder.Path() + "/PIC.BMP", PixelFormat::Xrgb8888), first) << "another spelling";
    const auto narrow = SharedPicture(path, PixelFormat::Rgb565);
    ASSERT_TRUE(narrow);
    EXPECT_NE(narrow, first);
    // Red narrowed to 565 keeps its top five bits in bits 15 to 11, which gives 0xF800.
    EXPECT_EQ(narrow->PixelAt(0, 0), 0xF800u);
    // Two pixels held once in each of the two formats makes 4, while the repeat and differently
    // spelled requests add nothing.
    EXPECT_EQ(PicturePixelsHeld(), before + 4);

    // A file written anew is read anew; what was read stays with its holders.
    folder.Write("Pic.bmp", bmpfixtures::Bmp24(3, 1, {1, 2, 3}));
    // Cached listings are dropped between the rewrite and the next request. After that the request
    // yields the 3-wide picture while first still shows width 2, so a held picture is never
    // changed in place.
    ForgetCachedListings();
    const auto rewritten = SharedPicture(path, PixelFormat::Xrgb8888);
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewritten->Width(), 3);
    EXPECT_EQ(first->Width(), 2);
}

TEST(PictureStore, EveryNameOfOneFileSharesOneCopy)
{
    bmpfixtures::TempFolder folder("store_names");
    const std::string path = folder.Write("Info/door/picture.bmp", bmpfixtures::Bmp24(2, 1, kTwo));
    // data.txt makes the s440 folder exist, so the ".." name passes through real folders.
    folder.Write("Info/hall/s440/data.txt", "");
    const std::string base = folder.Path() + "/";
    std::filesystem::create_symlink(path, base + "Info/hall/linked.bmp");
    std::filesystem::create_hard_link(path, base + "Info/hall/hard.bmp");
    std::filesystem::create_directory_symlink(base + "Info/door", base + "Info/hall/door");
    const std::int64_t before = PicturePixelsHeld();
    const auto first = SharedPicture(path, PixelFormat::Xrgb8888);
    ASSERT_TRUE(first);
    const char* const names[] = {
        "Info\\hall\\s440\\..\\..\\door\\picture.bmp",  // an object's own folder, then ".."
        "Info\\door\\.\\picture.bmp",
        "Info\\\\door\\picture.bmp",
        "INFO\\Door\\PICTURE.BMP",
        "Info\\hall\\linked.bmp",
        "Info\\hall\\hard.bmp",
        "Info\\hall\\door\\picture.bmp",
    };
    for (const char* name : names)
        EXPECT_EQ(SharedPicture(base + name, PixelFormat::Xrgb8888), first) << name;
    // Seven names, including a symbolic link, a hard link and a linked folder, still add only the
    // picture's 2 pixels, so all of them resolve to one decoded copy.
    EXPECT_EQ(PicturePixelsHeld(), before + 2);
}

TEST(PictureStore, PicturesPastTheTotalAreNotLoadedAndTheFirstRefusalIsReported)
{
    bmpfixtures::TempFolder folder("store_total");
    RecordedReports reports;
    constexpr int kSide = 2048;
    constexpr std::int64_t kPixels = std::int64_t{kSide} * kSide;
    // Each 2048 by 2048 picture holds 4,194,304 pixels, and fit counts how many of them the
    // remaining total can take; fit + 2 files are written so that two can be refused.
    const std::int64_t fit = (kMostPicturePixelsHeld - PicturePixelsHeld()) / kPixels;
    ASSERT_GE(fit, 1);
    std::vector<std::string> paths;
    for (int i = 0; i <= fit + 1; ++i)
        paths.push_back(folder.Write("p" + std::to_string(i) + ".bmp", bmpfixtures::Rle8EndingAtOnce(kSide, kSide)));

    std::vector<std::shared_ptr<const Surface>> held;
    for (int i = 0; i < fit; ++i) {
        held.push_back(SharedPicture(paths[static_cast<std::size_t>(i)], PixelFormat::Rgb565));
        ASSERT_TRUE(held.back()) << i;
    }
    EXPECT_FALSE(SharedPicture(paths[static_cast<std::size_t>(fit)], PixelFormat::Rgb565));
    EXPECT_FALSE(SharedPicture(paths[static_cast<std::size_t>(fit) + 1], PixelFormat::Rgb565));
    // Asking again for p{fit} is still refused, yet the check below expects a single warning line,
    // naming p{fit}, so only the first refusal is reported.
    EXPECT_FALSE(SharedPicture(paths[static_cast<std::size_t>(fit)], PixelFormat::Rgb565));
    ASSERT_EQ(reports.lines.size(), 1u);
    EXPECT_NE(reports.lines[0].find("p" + std::to_string(fit) + ".bmp: cannot be loaded"), std::string::npos);
    EXPECT_LE(PicturePixelsHeld(), kMostPicturePixelsHeld);

    // One let go makes room for one more.
    held.pop_back();
    // held owned the only reference to the last picture, so popping it gives back its pixels and
    // p{fit} now fits.
    EXPECT_TRUE(SharedPicture(paths[static_cast<std::size_t>(fit)], PixelFormat::Rgb565));
}

class SharedPictureSurfaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The display is reset before and after each test, so a surface's pixel format comes only
        // from this fixture's DirectDraw.
        ResetDisplayForTests();
        m_ddraw = DirectX7().DirectDrawCreate("");
        ASSERT_TRUE(m_ddraw);
        m_path = m_folder.Write("pic.bmp", bmpfixtures::Bmp24(2, 1, kTwo));
    }
    void TearDown() override { ResetDisplayForTests(); }

    bmpfixtures::TempFolder m_folder{"store_surfaces"};
    std::shared_ptr<DirectDraw7> m_ddraw;
    std::string m_path;
};

TEST_F(SharedPictureSurfaces, ASurfaceDrawnOnTakesItsOwnCopyFirst)
{
    DDSurfaceDesc2 desc;
    const auto first = m_ddraw->CreateSurfaceFromFile(m_path, desc);
    const auto second = m_ddraw->CreateSurfaceFromFile(m_path, desc);
    ASSERT_TRUE(first && second);
    // The const pointer reaches the const Pixels(), which reads the shared picture without making
    // a copy, as the address check shows.
    const std::shared_ptr<const DirectDrawSurface7> reader = second;
    EXPECT_EQ(&reader->Pixels(), SharedPicture(m_path, CurrentDisplayPixelFormat()).get()) << "shared";

    // The non-const Pixels() of first is written. first sees 0x00123456, while reader keeps red.
    first->Pixels().SetXrgbAt(0, 0, 0x00123456);
    EXPECT_EQ(first->Pixels().XrgbAt(0, 0), 0x00123456u);
    EXPECT_EQ(reader->Pixels().XrgbAt(0, 0), 0x00FF0000u);
    DDSurfaceDesc2 again;
    // A surface created afterwards still gets the file's red, so the write never reached the
    // shared picture.
    EXPECT_EQ(m_ddraw->CreateSurfaceFromFile(m_path, again)->Pixels().XrgbAt(0, 0), 0x00FF0000u);
}

TEST_F(SharedPictureSurfaces, ABitmapDrawnOnTakesItsOwnCopyFirst)
{
    const GdiHandle first = LoadImage(m_path);
    const GdiHandle second = LoadImage(m_path);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    const GdiHandle firstDC = CreateCompatibleDC(0);
    const GdiHandle secondDC = CreateCompatibleDC(0);
    SelectObject(firstDC, first);
    SelectObject(secondDC, second);
    // The two bitmaps loaded from one file are backed by one surface until one of them is drawn
    // on.
    EXPECT_EQ(SurfaceOfDC(firstDC), SurfaceOfDC(secondDC)) << "shared";

    SetPixel(firstDC, 0, 0, MakeColorRef(1, 2, 3));
    EXPECT_EQ(GetPixel(firstDC, 0, 0), MakeColorRef(1, 2, 3));
    EXPECT_EQ(GetPixel(secondDC, 0, 0), MakeColorRef(255, 0, 0));
    // The bitmap keeps what was drawn on it in another context too.
    const GdiHandle otherDC = CreateCompatibleDC(0);
    SelectObject(otherDC, first);
    // The drawn pixel shows through a third context, so the private copy belongs to the bitmap and
    // not to the context that drew on it.
    EXPECT_EQ(GetPixel(otherDC, 0, 0), MakeColorRef(1, 2, 3));
    // The contexts are deleted before the bitmaps selected into them.
    for (const GdiHandle dc : {firstDC, secondDC, otherDC})
        DeleteDC(dc);
    DeleteObject(first);
    DeleteObject(second);
}

}  // namespace

// The photo reader refuses what is not a picture file it may use, by type
// of file (telling why one cannot be read), by size and by content, without
// hanging on a FIFO.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QString>

#include "platform/graphics/PhotoFile.h"
#include "platform/graphics/PictureDecoding.h"
#include "tests/platform/BmpFixtures.h"
#include "tests/platform/JpegFixtures.h"
#include "tests/platform/TempFolder.h"
#include "tools/artgen/SamplePhoto.h"

namespace {

using platform::FileTrouble;
using platform::PhotoProblem;

// The name ends in .gif and holds a backslash, yet the read succeeds as a bitmap, so the decoder
// is chosen from the bytes and not from the extension.
TEST(PhotoFile, ReadsABitmapByContentWhateverItsName)
{
    platform::testing::TempFolder folder;
    folder.Put("face\\photo.gif", bmpfixtures::Bmp24(3, 2, {1, 2, 3, 4, 5, 6}));
    const platform::PhotoRead read = platform::ReadPhotoFile(folder.Path() + "/face\\photo.gif");
    ASSERT_EQ(read.problem, PhotoProblem::None);
    EXPECT_EQ(read.image->width, 3);
    // The six values come back in the order Bmp24 was given them, which pins the row order as well
    // as the pixel values.
    EXPECT_EQ(read.image->pixels, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
}

TEST(PhotoFile, RefusesWhatIsNotAUsablePicture)
{
    platform::testing::TempFolder folder;
    const std::string base = folder.Path() + "/";
    // A folder with a photo's name must be told apart from a file, and reported as Folder.
    std::filesystem::create_directory(base + "folder.jpg");
    // No writer ever opens this pipe, so a reader that opened it and waited for data would hang
    // the test; the case expects NotAFile instead.
    ASSERT_EQ(::mkfifo((base + "pipe.jpg").c_str(), 0600), 0);
    {
        // The inner scope closes the stream so its bytes are on disk before resize_file grows the
        // file.
        std::ofstream huge(base + "huge.bmp", std::ios::binary);
        huge << bmpfixtures::Bmp24(2, 2, {0, 0, 0, 0});
    }
    // resize_file pads the valid two-by-two bitmap with zero bytes to one byte over mostFileBytes,
    // so the refusal can rest only on the file's size and not on its content.
    std::filesystem::resize_file(base + "huge.bmp", platform::kPhotoLimits.mostFileBytes + 1);
    // 8,000 by 6,000 declared, with nothing behind the header.
    std::string header = bmpfixtures::Header(8000, 6000, 24, 0, 8000u * 3 * 6000);
    // The file is only a header, yet it must come back TooLarge, so the declared 8000 by 6000 size
    // is judged before any pixels are read or any memory is made for them.
    folder.Put("declared.bmp", header);
    const unsigned char png[] = {0x89, 'P',  'N',  'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,   0,   0,   0x0D, 'I',  'H',  'D',
                                 'R',  0,    0,    0,   1,    0,    0,    0,    1,   8,   6,   0,    0,    0,    0x1F,
                                 0x15, 0xC4, 0x89, 0,   0,    0,    0,    'I',  'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // The bytes in png are stored under a .jpg name, and the case expects NotAPicture for them.
    folder.Put("photo.jpg", std::string(reinterpret_cast<const char*>(png), sizeof png));
    // Besides being refused as content, this file serves as the parent of "text.bmp/photo.bmp",
    // where a path through a plain file must report Missing.
    folder.Put("text.bmp", "not a picture at all");
    // trouble stays None whenever the file could be opened, so it separates failures to read from
    // refusals of content or size.
    struct Case {
        const char* name;
        PhotoProblem expected;
        FileTrouble trouble;  // why a file could not be read
    };
    const Case cases[] = {
        {"folder.jpg", PhotoProblem::CannotRead, FileTrouble::Folder},
        {"pipe.jpg", PhotoProblem::CannotRead, FileTrouble::NotAFile},
        {"missing.bmp", PhotoProblem::CannotRead, FileTrouble::Missing},
        {"missing/photo.bmp", PhotoProblem::CannotRead, FileTrouble::Missing},
        {"text.bmp/photo.bmp", PhotoProblem::CannotRead, FileTrouble::Missing},
        {"huge.bmp", PhotoProblem::TooLarge, FileTrouble::None},
        {"declared.bmp", PhotoProblem::TooLarge, FileTrouble::None},
        {"photo.jpg", PhotoProblem::NotAPicture, FileTrouble::None},
        {"text.bmp", PhotoProblem::NotAPicture, FileTrouble::None},
    };
    // Every refused read, whatever its cause, must leave the image empty.
    for (const Case& c : cases) {
        const platform::PhotoRead read = platform::ReadPhotoFile(base + c.name);
        EXPECT_EQ(read.problem, c.expected) << c.name;
        EXPECT_EQ(read.trouble, c.trouble) << c.name;
        EXPECT_FALSE(read.image) << c.name;
    }
}

TEST(PhotoFile, RefusesAJpegOfMoreScansThanCamerasWriteBeforeDecodingIt)
{
    platform::testing::TempFolder folder;
    // The limit is read from kPhotoLimits, so the boundary cases follow it if it changes.
    const int most = platform::kPhotoLimits.mostJpegScans;
    struct Case {
        const char* name;
        std::string bytes;
        PhotoProblem expected;
    };
    // 6000 by 6000 in 10,000 scans would keep a decoder busy for minutes.
    using jpegfixtures::Jpeg;
    using jpegfixtures::MakeJpeg;
    // A JPEG holds the DC scan plus acScans more, so acScans = most - 1 makes exactly most scans,
    // which is accepted, and acScans = most makes one scan over the limit, which is refused.
    const Case cases[] = {
        {"as many scans as allowed", MakeJpeg(Jpeg{.acScans = most - 1}), PhotoProblem::None},
        {"one scan more", MakeJpeg(Jpeg{.acScans = most}), PhotoProblem::NotAPicture},
        {"a scan bomb", MakeJpeg(Jpeg{.width = 6000, .height = 6000, .acScans = 10'000, .scansCut = true}),
         PhotoProblem::NotAPicture},
    };
    for (const Case& c : cases) {
        folder.Put("photo.jpg", c.bytes);
        const platform::PhotoRead read = platform::ReadPhotoFile(folder.Path() + "/photo.jpg");
        // ASSERT stops the case before the image is touched when the problem is wrong.
        ASSERT_EQ(read.problem, c.expected) << c.name;
        if (read.image) {
            // The default fixture decodes to 8 pixels across and 64 pixels of 0x808080, which
            // shows the accepted file was decoded in full.
            EXPECT_EQ(read.image->width, 8) << c.name;
            EXPECT_EQ(read.image->pixels, std::vector<std::uint32_t>(64, 0x808080u)) << c.name;
        }
    }
}

TEST(PhotoFile, RefusesAJpegWhoseScansOverItsPixelsAreMoreWorkThanTenScansOfTheLargestPhoto)
{
    platform::testing::TempFolder folder;
    // The case numbers below are tied to this bound. 2000 × 2000 × 100 scans = 400,000,000 is
    // accepted, so the bound itself passes. One more row gives 400,200,000, which is refused. 8000
    // × 5000 is 40,000,000 pixels, so 10 scans reach the bound exactly and 11 scans reach
    // 440,000,000.
    ASSERT_EQ(platform::kPhotoLimits.mostJpegScanPixels, 400'000'000);
    struct Case {
        const char* name;
        jpegfixtures::Jpeg jpeg;  // its scans: the DC scan and acScans more
        PhotoProblem expected;
    };
    const Case cases[] = {
        {"2000 by 2000 in 100 scans, at the bound", {.width = 2000, .height = 2000, .acScans = 99}, PhotoProblem::None},
        {"a row less", {.width = 2000, .height = 1999, .acScans = 99}, PhotoProblem::None},
        {"a row more", {.width = 2000, .height = 2001, .acScans = 99}, PhotoProblem::NotAPicture},
        {"40 megapixels in 10 scans", {.width = 8000, .height = 5000, .acScans = 9}, PhotoProblem::None},
        {"40 megapixels in 11 scans", {.width = 8000, .height = 5000, .acScans = 10}, PhotoProblem::NotAPicture},
        // As crafted: 98 KB that took seconds to decode and 217 MB to preview.
        {"38 megapixels in 300 scans",
         {.width = 7296, .height = 5472, .acScans = 299, .scansCut = true},
         PhotoProblem::NotAPicture},
    };
    for (const Case& c : cases) {
        folder.Put("photo.jpg", jpegfixtures::MakeJpeg(c.jpeg));
        const platform::PhotoRead read = platform::ReadPhotoFile(folder.Path() + "/photo.jpg");
        ASSERT_EQ(read.problem, c.expected) << c.name;
        if (read.image) {
            EXPECT_EQ(read.image->height, c.jpeg.height) << c.name;
            // The bottom-right pixel is checked so that an accepted file is shown to be decoded to
            // its last row and column.
            EXPECT_EQ(read.image->At(c.jpeg.width - 1, c.jpeg.height - 1), 0x808080u) << c.name;
        }
    }
}

TEST(PhotoFile, ReadsACamerasProgressivePhotoOfTwelveMegapixels)
{
    platform::testing::TempFolder folder;
    const std::string path = folder.Path() + "/camera.jpg";
    // The photo is written by artgen rather than taken from a fixture, so it has a real camera
    // layout.
    ASSERT_TRUE(artgen::WriteLargePhoto(QString::fromStdString(path), 4000, 3000, artgen::JpegLayout::Progressive));
    const std::string bytes = folder.Get("camera.jpg");
    const int scans = platform::decoding::CountJpegScans(bytes, 100);
    // Between 6 and 12 scans of 12,000,000 pixels makes at most 144,000,000 scan pixels, well
    // under the scan-pixel bound, so this ordinary photo must pass.
    EXPECT_GE(scans, 6) << "not a progressive file";
    EXPECT_LE(scans, 12);
    const platform::PhotoRead read = platform::ReadPhotoFile(path);
    ASSERT_EQ(read.problem, PhotoProblem::None);
    EXPECT_EQ(read.image->width, 4000);
    EXPECT_EQ(read.image->height, 3000);
}

TEST(PhotoFile, TurnsAJpegAsTheCameraRecorded)
{
    platform::testing::TempFolder folder;
    // Orientation 6 swaps the sides: the stored 8 by 4 picture must come back 4 wide and 8 high.
    folder.Put("turned.jpg", jpegfixtures::MakeJpeg({.width = 8, .height = 4, .orientation = 6}));
    const platform::PhotoRead read = platform::ReadPhotoFile(folder.Path() + "/turned.jpg");
    ASSERT_EQ(read.problem, PhotoProblem::None);
    EXPECT_EQ(read.image->width, 4);
    EXPECT_EQ(read.image->height, 8);
}

TEST(PhotoFile, AReadAskedToStopGivesUp)
{
    platform::testing::TempFolder folder;
    folder.Put("photo.bmp", bmpfixtures::Bmp24(300, 200, std::vector<std::uint32_t>(300 * 200, 0x123456u)));
    folder.Put("photo.jpg", jpegfixtures::MakeJpeg({.acScans = 20}));
    // stop is true before either read begins, so both the bitmap decode and the 20-scan JPEG
    // decode must give Abandoned and no image.
    const std::atomic<bool> stop{true};
    for (const char* name : {"photo.bmp", "photo.jpg"}) {
        const platform::PhotoRead read = platform::ReadPhotoFile(folder.Path() + "/" + name, &stop);
        EXPECT_EQ(read.problem, PhotoProblem::Abandoned) << name;
        EXPECT_FALSE(read.image) << name;
    }
}

// Asks the decode to stop once it has read the header and makes the
// picture's memory, as a termination signal may.
class StoppingTarget final : public platform::decoding::DecodeTarget {
public:
    explicit StoppingTarget(std::atomic<bool>& stop) : m_stop(stop) {}
    // stop is set only here, after the decoder has parsed the header and asked for memory, so the
    // decode is abandoned midway rather than before it starts; the other members forward to
    // m_image.
    bool Make(int width, int height) override
    {
        m_stop = true;
        return m_image.Make(width, height);
    }
    platform::PixelFormat Format() const override { return m_image.Format(); }
    int Width() const override { return m_image.Width(); }
    int Height() const override { return m_image.Height(); }
    std::uint8_t* Row(int y) override { return m_image.Row(y); }
    int PitchBytes() const override { return m_image.PitchBytes(); }

private:
    // Held by reference, so the atomic must outlive the target; in the test stop is declared
    // before target.
    std::atomic<bool>& m_stop;
    platform::decoding::ImageTarget m_image;
};

TEST(PhotoFile, AJpegStoppedMidwaySaysNothing)
{
    platform::testing::TempFolder folder;
    // Its scan runs past what the reader takes in with the header.
    const std::string jpeg =
        jpegfixtures::MakeJpeg({.width = 1024, .height = 1024, .components = 3, .progressive = false});
    // The fixture must be larger than 8192 bytes, so scan data is still left to read when Make
    // sets stop.
    ASSERT_GT(jpeg.size(), 8192u);
    std::atomic<bool> stop{false};
    StoppingTarget target(stop);
    const std::string said = folder.Path() + "/stderr.txt";
    // stderr is saved with dup and pointed at the file with dup2, and the extra descriptor is
    // closed because fd 2 now holds the file open.
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    const platform::PictureProblem problem =
        platform::decoding::DecodeInto(jpeg, platform::kPhotoLimits, target, &stop);
    // The flush comes before stderr is restored, so any buffered output lands in the file and not
    // on the terminal.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    EXPECT_EQ(problem, platform::PictureProblem::Abandoned);
    // An empty file shows that a stopped decode prints no decoder warning.
    EXPECT_EQ(folder.Get("stderr.txt"), "");
}

}  // namespace

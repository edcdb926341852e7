// The photo wizard through the replay harness's front-end mode, on a small
// game with flat-colour buttons: the course from Personalize to Done, the
// refusals with their boxes, and the files written or not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/Images.h"
#include "support/MemoryLimit.h"
#include "tests/platform/BmpFixtures.h"
#include "tests/platform/JpegFixtures.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The size of one front-end button picture, by file name without its extension.
struct Art {
    const char* name;
    int width;
    int height;
};

// Each entry gets a plain picture and a _lit one in SetUp, in two flat greys, at the size given
// here.
constexpr Art kArt[] = {
    {"play", 265, 97},      {"moregames", 265, 97}, {"options", 265, 97}, {"personalize", 265, 97}, {"ok", 265, 97},
    {"minimise", 33, 33},   {"maximise", 33, 33},   {"close", 33, 33},    {"previous1", 153, 65},   {"next1", 137, 65},
    {"select", 273, 105},   {"previous2", 153, 65}, {"next2", 153, 65},   {"undo", 153, 65},        {"clear", 153, 65},
    {"previous3", 137, 65}, {"next3", 129, 65},     {"up", 89, 49},       {"right", 89, 49},        {"down", 89, 49},
    {"left", 81, 49},       {"done", 153, 65},
};

// The person folder in the game, where the wizard writes face.bmp and doctor.bmp beside
// doctorsuit.bmp.
constexpr const char* kPerson = "Info/GlobalReferences/images/person/";
constexpr std::uint32_t kBlue = 0x0000FFu;

// A 24-bit BMP of one colour; width times height is multiplied in int before the cast, which the
// small sizes used here allow.
std::string Flat(int width, int height, std::uint32_t xrgb)
{
    return bmpfixtures::Bmp24(width, height,
                              std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), xrgb));
}

// Each test works on a fresh minimal game with flat button art, a blue doctor's suit and a set of
// pictures to pick, and runs the harness in front-end mode.
class WizardReplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy(fs::path(TW_FIXTURES_DIR) / "minimal-game", Game(), fs::copy_options::recursive);
        for (const Art& art : kArt) {
            Put(std::string("Info/FrontEnd/") + art.name + ".bmp", Flat(art.width, art.height, 0x404040));
            Put(std::string("Info/FrontEnd/") + art.name + "_lit.bmp", Flat(art.width, art.height, 0x808080));
        }
        // The suit is 64 by 96 and wholly blue, so any blue pixel read back from doctor.bmp comes
        // from it.
        Put(std::string(kPerson) + "doctorsuit.bmp", Flat(64, 96, kBlue));
        // A photo of 100 by 60 whose pixel (x, y) is (x, y, 100).
        std::vector<std::uint32_t> photo;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                photo.push_back((std::uint32_t(x) << 16) | (std::uint32_t(y) << 8) | 100u);
        folder.Put("photo.bmp", bmpfixtures::Bmp24(100, 60, photo));
        // A .jpg name holding plain text, to be read and then refused as no picture.
        folder.Put("fake.jpg", "plain text");
        std::vector<std::uint32_t> large;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 1000; ++x)
                large.push_back((std::uint32_t(x % 256) << 16) | (std::uint32_t(y % 256) << 8) | 7u);
        // 1000 by 600 is larger than the photo's view, so both scroll bars are enabled; the
        // channels wrap at 256.
        folder.Put("large.bmp", bmpfixtures::Bmp24(1000, 600, large));
        // 774 by 468 fits the view, so the scroll bars stay disabled with nothing to scroll.
        folder.Put("fits.bmp", Flat(774, 468, 0x123456));
    }

    std::string Game() const { return folder.Path() + "/game"; }
    void Put(const std::string& name, const std::string& bytes) const { folder.Put("game/" + name, bytes); }
    bool Exists(const std::string& name) const { return fs::exists(fs::path(Game()) / name); }

    // The script is written to script.txt; extra is appended unquoted, so callers quote their own
    // paths.
    int Run(const std::string& script, const std::string& extra = "")
    {
        folder.Put("script.txt", script);
        const std::string command = std::string("'") + TW_REPLAY_EXE + "' --front-end --game '" + Game() +
                                    "' --script '" + folder.Path() + "/script.txt' --trace '" + folder.Path() +
                                    "/trace.txt' " + extra + " 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The trace's lines that start with one of the prefixes, in order.
    std::vector<std::string> TraceOf(std::initializer_list<const char*> prefixes) const
    {
        // A line is picked once for each prefix it starts with, so overlapping prefixes would list
        // it twice.
        std::vector<std::string> picked;
        std::istringstream text(folder.Get("trace.txt"));
        for (std::string line; std::getline(text, line);)
            for (const char* prefix : prefixes)
                if (line.rfind(prefix, 0) == 0)
                    picked.push_back(line);
        return picked;
    }

    platform::testing::TempFolder folder;
};

using Lines = std::vector<std::string>;

// Personalize, a refused Next, a photo, an outline, one step right, Done.
constexpr const char* kWholeCourse =
    "press Picture1(13)\n"
    "press Picture1(3)\n"
    "pick photo.bmp\n"
    "press Picture1(5)\n"
    "press Picture1(3)\n"
    "click 10 141\nclick 42 141\nclick 42 173\nclick 10 173\n"
    "inspect\n"
    "press Picture1(3)\n"
    "press Picture1(15)\n"
    "inspect\n"
    "press Picture1(3)\n"
    "press Picture1(1)\n"
    "close\n";

TEST_F(WizardReplay, TheWholeCourseWritesTheFaceAndTheDoctorAndTurnsPersonalizationOn)
{
    ASSERT_EQ(Run(kWholeCourse), 0);
    EXPECT_EQ(TraceOf({"window", "box"}),
              (Lines{"window QuorrinPrompt shown", "window QuorrinPrompt hidden", "window frmSelectPicture shown",
                     "box Tumblewick|Please select a picture first.", "window frmSelectPicture hidden",
                     "window frmPartitionPicture shown", "window frmPartitionPicture hidden",
                     "window frmEditDoctorCursor shown", "window frmEditDoctorCursor hidden", "window frmDone shown",
                     "window frmDone hidden", "window QuorrinPrompt shown"}));
    // Four clicks leave m_nNextPoint at 5; the photo shows at y 131, as the Image1 line says, so
    // the window click (10, 141) is photo point (10, 10) and (42, 173) is (42, 42).
    EXPECT_EQ(TraceOf({"field"}), (Lines{"field m_nNextPoint 5", "field outline 10,10 42,10 42,42 10,42",
                                         "field m_nFaceOffsetX 1", "field m_nFaceOffsetY 0"}));
    EXPECT_EQ(TraceOf({"control Image1"}), (Lines{"control Image1 0 131 100 60"}));
    // The face is the 32 by 32 square outlined: 54 header bytes plus 32 rows of 96 bytes is 3126.
    EXPECT_EQ(fs::file_size(fs::path(Game()) / kPerson / "face.bmp"), 3126u);
    // doctor.bmp is 64 by 128: 54 + 64 × 3 × 128 = 24630 bytes.
    EXPECT_EQ(fs::file_size(fs::path(Game()) / kPerson / "doctor.bmp"), 24630u);
    const auto face = platform::LoadImageFile(Game() + "/" + kPerson + "face.bmp");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->At(0, 0), 0x0A0A64u);  // photo pixel (10, 10)
    const auto doctor = platform::LoadImageFile(Game() + "/" + kPerson + "doctor.bmp");
    ASSERT_TRUE(doctor);
    EXPECT_EQ(doctor->At(17, 0), 0x0A0A64u);  // the face, one pixel right
    // The column left of the face holds the background colour, and the bottom-left pixel comes
    // from the blue suit.
    EXPECT_EQ(doctor->At(16, 0), 0xC8C8C8u);
    EXPECT_EQ(doctor->At(0, 127), kBlue);
    // Only the first two characters are checked, so whatever follows On in the file does not
    // matter.
    EXPECT_EQ(folder.Get("game/personalize.txt").substr(0, 2), "On");
}

TEST_F(WizardReplay, RefusalsKeepTheStageAndWriteNothing)
{
    // The photo stays chosen through the refused fake.jpg and the cancelled pick; two outline
    // points are refused, and with three the write of face.bmp is made to fail by --fail-files.
    ASSERT_EQ(Run("press Picture1(13)\n"
                  "pick photo.bmp\npress Picture1(5)\n"
                  "pick fake.jpg\npress Picture1(5)\n"
                  "pick cancel\npress Picture1(5)\n"
                  "inspect\n"
                  "press Picture1(3)\n"
                  "click 10 141\nclick 42 141\n"
                  "press Picture1(3)\n"
                  "click 42 173\n"
                  "inspect\n"
                  "press Picture1(3)\n"
                  "inspect\n"
                  "close\n",
                  "--fail-files face.bmp"),
              0);
    // m_nNextPoint 4 after three clicks: the field is the number of the next point, one more than
    // the points held.
    EXPECT_EQ(TraceOf({"box", "field m_str", "field m_nNext", "inspect"}),
              (Lines{"box Tumblewick|The file fake.jpg is not a picture that can be used. Please choose a JPEG, "
                     "bitmap or GIF file.",
                     "inspect frmSelectPicture enabled", "field m_strPictureFile " + folder.Path() + "/photo.bmp",
                     "box Tumblewick|Click at least three points around the face first.",
                     "inspect frmPartitionPicture enabled", "field m_nNextPoint 4",
                     "box Tumblewick|The file face.bmp could not be written.", "inspect frmPartitionPicture enabled",
                     "field m_nNextPoint 4"}));
    // With face.bmp refused, doctor.bmp is not made either.
    EXPECT_FALSE(Exists(std::string(kPerson) + "face.bmp"));
    EXPECT_FALSE(Exists(std::string(kPerson) + "doctor.bmp"));
}

// A file that cannot be read is told apart from one read that is no
// picture, with the reason. Root reads any file, so the run goes without
// that right.
TEST_F(WizardReplay, AFileThatCannotBeReadIsToldWhy)
{
    // Four picks that cannot be read are told apart by reason: a file with no permissions, a
    // missing file, a folder with a picture's name and a named pipe.
    folder.Put("locked.gif", Flat(4, 4, kBlue));
    fs::permissions(fs::path(folder.Path()) / "locked.gif", fs::perms::none);
    fs::create_directory(fs::path(folder.Path()) / "photos.jpg");
    ASSERT_EQ(::mkfifo((folder.Path() + "/pipe.gif").c_str(), 0600), 0);
    // Under root, setpriv drops the capabilities that let it read any file, so locked.gif is still
    // refused; other users run the harness as it is.
    const std::string withoutReadingAll =
        ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search --inh-caps=-all " : "";
    std::string script = "press Picture1(13)\n";
    for (const char* name : {"locked.gif", "missing.gif", "photos.jpg", "pipe.gif", "fake.jpg", "photo.bmp"})
        script += std::string("pick ") + name + "\npress Picture1(5)\n";
    folder.Put("script.txt", script + "inspect\n");
    const std::string command = withoutReadingAll + "'" + TW_REPLAY_EXE + "' --front-end --game '" + Game() +
                                "' --script '" + folder.Path() + "/script.txt' --trace '" + folder.Path() +
                                "/trace.txt' 2>/dev/null";
    const int status = std::system(command.c_str());
    // All six picks run to a normal end; only the last, photo.bmp, is kept as the picture file.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string choose = ". Please choose another file.";
    EXPECT_EQ(
        TraceOf({"box", "field m_str"}),
        (Lines{"box Tumblewick|The file locked.gif cannot be read: you do not have permission to read it" + choose,
               "box Tumblewick|The file missing.gif cannot be read: it does not exist" + choose,
               "box Tumblewick|The file photos.jpg cannot be read: it is a folder" + choose,
               "box Tumblewick|The file pipe.gif cannot be read: it is not an ordinary file" + choose,
               "box Tumblewick|The file fake.jpg is not a picture that can be used. Please choose a JPEG, "
               "bitmap or GIF file.",
               "field m_strPictureFile " + folder.Path() + "/photo.bmp"}));
}

TEST_F(WizardReplay, UndoTakesTheLastPointOrBothOfTwoAndTheHundredthClickIsRefused)
{
    // Each round clicks 0, 1, 2 or 5 points inside the photo, presses Picture1(5), inspects, then
    // presses Picture1(13); the single beep in the last round shows that this press empties the
    // outline.
    std::string script = "press Picture1(13)\npick photo.bmp\npress Picture1(5)\npress Picture1(3)\n";
    const int undoAfter[] = {0, 1, 2, 5};
    for (const int points : undoAfter) {
        for (int i = 0; i < points; ++i)
            script += "click " + std::to_string(5 + i) + " " + std::to_string(140 + i % 3) + "\n";
        script += "press Picture1(5)\ninspect\npress Picture1(13)\n";
    }
    for (int i = 0; i < 100; ++i)
        script += "click " + std::to_string(i % 90) + " " + std::to_string(131 + i % 50) + "\n";
    script += "inspect\n";
    ASSERT_EQ(Run(script), 0);
    // After the press, 0, 1 or 2 points all leave 1 and 5 points leave 5; from an empty outline 99
    // clicks reach 100 and the hundredth only beeps.
    EXPECT_EQ(TraceOf({"field m_nNextPoint", "beep"}),
              (Lines{"field m_nNextPoint 1", "field m_nNextPoint 1", "field m_nNextPoint 1", "field m_nNextPoint 5",
                     "beep", "field m_nNextPoint 100"}));
}

TEST_F(WizardReplay, ScrollingReachesTheLastRowsAndColumnsAndLeavesTheCutAlone)
{
    const std::string start = "press Picture1(13)\npick large.bmp\npress Picture1(5)\npress Picture1(3)\n";
    ASSERT_EQ(Run(start + "inspect\nscroll VScroll1 7\nscroll HScroll1 12\ninspect\nscroll VScroll1 0\ninspect\n"
                          "press Picture1(1)\npick fits.bmp\npress Picture1(5)\npress Picture1(3)\ninspect\n"),
              0);
    // Each scroll step is 20 pixels: 12 steps right put the image at x -240, and 7 down put it at
    // 131 - 140 = -9; the bars of fits.bmp are disabled with a maximum of 0.
    EXPECT_EQ(
        TraceOf({"control Image1", "control HScroll1", "control VScroll1"}),
        (Lines{"control HScroll1 enabled 0 12", "control Image1 0 131 1000 600", "control VScroll1 enabled 0 7",
               "control HScroll1 enabled 12 12", "control Image1 -240 -9 1000 600", "control VScroll1 enabled 7 7",
               "control HScroll1 enabled 12 12", "control Image1 -240 131 1000 600", "control VScroll1 enabled 0 7",
               "control HScroll1 disabled 0 0", "control Image1 0 131 774 468", "control VScroll1 disabled 0 0"}));

    // Window points (100, 200) to (160, 260) are photo points (100, 69) to (160, 129).
    const std::string outline = "click 100 200\nclick 160 200\nclick 160 260\nclick 100 260\n";
    ASSERT_EQ(Run(start + outline + "press Picture1(3)\n"), 0);
    // The face cut with no scrolling, compared below with one whose later points were clicked
    // after a scroll.
    const std::string unscrolled = folder.Get("game/" + std::string(kPerson) + "face.bmp");
    ASSERT_FALSE(unscrolled.empty());
    // The same photo pixels clicked with the photo 20 pixels further left.
    ASSERT_EQ(Run(start + "click 100 200\nscroll HScroll1 1\nclick 140 200\nclick 140 260\nclick 80 260\n"
                          "inspect\npress Picture1(3)\n"),
              0);
    // One step moves the image 20 pixels left, so window x 140 and 80 are photo x 160 and 100: the
    // outline is kept in photo coordinates.
    EXPECT_EQ(TraceOf({"field outline"}), (Lines{"field outline 100,69 160,69 160,129 100,129"}));
    // Identical bytes show the cut depends on the outline alone, not on where the view was
    // scrolled.
    EXPECT_EQ(folder.Get("game/" + std::string(kPerson) + "face.bmp"), unscrolled);
}

TEST_F(WizardReplay, GoingBackEmptiesTheOutlineAndClosingEarlyLeavesPersonalizationOff)
{
    ASSERT_EQ(Run("press Picture1(13)\npick photo.bmp\npress Picture1(5)\npress Picture1(3)\n"
                  "click 10 141\nclick 42 141\nclick 42 173\npress Picture1(3)\n"
                  "press Picture1(1)\ninspect\n"
                  "close\ninspect\npress Picture1(13)\ninspect\nclose\nclose\n"),
              0);
    // Going back returns to the outline stage with m_nNextPoint 1; closing goes to the prompt, and
    // opening the wizard again keeps the chosen photo.
    EXPECT_EQ(TraceOf({"inspect", "field m_nNextPoint", "field m_strPictureFile"}),
              (Lines{"inspect frmPartitionPicture enabled", "field m_nNextPoint 1", "inspect QuorrinPrompt enabled",
                     "inspect frmSelectPicture enabled", "field m_strPictureFile " + folder.Path() + "/photo.bmp"}));
    // face.bmp stays from the Next, but without Done no doctor.bmp is made and personalize.txt
    // starts with Off.
    EXPECT_TRUE(Exists(std::string(kPerson) + "face.bmp"));
    EXPECT_FALSE(Exists(std::string(kPerson) + "doctor.bmp"));
    EXPECT_EQ(folder.Get("game/personalize.txt").substr(0, 3), "Off");
}

// The person folder is a link to a folder elsewhere: the wizard refuses it
// as the game does, writes nothing there and says so.
TEST_F(WizardReplay, APersonFolderLeadingOutsideTheGameFolderIsNotWritten)
{
    const fs::path person = fs::path(Game()) / "Info/GlobalReferences/images/person";
    const fs::path outside = fs::path(folder.Path()) / "outside";
    fs::rename(person, outside);
    // The person folder is moved outside the game and a symlink to it takes its place, so the path
    // inside the game stays the same.
    fs::create_directory_symlink(outside, person);
    ASSERT_EQ(Run("press Picture1(13)\npick photo.bmp\npress Picture1(5)\npress Picture1(3)\n"
                  "click 10 141\nclick 42 141\nclick 42 173\nclick 10 173\npress Picture1(3)\ninspect\n"),
              0);
    // The refusal looks to the user like any failed write of face.bmp, and the outline stage
    // stays.
    EXPECT_EQ(TraceOf({"box", "inspect"}),
              (Lines{"box Tumblewick|The file face.bmp could not be written.", "inspect frmPartitionPicture enabled"}));
    // Exactly one warn line names the path inside the game and says it leads outside.
    const Lines refusals = TraceOf({"warn /Info/GlobalReferences/images/person/face.bmp: leads outside"});
    EXPECT_EQ(refusals.size(), 1u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(outside))
        names.push_back(entry.path().filename().string());
    // The outside folder still holds only the suit picture.
    EXPECT_EQ(names, Lines{"doctorsuit.bmp"});
}

// A camera's photo is decoded once, at the pick, straight into the one
// copy that the preview and the outline stage both show.
TEST_F(WizardReplay, ACamerasPhotoIsDecodedOnceAndHeldOnce)
{
    if (!memorylimit::kAvailable)
        GTEST_SKIP() << "the address sanitizer keeps memory of its own";
    // 12 megapixels in colour: 48 MB decoded.
    folder.Put("camera.jpg",
               jpegfixtures::MakeJpeg({.width = 4000, .height = 3000, .components = 3, .progressive = false}));
    // Runs the harness as a child with its output in output.txt and answers its exit status and
    // resident kilobytes.
    const auto measure = [this](const std::string& script) {
        folder.Put("script.txt", script);
        return memorylimit::RunProgram({TW_REPLAY_EXE, "--front-end", "--game", Game(), "--script",
                                        folder.Path() + "/script.txt", "--trace", folder.Path() + "/trace.txt"},
                                       folder.Path() + "/output.txt");
    };
    // A baseline run that opens the wizard and picks nothing.
    const memorylimit::Ended looked = measure("press Picture1(13)\ninspect\nclose\nclose\n");
    const memorylimit::Ended outlined =
        measure("press Picture1(13)\npick camera.jpg\npress Picture1(5)\npress Picture1(3)\ninspect\nclose\nclose\n");
    ASSERT_EQ(looked.status, 0);
    ASSERT_EQ(outlined.status, 0);
    EXPECT_EQ(TraceOf({"control Image1"}), (Lines{"control Image1 0 131 4000 3000"}));
    // 4000 × 3000 pixels at 4 bytes is 48,000,000 bytes, about 46,875 KB; a margin of 73,728 KB
    // over the baseline holds one decoded copy but not two (93,750 KB).
    EXPECT_LT(outlined.residentKilobytes - looked.residentKilobytes, 72 * 1024);
}

TEST_F(WizardReplay, ARestoreFromMinimisedLaysTheStageOutAgainWithTheOffsetsAtNought)
{
    ASSERT_EQ(Run("press Picture1(13)\npick large.bmp\npress Picture1(5)\npress Picture1(3)\n"
                  "scroll VScroll1 3\nscroll HScroll1 5\ninspect\n"
                  "press Picture1(7)\ninspect\n"),
              0);
    // After 3 steps down and 5 right the image is at (-100, 71), 20 pixels a step from (0, 131);
    // after a minimise and a restore both bars are back at 0 and the image is at (0, 131).
    EXPECT_EQ(
        TraceOf({"window frmPartitionPicture", "control Image1", "control HScroll1", "control VScroll1"}),
        (Lines{"window frmPartitionPicture shown", "control HScroll1 enabled 5 12", "control Image1 -100 71 1000 600",
               "control VScroll1 enabled 3 7", "window frmPartitionPicture minimised",
               "window frmPartitionPicture shown", "control HScroll1 enabled 0 12", "control Image1 0 131 1000 600",
               "control VScroll1 enabled 0 7"}));
}

// The cut's face is drawn on the window at (0, 75), under the buttons that
// lie over it: it shows when the stage stays after face.bmp could not be
// written, and goes with the outline.
TEST_F(WizardReplay, TheCutsFaceShowsOnTheStageUntilTheOutlineIsEmptied)
{
    // --fail-files face.bmp makes the write fail so the stage stays, and the snapshot goes
    // straight into the temporary folder.
    ASSERT_EQ(Run("press Picture1(13)\npick photo.bmp\npress Picture1(5)\npress Picture1(3)\n"
                  "click 10 141\nclick 42 141\nclick 42 173\nclick 10 173\n"
                  "press Picture1(3)\nsnapshot failed.bmp\ninspect\n"
                  "press Picture1(13)\ninspect\n",
                  "--fail-files face.bmp --snapshot-dir '" + folder.Path() + "'"),
              0);
    // Preview is traced once, 32 by 32 at (0, 75), the size of the square outlined.
    EXPECT_EQ(TraceOf({"box", "control Preview"}),
              (Lines{"box Tumblewick|The file face.bmp could not be written.", "control Preview 0 75 32 32"}));
    const auto shown = platform::LoadImageFile(folder.Path() + "/failed.bmp");
    ASSERT_TRUE(shown);
    // The face is photo pixel (10 + i, 10 + j) at (i, 75 + j); the Previous
    // Stage button covers it from column 8.
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(shown->At(i, 75 + j), (std::uint32_t(10 + i) << 16) | (std::uint32_t(10 + j) << 8) | 100u)
                << i << "," << j;
}

// Scrolled to the right, the outline's lines run off the photo's view at
// its left: the bevel there keeps its colours.
TEST_F(WizardReplay, TheOutlinesLinesStayInsideThePhotosView)
{
    // Six steps of 20 move the image 120 pixels left, so the points clicked at x 100 and 160 are
    // drawn at -20 and 40.
    ASSERT_EQ(Run("press Picture1(13)\npick large.bmp\npress Picture1(5)\npress Picture1(3)\n"
                  "click 100 200\nclick 160 200\nclick 160 260\n"
                  "scroll HScroll1 6\nsnapshot scrolled.bmp\n",
                  "--snapshot-dir '" + folder.Path() + "'"),
              0);
    const auto shown = platform::LoadImageFile(folder.Path() + "/scrolled.bmp");
    ASSERT_TRUE(shown);
    // The line from (40, 200) to (-20, 200) is 2 pixels wide; row 300 of
    // the bevel has no line.
    for (int y = 200; y < 202; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(shown->At(x, y), shown->At(x, 300)) << x << "," << y;
    EXPECT_EQ(shown->At(4, 200), 0u);  // the line, on the photo's first shown column
}

// A script named by a relative path still picks by an absolute one.
TEST_F(WizardReplay, APickIsAnAbsolutePathWhateverTheScriptsPath)
{
    folder.Put("script.txt", "press Picture1(13)\npick photo.bmp\npress Picture1(5)\ninspect\n");
    // The harness starts in the temporary folder with relative game, script and trace paths.
    const std::string command = "cd '" + folder.Path() + "' && '" + std::string(TW_REPLAY_EXE) +
                                "' --front-end --game game --script script.txt --trace trace.txt 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // photo.bmp is resolved against the working directory, so the field holds the temporary
    // folder's path joined with it.
    EXPECT_EQ(TraceOf({"field m_strPictureFile"}), (Lines{"field m_strPictureFile " + folder.Path() + "/photo.bmp"}));
}

}  // namespace

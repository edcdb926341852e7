// The demo with hostile files in it, played through the replay harness:
// pictures far larger than any game needs, with little memory to spare
// (each is refused as "cannot be loaded", over the pixel budget or for want
// of memory), data files grown by gigabytes, sounds that are no .wma files,
// and a damaged saved game. The game plays to its end, stays small and loses
// nothing it can keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/MemoryLimit.h"
#include "support/SoundFixtures.h"
#include "tests/platform/BmpFixtures.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMegabyte = 1 << 20;
// The demo plays in about 240 MB of address space: this leaves no room for
// a picture of 64 MB, while a gigabyte leaves room for a few.
constexpr std::size_t kTightAddressSpace = 300 * kMegabyte;
constexpr std::size_t kRoomyAddressSpace = 1024 * kMegabyte;
constexpr long kMostResidentKilobytes = 300 * 1024;

using memorylimit::Ended;

class HostileDemo : public ::testing::Test {
protected:
    fs::path Game() const { return fs::path(folder.Path()) / "game"; }

    void LayDemo() { fs::copy(TW_DEMO_GAME_DIR, Game(), fs::copy_options::recursive); }

    // The demo with the first count of its pictures (all of them when
    // count is 0), in path order, replaced by picture.
    void LayDemo(const std::string& picture, std::size_t count)
    {
        LayDemo();
        std::vector<fs::path> pictures;
        for (const auto& entry : fs::recursive_directory_iterator(Game()))
            if (entry.path().extension() == ".bmp")
                pictures.push_back(entry.path());
        std::sort(pictures.begin(), pictures.end());
        if (count > 0 && count < pictures.size())
            pictures.resize(count);
        for (const fs::path& path : pictures)
            std::ofstream(path, std::ios::binary | std::ios::trunc) << picture;
    }

    void Put(const std::string& gameFile, const std::string& bytes) const
    {
        std::ofstream(Game() / gameFile, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Get(const std::string& file) const
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string Trace() const { return Get(folder.Path() + "/trace.txt"); }

    // Plays the walkthrough in a process limited to addressSpace bytes (none:
    // unlimited), its output to output.txt, with the numbers of a random
    // file when one is given.
    Ended Play(std::optional<std::size_t> addressSpace, const std::string& script = Walkthrough(),
               const std::string& randomFile = "")
    {
        std::vector<std::string> arguments = {TW_REPLAY_EXE,
                                              "--game",
                                              Game().string(),
                                              "--script",
                                              script,
                                              "--trace",
                                              folder.Path() + "/trace.txt",
                                              "--snapshot-dir",
                                              folder.Path()};
        if (!randomFile.empty()) {
            arguments.push_back("--random");
            arguments.push_back(randomFile);
        }
        return memorylimit::RunProgram(arguments, folder.Path() + "/output.txt", addressSpace);
    }

    // An address-space limit where one can be set: the address sanitizer
    // reserves address space of its own.
    static std::optional<std::size_t> RoomFor(std::size_t addressSpace)
    {
        return memorylimit::kAvailable ? std::optional(addressSpace) : std::nullopt;
    }

    // The address sanitizer's own bookkeeping weighs more than the game.
    static void ExpectSmall(const Ended& ended)
    {
        if (memorylimit::kAvailable) {
            EXPECT_LT(ended.residentKilobytes, kMostResidentKilobytes);
        }
    }

    int PicturesRefused() const
    {
        std::ifstream in(folder.Path() + "/output.txt");
        int count = 0;
        for (std::string line; std::getline(in, line);)
            count += line.find("picture.bmp: cannot be loaded") != std::string::npos;
        return count;
    }

    static int Count(const std::string& text, const std::string& part)
    {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    static std::string Walkthrough()
    {
        return (fs::path(TW_FIXTURES_DIR) / "demo-walkthrough" / "walkthrough.txt").string();
    }

    platform::testing::TempFolder folder;
};

TEST_F(HostileDemo, PicturesOverThePixelBudgetAreRefusedBeforeAnythingIsAllocated)
{
    // A kilobyte of run-length data declaring 5790 by 5790 pixels, for every picture.
    LayDemo(bmpfixtures::Rle8EndingAtOnce(5790, 5790), 0);
    const Ended ended = Play(memorylimit::kAvailable ? std::optional(kRoomyAddressSpace) : std::nullopt);
    EXPECT_EQ(ended.status, 0);
    EXPECT_GE(PicturesRefused(), 30);
    ExpectSmall(ended);
}

TEST_F(HostileDemo, PicturesThatDoNotFitInMemoryAreNotLoadedAndTheGameGoesOn)
{
    if (!memorylimit::kAvailable)
        GTEST_SKIP() << "the address sanitizer reserves address space of its own";
    // Within the pixel budget, but 64 MB each in 32 bits: a screen's worth
    // of them cannot all be held, however little the rest of the run takes.
    LayDemo(bmpfixtures::Rle8EndingAtOnce(4096, 4096), 0);
    const Ended ended = Play(kTightAddressSpace);
    EXPECT_EQ(ended.status, 0);
    EXPECT_GE(PicturesRefused(), 1);
    ExpectSmall(ended);
}

TEST_F(HostileDemo, LargePicturesEverywhereStayWithinTheTotalOfPicturesHeld)
{
    // Each within the picture's own limit (64 MB at 32 bits), 128 of them:
    // gigabytes, were they all held. The total lets one or two through and
    // says so once.
    LayDemo(bmpfixtures::Rle8EndingAtOnce(4096, 4096), 0);
    const Ended ended = Play(RoomFor(kRoomyAddressSpace));
    EXPECT_EQ(ended.status, 0);
    ExpectSmall(ended);
    EXPECT_GE(PicturesRefused(), 30);
    EXPECT_EQ(Count(Get(folder.Path() + "/output.txt"), "megapixels in all"), 1);
}

TEST_F(HostileDemo, ThePuzzlesTilesShareOnePictureHoweverLargeItIs)
{
    LayDemo();
    // Every tile of the kitten's puzzle is made from this one file.
    Put("Info/screens/puzzlescreen/playarea/tile/picture.bmp", bmpfixtures::Rle8EndingAtOnce(4096, 4096));
    const fs::path fixtures = fs::path(TW_FIXTURES_DIR) / "demo-subgames";
    folder.Put("puzzle.txt",
               Get((fixtures / "path-floor1room1.txt").string()) + Get((fixtures / "puzzle-lose.txt").string()));
    // Room for the demo and one such picture, not for one a tile.
    const Ended ended = Play(RoomFor(kTightAddressSpace + 128 * kMegabyte), folder.Path() + "/puzzle.txt",
                             (fixtures / "puzzle.random").string());
    EXPECT_EQ(ended.status, 0);
    ExpectSmall(ended);
    EXPECT_NE(Trace().find("screen puzzlescreen"), std::string::npos);
    EXPECT_EQ(PicturesRefused(), 0);
}

// Gigabytes after the last line of the files the start reads first: the
// start reads of each what its records need, of a list no more than the
// bound of a data file, told once, and plays on in little memory. The
// description file's nine lines come before anything that follows them.
TEST_F(HostileDemo, DataFilesGrownByGigabytesAreReadNoFurtherThanTheyNeed)
{
    LayDemo();
    const char* grown[] = {"Info/globalgameobjects.txt", "Info/screens/introscreen/desc.txt",
                           "Info/screens/introscreen/anim.txt"};
    for (const char* file : grown)
        fs::resize_file(Game() / file, fs::file_size(Game() / file) + (std::uintmax_t{3} << 29));
    const Ended ended = Play(RoomFor(kTightAddressSpace));
    EXPECT_EQ(ended.status, 0) << Get(folder.Path() + "/output.txt");
    ExpectSmall(ended);
    const std::string output = Get(folder.Path() + "/output.txt");
    const std::string readNoFurther = ": is longer than 4096 KiB; what follows is ignored";
    EXPECT_EQ(Count(output, "globalgameobjects.txt" + readNoFurther), 1) << output.substr(0, 4000);
    EXPECT_EQ(Count(output, "anim.txt" + readNoFurther), 1);
    EXPECT_EQ(Count(output, "desc.txt" + readNoFurther), 0);
    EXPECT_EQ(Count(Trace(), "screen introscreen"), 1);
}

TEST_F(HostileDemo, SoundsThatAreNoWmaFilesAreNotPlayed)
{
#ifndef TW_WITH_FFMPEG
    GTEST_SKIP() << "built without FFmpeg: no sound is played";
#endif
    LayDemo();
    // 16 KB of wave data at 1 Hz: hours of sound, as the rate says.
    Put("Info/doodle.wma", soundtest::WaveFile(1, 16000, '\x40'));
    // A list of files that names itself.
    Put("Info/GlobalReferences/sounds/arrive.wma", "ffconcat version 1.0\nfile 'arrive.wma'\nfile 'arrive.wma'\n");
    const Ended ended = Play(std::nullopt);
    EXPECT_EQ(ended.status, 0);
    ExpectSmall(ended);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("Cannot play the file"), std::string::npos);
    EXPECT_NE(trace.find("doodle.wma:"), std::string::npos);
    EXPECT_NE(trace.find("arrive.wma:"), std::string::npos);
}

// The sound played at every arrival kept to its header: it passes the check
// made when it opens, and its decoding, later, finds no sound in it.
TEST_F(HostileDemo, ASoundFoundUndecodableAfterItOpenedShowsItsBoxOnceAndPlaysOn)
{
#ifndef TW_WITH_FFMPEG
    GTEST_SKIP() << "built without FFmpeg: no sound is played";
#endif
    LayDemo();
    const std::string arrive = "Info/GlobalReferences/sounds/arrive.wma";
    const std::string whole = Get((Game() / arrive).string());
    ASSERT_GT(whole.size(), 24u);
    std::uint64_t headerBytes = 0;
    for (int i = 7; i >= 0; --i)
        headerBytes = (headerBytes << 8) | static_cast<unsigned char>(whole[16 + static_cast<std::size_t>(i)]);
    ASSERT_LT(headerBytes, whole.size());
    Put(arrive, whole.substr(0, headerBytes));
    const Ended ended = Play(std::nullopt);
    EXPECT_EQ(ended.status, 0);
    std::string trace = Trace();
    const std::string box =
        "box Tumblewick|Cannot play the file /Info/GlobalReferences/sounds/arrive.wma: "
        "Invalid data found when processing input\n";
    EXPECT_EQ(Count(trace, "\nbox "), 1) << trace;
    ASSERT_EQ(Count(trace, "\n" + box), 1) << trace;
    // Nothing else changes: the walkthrough's own trace, the sound played at
    // every arrival, but for the box.
    trace.erase(trace.find(box), box.size());
    EXPECT_EQ(trace, Get((fs::path(TW_FIXTURES_DIR) / "demo-walkthrough" / "walkthrough-normal.trace").string()));
}

// The names of the top-level records of a saved game.
std::vector<std::string> SavedScreens(const std::string& savedGame)
{
    std::istringstream lines(savedGame);
    std::vector<std::string> names;
    int depth = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "begin" && ++depth == 2) {
            std::getline(lines, line);
            names.push_back(line.substr(0, line.find('\r')));
        } else if (line == "end") {
            --depth;
        }
    }
    return names;
}

TEST_F(HostileDemo, ADamagedSavedGameKeepsItsWholeRecordsAndACopyOfItself)
{
    LayDemo();
    ASSERT_EQ(Play(std::nullopt).status, 0);
    // The first record's x: "99999" fits no position.
    std::string damaged = Get((Game() / "userdata.txt").string());
    std::size_t at = 0;
    for (int line = 0; line < 4; ++line)
        at = damaged.find("\r\n", at) + 2;
    damaged.replace(at, damaged.find("\r\n", at) - at, "99999");
    Put("userdata.txt", damaged);
    const std::vector<std::string> before = SavedScreens(damaged);
    ASSERT_GE(before.size(), 4u);

    folder.Put("close.txt", "wait 500\nclose\n");
    ASSERT_EQ(Play(std::nullopt, folder.Path() + "/close.txt").status, 0);
    EXPECT_EQ(Get((Game() / "userdata.damaged.txt").string()), damaged);
    const std::vector<std::string> after = SavedScreens(Get((Game() / "userdata.txt").string()));
    for (std::size_t i = 1; i < before.size(); ++i)
        EXPECT_NE(std::find(after.begin(), after.end(), before[i]), after.end()) << before[i] << " is lost";
    EXPECT_NE(Trace().find("userdata.txt: the saved game is damaged"), std::string::npos);
}

}  // namespace

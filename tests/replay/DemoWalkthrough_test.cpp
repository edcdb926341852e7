// The demo game played through the replay harness from the intro to
// "exitgame", again from its saved game, and at "Easy". Each run's trace is
// compared line for line with the expected trace, and chosen snapshots pixel
// for pixel with golden frames kept run-length coded beside the scripts
// (the demo's flat art codes to about a tenth of the BMP). TW_UPDATE_GOLDENS=1
// rewrites the expected traces and the golden frames from the runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

fs::path FixtureDir() { return fs::path(TW_FIXTURES_DIR) / "demo-walkthrough"; }

bool UpdatingGoldens()
{
    const char* update = std::getenv("TW_UPDATE_GOLDENS");
    return update && std::string(update) == "1";
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A frame as 0xRRGGBB pixels, top row first.
using Pixels = std::vector<std::uint32_t>;

// The pixels of a 24-bit bottom-up 800 by 600 snapshot, or nothing when the
// file is not one.
std::optional<Pixels> DecodeSnapshot(const std::string& bmp)
{
    constexpr std::size_t kRowBytes = kWidth * 3;
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M')
        return std::nullopt;
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[i])); };
    const std::size_t offset = byte(10) | byte(11) << 8 | byte(12) << 16 | byte(13) << 24;
    if (offset + kRowBytes * kHeight > bmp.size())
        return std::nullopt;
    Pixels pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t y = 0; y < kHeight; ++y)
        for (std::size_t x = 0; x < kWidth; ++x) {
            const std::size_t at = offset + (kHeight - 1 - y) * kRowBytes + 3 * x;
            pixels[y * kWidth + x] = byte(at + 2) << 16 | byte(at + 1) << 8 | byte(at);
        }
    return pixels;
}

// Golden frames: runs of five bytes, a 16-bit little-endian count and the
// colour as R, G, B.
std::string EncodeRuns(const Pixels& pixels)
{
    std::string runs;
    for (std::size_t i = 0; i < pixels.size();) {
        std::size_t count = 1;
        while (i + count < pixels.size() && count < 0xFFFF && pixels[i + count] == pixels[i])
            ++count;
        const std::uint32_t colour = pixels[i];
        for (const std::uint32_t value : {static_cast<std::uint32_t>(count & 0xFF),
                                          static_cast<std::uint32_t>(count >> 8), colour >> 16, colour >> 8, colour})
            runs.push_back(static_cast<char>(value & 0xFF));
        i += count;
    }
    return runs;
}

std::optional<Pixels> DecodeRuns(const std::string& runs)
{
    if (runs.size() % 5 != 0)
        return std::nullopt;
    Pixels pixels;
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(runs[i])); };
    for (std::size_t i = 0; i < runs.size(); i += 5) {
        const std::size_t count = byte(i) | byte(i + 1) << 8;
        pixels.insert(pixels.end(), count, byte(i + 2) << 16 | byte(i + 3) << 8 | byte(i + 4));
        if (pixels.size() > static_cast<std::size_t>(kWidth) * kHeight)
            return std::nullopt;
    }
    return pixels;
}

class DemoWalkthrough : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(TW_DEMO_GAME_DIR, Game(), fs::copy_options::recursive); }

    fs::path Game() const { return fs::path(folder.Path()) / "game"; }
    fs::path Snapshots() const { return fs::path(folder.Path()) / "snapshots"; }

    int Run(const std::string& scriptName)
    {
        trace = fs::path(folder.Path()) / (scriptName + ".trace");
        const std::string command = std::string("'") + TW_REPLAY_EXE + "' --game '" + Game().string() +
                                    "' --script '" + (FixtureDir() / scriptName).string() + "' --trace '" +
                                    trace.string() + "' --snapshot-dir '" + Snapshots().string() + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The whole trace of the last run against the expected file.
    void ExpectTrace(const std::string& expectedName) const
    {
        const std::string actual = ReadFile(trace);
        if (UpdatingGoldens()) {
            WriteFile(FixtureDir() / expectedName, actual);
            return;
        }
        const std::string expected = ReadFile(FixtureDir() / expectedName);
        ASSERT_FALSE(expected.empty()) << expectedName << " is missing; run with TW_UPDATE_GOLDENS=1";
        std::istringstream actualLines(actual), expectedLines(expected);
        std::string actualLine, expectedLine;
        for (int line = 1;; ++line) {
            const bool moreActual = static_cast<bool>(std::getline(actualLines, actualLine));
            const bool moreExpected = static_cast<bool>(std::getline(expectedLines, expectedLine));
            if (!moreActual && !moreExpected)
                return;
            ASSERT_EQ(moreActual ? actualLine : "(end of trace)", moreExpected ? expectedLine : "(end of trace)")
                << expectedName << " line " << line;
        }
    }

    // A snapshot of the last run against its golden frame; a differing
    // snapshot is kept in the temporary folder to be looked at.
    void ExpectFrame(const std::string& snapshotName, const std::string& goldenName) const
    {
        const auto actual = DecodeSnapshot(ReadFile(Snapshots() / snapshotName));
        ASSERT_TRUE(actual) << snapshotName << " is not an 800x600 24-bit snapshot";
        const fs::path goldenPath = FixtureDir() / goldenName;
        if (UpdatingGoldens()) {
            WriteFile(goldenPath, EncodeRuns(*actual));
            return;
        }
        const auto golden = DecodeRuns(ReadFile(goldenPath));
        ASSERT_TRUE(golden && golden->size() == actual->size())
            << goldenName << " is missing or damaged; run with TW_UPDATE_GOLDENS=1";
        std::size_t differing = 0, first = 0;
        for (std::size_t i = actual->size(); i-- > 0;)
            if ((*actual)[i] != (*golden)[i])
                ++differing, first = i;
        if (differing == 0)
            return;
        const fs::path kept = fs::temp_directory_path() / ("tw-walkthrough-" + goldenName + ".bmp");
        fs::copy_file(Snapshots() / snapshotName, kept, fs::copy_options::overwrite_existing);
        ADD_FAILURE() << goldenName << ": " << differing << " pixels differ, the first at (" << first % kWidth
                      << ", " << first / kWidth << "); the snapshot is kept as " << kept.string();
    }

    platform::testing::TempFolder folder;
    fs::path trace;
};

TEST_F(DemoWalkthrough, FromTheIntroToExitGameAndBackFromTheSavedGame)
{
    ASSERT_EQ(Run("walkthrough.txt"), 0);
    ExpectTrace("walkthrough-normal.trace");
    ExpectFrame("toolroom.bmp", "toolroom.rle");  // seven tools taken, the bar scrolled
    ExpectFrame("room.bmp", "room-normal.rle");    // the puppy cured, the kitten started over
    ExpectFrame("dialog.bmp", "dialog.rle");
    EXPECT_EQ(ReadFile(Game() / "GameRunning.txt"), "Off\r\n");
    EXPECT_TRUE(fs::exists(Game() / "userdata.txt"));

    ASSERT_EQ(Run("saved-game.txt"), 0);
    ExpectTrace("saved-game.trace");
    ExpectFrame("saved-room.bmp", "saved-room.rle");  // the cured puppy, the tools on the bar
}

TEST_F(DemoWalkthrough, AtEasyAWrongToolKeepsThePatientsProgress)
{
    WriteFile(Game() / "DifficultyLevel.txt", "Easy\r\n");
    ASSERT_EQ(Run("walkthrough.txt"), 0);
    ExpectTrace("walkthrough-easy.trace");  // "tryagain", and the kitten cured
    ExpectFrame("room.bmp", "room-easy.rle");
}

TEST(DemoWalkthroughGoldens, RunsCodeAFrameBackExactly)
{
    Pixels frame(static_cast<std::size_t>(kWidth) * kHeight, 0x102030);
    for (std::size_t i = 70000; i < 70000 + 0x1FFFF; ++i)  // a run longer than one count holds
        frame[i] = 0xFFFFFF;
    frame.back() = 0x000001;
    EXPECT_EQ(DecodeRuns(EncodeRuns(frame)), frame);
    EXPECT_FALSE(DecodeRuns("\x01\x00\x01\x02"));
}

}  // namespace

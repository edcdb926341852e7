// The demo game played through the replay harness from the intro to
// "exitgame", again from its saved game, and at "Easy". Each run's trace is
// compared line for line with the expected trace, and chosen snapshots pixel
// for pixel with golden frames kept run-length coded beside the scripts
// (support/GoldenFrames.h). TW_UPDATE_GOLDENS=1 rewrites the expected traces
// and the golden frames from the runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/GoldenFrames.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

fs::path FixtureDir() { return fs::path(TW_FIXTURES_DIR) / "demo-walkthrough"; }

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

    void ExpectTrace(const std::string& expectedName) const
    {
        goldens::ExpectSameText(trace, FixtureDir() / expectedName);
    }

    void ExpectFrame(const std::string& snapshotName, const std::string& goldenName) const
    {
        goldens::ExpectFrame(Snapshots() / snapshotName, FixtureDir() / goldenName);
    }

    platform::testing::TempFolder folder;
    fs::path trace;
};

TEST_F(DemoWalkthrough, FromTheIntroToExitGameAndBackFromTheSavedGame)
{
    ASSERT_EQ(Run("walkthrough.txt"), 0);
    ExpectTrace("walkthrough-normal.trace");
    ExpectFrame("toolroom.bmp", "toolroom.rle");  // seven tools taken, the bar scrolled
    ExpectFrame("room.bmp", "room-normal.rle");    // the puppy ready to play, the kitten started over
    ExpectFrame("dialog.bmp", "dialog.rle");
    EXPECT_EQ(goldens::ReadFile(Game() / "GameRunning.txt"), "Off\r\n");
    EXPECT_TRUE(fs::exists(Game() / "userdata.txt"));

    ASSERT_EQ(Run("saved-game.txt"), 0);
    ExpectTrace("saved-game.trace");
    ExpectFrame("saved-room.bmp", "saved-room.rle");  // the puppy ready to play, the tools on the bar
}

TEST_F(DemoWalkthrough, AtEasyAWrongToolKeepsThePatientsProgress)
{
    goldens::WriteFile(Game() / "DifficultyLevel.txt", "Easy\r\n");
    ASSERT_EQ(Run("walkthrough.txt"), 0);
    ExpectTrace("walkthrough-easy.trace");  // "tryagain", and the kitten ready to play
    ExpectFrame("room.bmp", "room-easy.rle");
}

TEST(DemoWalkthroughGoldens, RunsCodeAFrameBackExactly)
{
    std::vector<std::uint32_t> frame(800 * 600, 0x102030);
    for (std::size_t i = 70000; i < 70000 + 0x1FFFF; ++i)  // a run longer than one count holds
        frame[i] = 0xFFFFFF;
    frame.back() = 0x000001;
    EXPECT_EQ(goldens::DecodeRuns(goldens::EncodeRuns(frame), frame.size()), frame);
    EXPECT_FALSE(goldens::DecodeRuns("\x01\x00\x01\x02", frame.size()));
    EXPECT_FALSE(goldens::DecodeRuns(goldens::EncodeRuns(frame), frame.size() - 1));  // more pixels than the frame
}

}  // namespace

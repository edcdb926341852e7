// The demo game played through the replay harness from the intro to
// "exitgame", again from its saved game, and at "Easy", with the expected
// traces and golden frames of fixtures/demo-walkthrough (DemoCopy.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/GoldenFrames.h"
#include "tests/replay/DemoCopy.h"

namespace fs = std::filesystem;

namespace {

class DemoWalkthrough : public ::testing::Test {
protected:
    democopy::DemoCopy demo{"demo-walkthrough"};
};

TEST_F(DemoWalkthrough, FromTheIntroToExitGameAndBackFromTheSavedGame)
{
    ASSERT_EQ(demo.Run({"walkthrough.txt"}), 0);
    demo.ExpectTrace("walkthrough-normal.trace");
    demo.ExpectFrame("toolroom.bmp", "toolroom.rle");  // seven tools taken, the bar scrolled
    demo.ExpectFrame("room.bmp", "room-normal.rle");   // the puppy ready to play, the kitten started over
    demo.ExpectFrame("dialog.bmp", "dialog.rle");
    EXPECT_EQ(goldens::ReadFile(demo.Game() / "GameRunning.txt"), "Off\r\n");
    EXPECT_TRUE(fs::exists(demo.Game() / "userdata.txt"));

    ASSERT_EQ(demo.Run({"saved-game.txt"}), 0);
    demo.ExpectTrace("saved-game.trace");
    demo.ExpectFrame("saved-room.bmp", "saved-room.rle");  // the puppy ready to play, the tools on the bar
}

TEST_F(DemoWalkthrough, AtEasyAWrongToolKeepsThePatientsProgress)
{
    goldens::WriteFile(demo.Game() / "DifficultyLevel.txt", "Easy\r\n");
    ASSERT_EQ(demo.Run({"walkthrough.txt"}), 0);
    demo.ExpectTrace("walkthrough-easy.trace");  // "tryagain", and the kitten ready to play
    demo.ExpectFrame("room.bmp", "room-easy.rle");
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

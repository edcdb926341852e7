// The demo game played through the replay harness from the intro to
// "exitgame", again from its saved game, and at "Easy", with the expected
// traces and golden frames of fixtures/demo-walkthrough (DemoCopy.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <utility>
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
    demo.ExpectFrame("hint-toolroom.bmp", "hint-toolroom.rle");        // a tool a patient needs first, to the bar
    demo.ExpectFrame("hint-patientroom.bmp", "hint-patientroom.rle");  // the book from the bar on a paw
    demo.ExpectFrame("toolroom.bmp", "toolroom.rle");                  // seven tools taken, the bar scrolled
    demo.ExpectFrame("room.bmp", "room-normal.rle");  // the puppy ready to play, the kitten started over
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

// Esc over the rooms: the exit dialog's buttons lie on an elevator's door and
// a kitten; a click on them closes the dialog and reaches nothing behind it,
// while a click beside the dialog reaches the room. On the way, a tool taken
// from the bar and the hand back from a patient are drawn at the pointer.
TEST_F(DemoWalkthrough, AClickOnTheExitDialogActsOnTheDialogAlone)
{
    ASSERT_EQ(demo.Run({"exit-dialog.txt"}), 0);
    demo.ExpectTrace("exit-dialog.trace");  // no elevator, nothing for the kitten, the hall beside the dialog
    demo.ExpectFrame("tool-taken.bmp", "tool-taken.rle");  // the flea powder at the pointer, on the bar
    demo.ExpectFrame("hand-back.bmp", "hand-back.rle");    // the hand at the pointer, on the puppy
    EXPECT_EQ(demo.SavedState("kitten"), "default");
    EXPECT_EQ(demo.SavedState("puppy"), "better2");
}

// The tools taken in the worst order: the bandage and the thermometer first,
// then the rest in shelf order, fill the bar before the antibiotic and the
// grapes are reached, and leave the kitten and the monkey short of a tool.
// The other two patients' tools leave the bar as each is treated, so both
// fit later, and with each game won all four patients are cured: the
// fourth cure brings the party, whose button starts a new game.
TEST_F(DemoWalkthrough, TheToolsInTheWorstOrderStillCureAllFourPatients)
{
    ASSERT_EQ(demo.Run({"worst-order.txt"}), 0);
    demo.ExpectTrace("worst-order.trace");
    demo.ExpectFrame("toomany.bmp", "hint-toomany.rle");                  // the full bar, crossed; the book on a paw
    demo.ExpectFrame("hint.bmp", "hint-needantiseptant.rle");             // the book on the kitten
    demo.ExpectFrame("hint-antibiotic.bmp", "hint-fetchantibiotic.rle");  // a tool later: from the tool room
    demo.ExpectFrame("all-ready.bmp", "all-ready.rle");                   // only the hand and the book left
    const std::vector<std::pair<const char*, const char*>> ready = {
        {"puppy", "better2"}, {"kitten", "better3"}, {"calf", "better3"}, {"monkey", "better2"}};
    for (const auto& [patient, state] : ready)
        EXPECT_EQ(demo.SavedState(patient), state) << patient;

    // Each patient's game, won, from the saved game; the monkey's last.
    const struct {
        const char* way;
        const char* game;
        const char* random;
    } games[] = {
        {"../demo-subgames/saved-floor1room1.txt", "../demo-subgames/germs-win.txt", "../demo-subgames/germs.random"},
        {"../demo-subgames/saved-floor1room1.txt", "../demo-subgames/puzzle-win.txt", "../demo-subgames/puzzle.random"},
        {"saved-floor2room1.txt", "../demo-subgames/bricks-win.txt", ""},
    };
    for (const auto& each : games)
        ASSERT_EQ(demo.Run({each.way, each.game}, each.random), 0) << each.game;
    const std::vector<std::pair<const char*, const char*>> cured = {
        {"puppy", "better3"}, {"kitten", "better4"}, {"calf", "better4"}, {"monkey", "better2"}};
    for (const auto& [patient, state] : cured)
        EXPECT_EQ(demo.SavedState(patient), state) << patient;

    // The fourth cure: the party, then the play-again button; the game is
    // saved as a new game.
    ASSERT_EQ(demo.Run({"saved-floor2room1.txt", "last-cure.txt"}, "../demo-subgames/shooter-win.random"), 0);
    demo.ExpectTrace("last-cure.trace");
    demo.ExpectFrame("party.bmp", "party.rle");  // all four cheering, the doctor's bubble: all well
    demo.ExpectSavedAsANewGame();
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

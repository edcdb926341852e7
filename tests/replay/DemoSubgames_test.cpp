// The demo's four sub-games played through the replay harness from the
// intro, each reached from its patient, won once and lost once: the expected
// traces, a golden frame halfway through each game and the patients' states
// in the saved game after the run (fixtures/demo-subgames, DemoCopy.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/GoldenFrames.h"
#include "tests/replay/DemoCopy.h"

namespace {

// Patients by name, each with its object state.
using Patients = std::vector<std::pair<std::string, std::string>>;

void ExpectSavedStates(const democopy::DemoCopy& demo, const Patients& expected)
{
    for (const auto& [patient, state] : expected)
        EXPECT_EQ(demo.SavedState(patient), state) << patient;
}

struct SubgameRun {
    std::string name;                 // its script NAME.txt and its expected trace NAME.trace
    std::string room;                 // the script before it, which makes both patients of its room ready to play
    std::string random;               // its random file, or none
    std::vector<std::string> frames;  // snapshots NAME.bmp, each compared with NAME.rle
    Patients after;                   // the room's patients in the saved game
};

void PrintTo(const SubgameRun& run, std::ostream* out) { *out << run.name; }

std::vector<SubgameRun> Runs()
{
    const std::string floor1 = "path-floor1room1.txt";
    const std::string floor2 = "path-floor2room1.txt";
    // The puppy and the monkey are ready to play at "better2" and cured at
    // "better3"; the kitten and the calf, with a tool more, a step later.
    // After the puzzle's solve its tiles have flown off the screen, none left
    // at an edge ("puzzle-flown"); after two balls lost the brick game shows
    // one left ("bricks-one-left").
    return {
        {"germs-win", floor1, "germs.random", {"germs-mid"}, {{"puppy", "better3"}, {"kitten", "better3"}}},
        {"germs-lose", floor1, "germs.random", {}, {{"puppy", "better2"}, {"kitten", "better3"}}},
        {"puzzle-win",
         floor1,
         "puzzle.random",
         {"puzzle-mid", "puzzle-flown"},
         {{"puppy", "better2"}, {"kitten", "better4"}}},
        {"puzzle-lose", floor1, "puzzle.random", {}, {{"puppy", "better2"}, {"kitten", "better3"}}},
        {"bricks-win", floor2, "", {"bricks-mid"}, {{"calf", "better4"}, {"monkey", "better2"}}},
        {"bricks-lose", floor2, "", {"bricks-one-left"}, {{"calf", "better3"}, {"monkey", "better2"}}},
        {"shooter-win", floor2, "shooter-win.random", {"shooter-mid"}, {{"calf", "better3"}, {"monkey", "better3"}}},
        {"shooter-lose", floor2, "shooter-lose.random", {}, {{"calf", "better3"}, {"monkey", "better2"}}},
    };
}

class DemoSubgames : public ::testing::TestWithParam<SubgameRun> {
protected:
    democopy::DemoCopy demo{"demo-subgames"};
};

// The start "subgame_<screen>", the game's sounds, its result, the return to
// the room and the patient's answer: cured with a cheer after a win, "try
// again" after a loss and still ready to play; the other patient keeps its
// state.
TEST_P(DemoSubgames, FromThePatientAndBack)
{
    const SubgameRun& run = GetParam();
    ASSERT_EQ(demo.Run({run.room, run.name + ".txt"}, run.random), 0);
    demo.ExpectTrace(run.name + ".trace");
    for (const std::string& frame : run.frames)
        demo.ExpectFrame(frame + ".bmp", frame + ".rle");
    ExpectSavedStates(demo, run.after);
}

INSTANTIATE_TEST_SUITE_P(EachGameWonAndLost, DemoSubgames, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<SubgameRun>& each) {
                             std::string name = each.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A game left by the exit dialog leaves its patient waiting for a result in
// the saved game; the next game started in the room, the other patient's,
// must send it back to ready, or it would take that game's result too.
TEST(DemoSubgamesSavedGame, APatientLeftPlayingTakesNoOtherPatientsResult)
{
    democopy::DemoCopy demo("demo-subgames");
    ASSERT_EQ(demo.Run({"path-floor1room1.txt", "exit-mid-game.txt"}, "germs.random"), 0);
    demo.ExpectTrace("exit-mid-game.trace");
    ExpectSavedStates(demo, {{"puppy", "better2-playing"}, {"kitten", "better3"}});

    ASSERT_EQ(demo.Run({"saved-floor1room1.txt", "puzzle-win.txt"}, "puzzle.random"), 0);
    demo.ExpectTrace("saved-puzzle-win.trace");
    ExpectSavedStates(demo, {{"puppy", "better2"}, {"kitten", "better4"}});
}

}  // namespace

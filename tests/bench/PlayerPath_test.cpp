// The clicks the memory benchmarks play on the real program, played on the
// demo through the replay harness: they must bring the puppy into its click
// game, as the benchmark checks in the game it saves, else the benchmark
// measures nothing at its next run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "bench/play/PlayerPath.h"
#include "tests/replay/DemoCopy.h"

namespace {

std::string ScriptOfThePath()
{
    std::string script = "wait " + std::to_string(bench::kFirstWaitMs) + "\n";
    for (const bench::Step& step : bench::kPlayerPath)
        script += "click " + std::to_string(step.x) + " " + std::to_string(step.y) + "\nwait " +
                  std::to_string(step.waitMs) + "\n";
    // Ended as the benchmark ends the program, which then saves the game.
    return script + "signal term\n";
}

TEST(PlayerPath, TheBenchmarksClicksBringThePuppyIntoItsGame)
{
    democopy::DemoCopy demo("demo-walkthrough");
    // The benchmark's copy has the help dialogs on, as a player's first start.
    std::ofstream(demo.Game() / "DialogMode.txt") << "On\r\n";
    ASSERT_EQ(demo.RunScript(ScriptOfThePath(), "player-path"), 0);
    EXPECT_EQ(demo.SavedState("puppy"), bench::kInItsGame);
}

}  // namespace

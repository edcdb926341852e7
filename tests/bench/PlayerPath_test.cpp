// The clicks the memory benchmarks play on the real program, played on the
// demo through the replay harness: they must bring the puppy into its click
// game, as the benchmark checks in the game it saves, else the benchmark
// measures nothing at its next run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/play/PlayerPath.h"
#include "tests/platform/TempFolder.h"
#include "tests/replay/DemoCopy.h"

namespace fs = std::filesystem;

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
    const platform::testing::TempFolder work;
    const fs::path script = fs::path(work.Path()) / "path.txt";
    std::ofstream(script) << ScriptOfThePath();
    const std::string command = std::string("'") + TW_REPLAY_EXE + "' --game '" + demo.Game().string() +
                                "' --script '" + script.string() + "' --snapshot-dir '" + work.Path() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    EXPECT_EQ(demo.SavedState("puppy"), bench::kInItsGame);
}

}  // namespace

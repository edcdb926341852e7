/*
 * Times the start of the replay tool on a game folder. Each iteration copies the game afresh into
 * the scratch folder and runs the tool with a script that waits and closes. The child's wall time
 * is reported as the iteration's manual time, with wall and CPU milliseconds averaged over the
 * iterations as counters. Registration happens at static initialization for the demo and minimal
 * games, and TimeAnotherBuild adds the same benchmark for another build's folder.
 */
#include "bench/Process.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Scratch.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// The script is written the first time and reused by every later run.
fs::path StartScript()
{
    const fs::path script = ScratchFolder() / "start.txt";
    if (!fs::exists(script))
        std::ofstream(script) << "wait 50\nclose\n";
    return script;
}

Ended RunReplay(const std::string& replay, const fs::path& game)
{
    return RunProgram({replay, "--game", game.string(), "--script", StartScript().string()});
}

void ReplayStart(benchmark::State& state, const std::string& replay, const std::string& gameSource)
{
    // The copy is made anew each iteration so that every start sees the same files. It lies
    // outside the measured time, which is only ended.wallSeconds.
    const fs::path game = StartScript().parent_path() / "game";
    double wall = 0;
    double cpu = 0;
    for (auto _ : state) {
        fs::remove_all(game);
        fs::copy(gameSource, game, fs::copy_options::recursive);
        const Ended ended = RunReplay(replay, game);
        if (!ended.ok) {
            state.SkipWithError(WhyNotThrough(replay, ended).c_str());
            break;
        }
        state.SetIterationTime(ended.wallSeconds);
        wall += ended.wallSeconds;
        cpu += ended.cpuSeconds;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = wall / runs * 1e3;
    state.counters["cpu_ms"] = cpu / runs * 1e3;
    std::error_code ignored;
    fs::remove_all(game, ignored);
}

// With UseManualTime the reported time is built from the SetIterationTime values, not from the
// loop's own clock. Iterations(10) fixes each run at ten starts.
void Register(const std::string& name, const std::string& replay, const std::string& game)
{
    benchmark::RegisterBenchmark(name.c_str(),
                                 [replay, game](benchmark::State& state) { ReplayStart(state, replay, game); })
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
    Register("Process/replay_start/demo", TW_REPLAY_EXE, TW_DEMO_GAME_DIR);
    Register("Process/replay_start/minimal_game", TW_REPLAY_EXE, TW_MINIMAL_GAME_DIR);
    return true;
}();

}  // namespace

// The benchmark is named after the folder's last component, and the replay tool and demo are
// looked up inside that folder.
void TimeAnotherBuild(const std::string& buildFolder)
{
    const fs::path build = buildFolder;
    Register("Process/replay_start_of/" + build.filename().string(),
             (build / "tools/replay/tumblewick-replay").string(), (build / "game-demo").string());
}

}  // namespace bench

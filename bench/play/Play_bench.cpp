// The program as a player runs it, a fresh process on a fresh copy of the
// demo each time (tumblewick-playtimes): the launcher's Play to the first
// game frame presented, the first build of a patient room in that process
// (its pictures decoded into memory the process has not used before), the
// game's resident memory; and the photo wizard on a 12 megapixel JPEG, from
// the pick to stage 2 shown, with its peak memory. The times are wall times
// of what the player waits for.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/Process.h"
#include "bench/Scratch.h"

namespace {

namespace fs = std::filesystem;

enum class Mode { Play, PhotoWizard };

// The "name=value" lines the program printed.
std::map<std::string, double> Figures(const fs::path& output)
{
    std::map<std::string, double> figures;
    std::ifstream in(output);
    std::string line;
    while (std::getline(in, line))
        if (const auto equals = line.find('='); equals != std::string::npos)
            figures[line.substr(0, equals)] = std::strtod(line.c_str() + equals + 1, nullptr);
    return figures;
}

void PlayTimes(benchmark::State& state, Mode mode)
{
    const fs::path game = bench::ScratchFolder() / "played-game";
    const fs::path output = bench::ScratchFolder() / "playtimes.txt";
    const char* timed = mode == Mode::Play ? "play_ms" : "wizard_ms";
    for (auto _ : state) {
        fs::remove_all(game);
        fs::copy(TW_DEMO_GAME_DIR, game, fs::copy_options::recursive);
        std::vector<std::string> arguments{TW_PLAYTIMES_EXE, game.string()};
        if (mode == Mode::PhotoWizard)
            arguments.insert(arguments.end(), {"--wizard", TW_BENCH_PHOTO});
        const bench::Ended ended = bench::RunProgram(arguments, output);
        const std::map<std::string, double> figures = Figures(output);
        if (!ended.ok || !figures.count(timed)) {
            state.SkipWithError("tumblewick-playtimes did not get through (run it by hand to see why)");
            break;
        }
        state.SetIterationTime(figures.at(timed) / 1e3);
        for (const auto& [name, value] : figures)
            state.counters[name] = value;
    }
    std::error_code ignored;
    fs::remove_all(game, ignored);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("Program/play", PlayTimes, Mode::Play)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Program/photo_wizard", PlayTimes, Mode::PhotoWizard)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

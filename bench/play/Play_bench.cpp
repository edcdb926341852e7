// The program as a player runs it, a fresh process on a fresh copy of the
// demo each time (tumblewick-playtimes), on Qt's offscreen platform: the
// launcher's first paint from the start of the process, Play to the first
// game frame presented, the first build of a patient room in that process
// (its pictures decoded into memory the process has not used before); the
// photo wizard on a 12 megapixel JPEG, from the pick to stage 2 shown, with
// its peak memory. Beside them the peer (Peer.h) timed the same way. The
// times are wall times of what the player waits for. The program's memory
// after a player's clicks is measured from outside (Clicked_bench.cpp).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/Process.h"
#include "bench/Scratch.h"
#include "bench/play/Peer.h"
#include "bench/play/Servers.h"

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

// The launcher's first paint, in ms from the start of the process.
void CountLauncher(benchmark::State& state, std::map<std::string, double>& figures, const bench::Ended& ended)
{
    const auto shown = figures.find("launcher_shown_ns");
    if (shown == figures.end())
        return;
    const double started = static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(ended.started.time_since_epoch()).count());
    state.counters["launcher_ms"] = (shown->second - started) / 1e6;
    figures.erase(shown);
}

void PlayTimes(benchmark::State& state, Mode mode)
{
    const fs::path game = bench::ScratchFolder() / "played-game";
    const fs::path output = bench::ScratchFolder() / "playtimes.txt";
    const char* timed = mode == Mode::PhotoWizard ? "wizard_ms" : "play_ms";
    for (auto _ : state) {
        fs::remove_all(game);
        fs::copy(TW_DEMO_GAME_DIR, game, fs::copy_options::recursive);
        std::vector<std::string> arguments{TW_PLAYTIMES_EXE, game.string()};
        if (mode == Mode::PhotoWizard)
            arguments.insert(arguments.end(), {"--wizard", TW_BENCH_PHOTO});
        const bench::Ended ended = bench::RunProgram(arguments, output, {"PULSE_SERVER=" + bench::NoSoundServer()});
        std::map<std::string, double> figures = Figures(output);
        if (!ended.ok || !figures.count(timed)) {
            state.SkipWithError(bench::WhyNotThrough("tumblewick-playtimes", ended).c_str());
            break;
        }
        state.SetIterationTime(figures.at(timed) / 1e3);
        CountLauncher(state, figures, ended);
        for (const auto& [name, value] : figures)
            state.counters[name] = value;
    }
    std::error_code ignored;
    fs::remove_all(game, ignored);
}

void PeerTimes(benchmark::State& state)
{
    const fs::path output = bench::ScratchFolder() / "peer.txt";
    for (auto _ : state) {
        // The same wait before the click as tumblewick-playtimes makes.
        const bench::Ended ended = bench::RunProgram(bench::PeerCommand(TW_DEMO_GAME_DIR, 300), output);
        std::map<std::string, double> figures = Figures(output);
        if (!ended.ok || !figures.count("play_ms")) {
            state.SkipWithError(bench::WhyNotThrough("tumblewick-peer", ended).c_str());
            break;
        }
        state.SetIterationTime(figures.at("play_ms") / 1e3);
        CountLauncher(state, figures, ended);
        for (const auto& [name, value] : figures)
            state.counters[name] = value;
    }
}

void Register(const char* name, Mode mode)
{
    benchmark::RegisterBenchmark(name, PlayTimes, mode)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
    Register("Program/play", Mode::Play);
    benchmark::RegisterBenchmark("Peer/play", PeerTimes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    Register("Program/photo_wizard", Mode::PhotoWizard);
    return true;
}();

}  // namespace

// The memory of the program as a player has played it, clicked from
// outside on the X screen the benchmarks run beside (Watch.h): Play on the
// launcher, then the clicks of a player's first round (the intro, the tool
// room and five of its tools, the patient room, the puppy treated with two
// of them, its click game started and played a while), then the program's
// resident memory and its peak, read from /proc. With no sound device, and
// with one that plays (sounds heard). The program is then ended as a logout
// ends it, and the game it saves must hold the puppy in its game: a click
// gone astray is told there rather than counted as a path no player takes.

#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "bench/Process.h"
#include "bench/Scratch.h"
#include "bench/play/PlayerPath.h"
#include "bench/play/Servers.h"
#include "bench/play/Watch.h"
#include "platform/graphics/PictureFit.h"

namespace {

namespace fs = std::filesystem;

// MB of a line of the process's status ("VmRSS", "VmHWM"), or nothing.
std::optional<double> StatusMb(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return static_cast<double>(std::strtol(line.c_str() + field.size() + 1, nullptr, 10)) / 1024.0;
    return std::nullopt;
}

// The state the saved game gives an object, or what stands in its place.
std::string SavedState(const fs::path& game, const std::string& object)
{
    std::ifstream saved(game / "userdata.txt");
    if (!saved)
        return "(no saved game)";
    std::string previous;
    for (std::string line; std::getline(saved, line); previous = line) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (previous == "begin" && line == object) {
            std::getline(saved, line);
            return line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1);
        }
    }
    return "(not saved)";
}

void ClickThePath(bench::XScreen& screen)
{
    const platform::PictureRect picture = platform::FitPicture(screen.Width(), screen.Height());
    std::this_thread::sleep_for(std::chrono::milliseconds(bench::kFirstWaitMs));
    for (const bench::Step& step : bench::kPlayerPath) {
        // The middle of the screen pixels that show the picture's pixel.
        screen.Click(picture.x + (2 * step.x + 1) * picture.width / 1600,
                     picture.y + (2 * step.y + 1) * picture.height / 1200);
        std::this_thread::sleep_for(std::chrono::milliseconds(step.waitMs));
    }
}

enum class Sound { None, Heard };

void Clicked(benchmark::State& state, Sound sound)
{
    std::string why;
    bench::XScreen* screen = bench::WatchedScreen(why);
    if (!screen) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::string soundServer = bench::NoSoundServer();
    if (sound == Sound::Heard) {
        soundServer = bench::SoundServer().address;
        if (soundServer.empty()) {
            state.SkipWithError(("no sound device to hear the game on: " + bench::SoundServer().why).c_str());
            return;
        }
    }
    const fs::path game = bench::ScratchFolder() / "clicked-game";
    for (auto _ : state) {
        bench::CopyDemoChosen(game);
        std::unique_ptr<bench::Child> child;
        const bench::Seen seen = bench::WatchToGame(*screen, bench::XServer().address, {TW_APP_EXE, game.string()},
                                                    {"PULSE_SERVER=" + soundServer}, child);
        if (!seen.failure.empty()) {
            state.SkipWithError(("tumblewick: " + seen.failure).c_str());
            break;
        }
        ClickThePath(*screen);
        const auto resident = StatusMb(child->Pid(), "VmRSS");
        const auto peak = StatusMb(child->Pid(), "VmHWM");
        ::kill(child->Pid(), SIGTERM);
        const bool ended = child->WaitForEnd(std::chrono::seconds(20)) == 0;
        const std::string puppy = SavedState(game, "puppy");
        if (!resident || !peak || !ended || puppy != bench::kInItsGame) {
            state.SkipWithError(("tumblewick: the clicks did not reach the puppy's click game (" +
                                 std::string(ended ? "it ended well" : "it did not end well") +
                                 ", the saved game has the puppy " + puppy + ")")
                                    .c_str());
            break;
        }
        state.SetIterationTime(seen.playMs / 1e3);
        state.counters["rss_mb"] = *resident;
        state.counters["peak_mb"] = *peak;
    }
    std::error_code ignored;
    fs::remove_all(game, ignored);
}

void Register(const char* name, Sound sound)
{
    benchmark::RegisterBenchmark(name, Clicked, sound)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
    Register("Program/clicked", Sound::None);
    Register("Program/clicked_heard", Sound::Heard);
    return true;
}();

}  // namespace

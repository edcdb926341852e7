// The program and its peer (Peer.h) as a player sees them on an X screen of
// 1920 by 1080 (Servers.h), watched from outside: the time from the start of
// the process to its first window's pixels on the screen, and from a click
// on Play (the peer: on its window) to the first pixels of the game's
// picture. The program is the one a player starts (tumblewick), on a fresh
// copy of the demo whose age group was chosen before, with no sound device.
//
// How the screen is read and when the window and the game count as shown:
// Watch.h.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/Process.h"
#include "bench/Scratch.h"
#include "bench/play/Peer.h"
#include "bench/play/Servers.h"
#include "bench/play/Watch.h"

namespace {

namespace fs = std::filesystem;

enum class Who { Program, Peer };

void PlaySeen(benchmark::State& state, Who who)
{
    std::string why;
    bench::XScreen* screen = bench::WatchedScreen(why);
    if (!screen) {
        state.SkipWithError(why.c_str());
        return;
    }
    const fs::path game = bench::ScratchFolder() / "seen-game";
    for (auto _ : state) {
        std::vector<std::string> command = bench::PeerCommand(TW_DEMO_GAME_DIR);
        if (who == Who::Program) {
            bench::CopyDemoChosen(game);
            command = {TW_APP_EXE, game.string()};
        }
        std::unique_ptr<bench::Child> child;
        const bench::Seen seen = bench::WatchToGame(*screen, bench::XServer().address, command,
                                                    {"PULSE_SERVER=" + bench::NoSoundServer()}, child);
        if (!seen.failure.empty()) {
            state.SkipWithError((command.front() + ": " + seen.failure).c_str());
            break;
        }
        state.SetIterationTime(seen.playMs / 1e3);
        state.counters["launcher_ms"] = seen.launcherMs;
        state.counters["play_ms"] = seen.playMs;
    }
    std::error_code ignored;
    fs::remove_all(game, ignored);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("Program/play_seen", PlaySeen, Who::Program)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Peer/play_seen", PlaySeen, Who::Peer)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

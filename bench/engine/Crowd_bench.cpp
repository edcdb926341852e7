// The hall with a crowd of extra doors (CrowdedHall.h) against the hall as
// the demo has it, headless: a draw tick with the mouse moving over the
// middle of the screen (every door runs its script, only the cursor and the
// doors under it change), a draw tick with nothing changed, and the hall
// built from its files with each door's picture its own or all sharing one.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/engine/CrowdedHall.h"
#include "bench/engine/DemoSession.h"
#include "engine/logic/GameLogicLayer.h"
#include "engine/logic/ScreenKeeper.h"

namespace {

constexpr const char* kHall = "floor1hall1";

std::unique_ptr<bench::DemoSession> OnHall(int doors, bench::CrowdPictures pictures, benchmark::State& state)
{
    auto session = std::make_unique<bench::DemoSession>(
        32, [&](const std::filesystem::path& folder) { bench::AddCrowdToHall(folder, doors, pictures); });
    if (!session->StartUntilFirstFrame()) {
        state.SkipWithError("the demo showed no frame");
        return nullptr;
    }
    session->ChangeScreen(kHall);
    session->Move(400, 250);
    session->Advance(1000);
    return session;
}

enum class Mouse { Moving, Still };

void Tick(benchmark::State& state, Mouse mouse)
{
    const int doors = static_cast<int>(state.range(0));
    const auto session = OnHall(doors, bench::CrowdPictures::SharedOne, state);
    if (!session)
        return;
    GameLogicLayer& layer = session->Layer();
    int step = 0;
    for (auto _ : state) {
        if (mouse == Mouse::Moving) {
            // Along a line across the middle and back, a few pixels a tick.
            const int along = step++ % 100;
            session->Move(300 + 4 * (along < 50 ? along : 100 - along), 250);
        }
        layer.draw();
    }
    state.counters["doors"] = doors;
}

void HallBuilt(benchmark::State& state, bench::CrowdPictures pictures)
{
    const int doors = static_cast<int>(state.range(0));
    auto session = std::make_unique<bench::DemoSession>(
        32, [&](const std::filesystem::path& folder) { bench::AddCrowdToHall(folder, doors, pictures); });
    if (!session->StartUntilFirstFrame()) {
        state.SkipWithError("the demo showed no frame");
        return;
    }
    ScreenKeeper& keeper = *session->Layer().GetScreenKeeper();
    for (auto _ : state) {
        const GameObjectPtr screen = keeper.GetScreen(kHall);
        state.PauseTiming();
        if (!screen) {
            state.SkipWithError("the keeper built no hall");
            break;
        }
        keeper.ReleaseScreen(screen);
        state.ResumeTiming();
    }
    state.counters["doors"] = doors;
}

const bool registered = [] {
    benchmark::RegisterBenchmark("Crowd/mouse_moves", Tick, Mouse::Moving)
        ->Arg(0)
        ->Arg(1000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Crowd/still", Tick, Mouse::Still)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Crowd/hall_built/own_pictures", HallBuilt, bench::CrowdPictures::OwnEach)
        ->Arg(0)
        ->Arg(250)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Crowd/hall_built/shared_picture", HallBuilt, bench::CrowdPictures::SharedOne)
        ->Arg(0)
        ->Arg(250)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

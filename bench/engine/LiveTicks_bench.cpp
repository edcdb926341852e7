// What a live draw tick costs the whole process, measured against what it
// should be measured against, on the Qt backend full screen (offscreen at
// 1920 by 1080, or the platform QT_QPA_PLATFORM names):
// - the still hall against the peer that wakes as often and does nothing
//   (IdlePeer.h): what is ours in a wake-up;
// - the hall crowded with a thousand extra doors (CrowdedHall.h) against
//   the hall as it is, the mouse moving over the middle and standing still;
// - the hall with the mouse moving and the intro at 16 bits against the
//   same at 32.
// Each iteration is one program started, settled and measured for three
// seconds; only the three seconds are timed, with every thread's CPU.

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <string>

#include "bench/engine/CrowdedHall.h"
#include "bench/engine/LiveDemo.h"
#include "bench/qt/IdlePeer.h"
#include "engine/logic/GameLogicLayer.h"
#include "engine/startup/Figmont_Game_Screen.h"

namespace {

constexpr int kMeasuredMs = 3000;
constexpr int kSettleMs = 1000;
constexpr int kCrowd = 1000;

enum class Scene { HallStill, HallMouseMoving, Intro };

struct Setting {
    Scene scene;
    int depth;
    int extraDoors;
};

void Report(benchmark::State& state, double wallSeconds, double cpuSeconds)
{
    const double ticks = wallSeconds * 1000 / GameLogicLayer::kDrawIntervalMs;
    state.counters["cpu_per_tick_ms"] = cpuSeconds * 1000 / ticks;
    state.counters["cpu_per_tick_us"] = cpuSeconds * 1e6 / ticks;
    state.counters["cpu_percent"] = cpuSeconds / wallSeconds * 100;
}

void LiveTicks(benchmark::State& state, Setting setting)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench::LiveDemo demo(setting.depth, [&](const std::filesystem::path& folder) {
            if (setting.extraDoors > 0)
                bench::AddCrowdToHall(folder, setting.extraDoors, bench::CrowdPictures::SharedOne);
        });
        if (!demo.Start()) {
            state.SkipWithError("the demo showed no frame");
            return;
        }
        if (setting.scene != Scene::Intro)
            demo.ChangeScreen("floor1hall1");
        demo.RunFor(kSettleMs);
        std::function<void(int)> mouse;
        if (setting.scene == Scene::HallMouseMoving)
            mouse = [&demo](int tick) {
                // Round and round the middle of the screen, a few pixels a tick.
                const double angle = tick * 0.1;
                demo.Screen().OnMouseMove(static_cast<float>(400 + 150 * std::cos(angle)),
                                          static_cast<float>(250 + 100 * std::sin(angle)));
            };
        state.ResumeTiming();
        const bench::LiveDemo::Spent spent = demo.RunFor(kMeasuredMs, mouse);
        state.PauseTiming();
        state.SetIterationTime(spent.wallSeconds);
        Report(state, spent.wallSeconds, spent.cpuSeconds);
        state.ResumeTiming();
    }
}

void StillPeer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const bench::IdleSpent spent = bench::RunIdlePeer(kSettleMs, kMeasuredMs);
        state.SetIterationTime(spent.wallSeconds);
        Report(state, spent.wallSeconds, spent.cpuSeconds);
        state.counters["ticks"] = spent.ticks;
        state.ResumeTiming();
    }
}

void Register(const std::string& name, const Setting& setting)
{
    benchmark::RegisterBenchmark(name.c_str(), LiveTicks, setting)
        ->Iterations(1)
        ->UseManualTime()
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
    Register("Tick/still_hall/32", {Scene::HallStill, 32, 0});
    benchmark::RegisterBenchmark("Tick/still_peer", StillPeer)
        ->Iterations(1)
        ->UseManualTime()
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
    Register("Tick/crowd_still/32", {Scene::HallStill, 32, kCrowd});
    Register("Tick/hall_mouse_moving/32", {Scene::HallMouseMoving, 32, 0});
    Register("Tick/crowd_mouse_moving/32", {Scene::HallMouseMoving, 32, kCrowd});
    Register("Tick/hall_mouse_moving/16", {Scene::HallMouseMoving, 16, 0});
    Register("Tick/intro/32", {Scene::Intro, 32, 0});
    Register("Tick/intro/16", {Scene::Intro, 16, 0});
    Register("Tick/still_hall/16", {Scene::HallStill, 16, 0});
    return true;
}();

}  // namespace

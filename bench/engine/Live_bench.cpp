// The live game on the Qt backend (offscreen), full screen as the launcher's
// Play asks and scaled to the benchmark's 1920 by 1080 screen: what the whole
// process spends a draw tick and in all, on the hall standing still, on the
// hall with the mouse moving over it, and on the intro (whose box animates).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/engine/LiveDemo.h"
#include "engine/startup/Figmont_Game_Screen.h"
#include "engine/logic/GameLogicLayer.h"

namespace {

constexpr int kMeasuredMs = 3000;

enum class Scene { HallStill, HallMouseMoving, Intro };

void Live(benchmark::State& state, Scene scene)
{
    for (auto _ : state) {
        bench::LiveDemo demo(32);
        if (!demo.Start()) {
            state.SkipWithError("the demo showed no frame");
            return;
        }
        if (scene != Scene::Intro)
            demo.ChangeScreen("floor1hall1");
        demo.RunFor(1000);  // the screen settles, its first frames are shown
        std::function<void(int)> mouse;
        if (scene == Scene::HallMouseMoving)
            mouse = [&demo](int tick) {
                // Round and round the middle of the screen, a few pixels a tick.
                const double angle = tick * 0.1;
                demo.Screen().OnMouseMove(static_cast<float>(400 + 150 * std::cos(angle)),
                                          static_cast<float>(250 + 100 * std::sin(angle)));
            };
        const bench::LiveDemo::Spent spent = demo.RunFor(kMeasuredMs, mouse);
        state.SetIterationTime(spent.wallSeconds);
        const double ticks = spent.wallSeconds * 1000 / GameLogicLayer::kDrawIntervalMs;
        state.counters["cpu_per_tick_ms"] = spent.cpuSeconds * 1000 / ticks;
        state.counters["cpu_percent"] = spent.cpuSeconds / spent.wallSeconds * 100;
        state.counters["presented_px_per_tick"] = static_cast<double>(spent.presentedPixels) / ticks;
    }
}

const bool registered = [] {
    benchmark::RegisterBenchmark("Live/hall_still", Live, Scene::HallStill)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Live/hall_mouse_moving", Live, Scene::HallMouseMoving)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Live/intro", Live, Scene::Intro)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

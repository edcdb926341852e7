// The engine on the demo, headless: frames of the busiest screen (drawn in
// full, with the cursor moving, unchanged), the start-up, screen changes, and
// a click whose script climbs to the logic layer. The full frame is compared
// with the plain copy and SDL2's blits of the same sprites (Sprites/...),
// measured in the same run.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/Ratios.h"
#include "bench/engine/DemoSession.h"
#include "engine/logic/GameLogicLayer.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/logic/ScreenKeeper.h"
#include "platform/graphics/DirectDraw.h"

namespace {

constexpr const char* kBusiestScreen = "floor1emptyroom";

// The demo started and standing on its busiest screen, the cursor in the
// middle, every animation settled.
std::unique_ptr<bench::DemoSession> OnBusiestScreen(int depth, benchmark::State& state)
{
    auto session = std::make_unique<bench::DemoSession>(depth);
    if (!session->StartUntilFirstFrame()) {
        state.SkipWithError("the demo showed no frame");
        return nullptr;
    }
    session->ChangeScreen(kBusiestScreen);
    session->Move(400, 300);
    session->Advance(2000);
    return session;
}

enum class FrameKind { DrawnInFull, CursorMoves, MouseMoves, Unchanged };

// The back surface written outside a frame: the next frame cannot rely on
// the last one and draws everything, as after a screen change.
void ForgetLastFrame()
{
    platform::Surface& back = GlobalVariables::g_ptrBackSurface->Pixels();
    back.SetPixelAt(0, 0, back.PixelAt(0, 0));
}

void FrameDraw(benchmark::State& state, int depth, FrameKind kind)
{
    const auto session = OnBusiestScreen(depth, state);
    if (!session)
        return;
    GameLogicLayer& layer = session->Layer();
    const GameObjectPtr cursor = layer.CursorObject();
    const std::int64_t presentedBefore = session->Headless().Window().PresentedPixels();
    std::int16_t step = 0;
    for (auto _ : state) {
        if (kind == FrameKind::DrawnInFull)
            ForgetLastFrame();
        else if (kind == FrameKind::CursorMoves && cursor)
            cursor->Letxpos(static_cast<std::int16_t>(380 + (step++ % 8) * 3));
        else if (kind == FrameKind::MouseMoves)
            session->Move(380 + (step++ % 8) * 3, 300);
        layer.draw();
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["presented_px"] =
        static_cast<double>(session->Headless().Window().PresentedPixels() - presentedBefore) /
        static_cast<double>(state.iterations());
}

void StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<bench::DemoSession>(32);
        state.ResumeTiming();
        if (!session->StartUntilFirstFrame()) {
            state.SkipWithError("the demo showed no frame");
            break;
        }
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}

// A screen that is neither shown nor shown before, so the keeper may drop it.
constexpr const char* kOtherScreen = "floor1room1";

void ScreenBuiltFromFiles(benchmark::State& state)
{
    const auto session = OnBusiestScreen(32, state);
    if (!session)
        return;
    ScreenKeeper& keeper = *session->Layer().GetScreenKeeper();
    for (auto _ : state) {
        const GameObjectPtr screen = keeper.GetScreen(kOtherScreen);
        state.PauseTiming();
        if (!screen) {
            state.SkipWithError("the keeper built no screen");
            break;
        }
        keeper.ReleaseScreen(screen);  // out of the cache: the next fetch builds it again
        state.ResumeTiming();
    }
}

void ScreenFromCache(benchmark::State& state)
{
    const auto session = OnBusiestScreen(32, state);
    if (!session)
        return;
    ScreenKeeper& keeper = *session->Layer().GetScreenKeeper();
    if (!keeper.GetScreen(kOtherScreen)) {
        state.SkipWithError("the keeper built no screen");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(keeper.GetScreen(kOtherScreen));
}

// The whole change the doors make, there and back: the message, the screens
// turned off and on, the first frame of each not included.
void ScreenChangeThereAndBack(benchmark::State& state)
{
    const auto session = OnBusiestScreen(32, state);
    if (!session)
        return;
    for (auto _ : state) {
        session->ChangeScreen("floor1hall1");
        session->ChangeScreen(kBusiestScreen);
    }
    state.SetItemsProcessed(2 * state.iterations());
}

// The middle of a tool on the tool bar.
bool FindTool(GameLogicLayer& layer, const std::string& name, int& x, int& y)
{
    if (!layer.ToolsScreen())
        return false;
    for (const GameObjectPtr& tool : layer.ToolsScreen()->GetChildren()->Snapshot()) {
        if (tool && tool->GetObjectName() == name) {
            x = tool->Getxpos() + tool->Getwidth() / 2;
            y = tool->Getypos() + tool->Getheight() / 2;
            return true;
        }
    }
    return false;
}

// Clicks on the two tools of the tool bar in turn: each runs the tool's
// script, whose "mtp cursor_..." climbs to the logic layer and changes the
// cursor.
void ClickThroughScript(benchmark::State& state)
{
    const auto session = OnBusiestScreen(32, state);
    if (!session)
        return;
    GameLogicLayer& layer = session->Layer();
    int handX = 0, handY = 0, bookX = 0, bookY = 0;
    if (!FindTool(layer, "handtool", handX, handY) || !FindTool(layer, "medicalbooktool", bookX, bookY)) {
        state.SkipWithError("the tool bar has not got its two tools");
        return;
    }
    session->Click(bookX, bookY);
    if (layer.CurrentCursor() != "medicalbook") {
        state.SkipWithError(("a click on the book tool left the cursor " + layer.CurrentCursor()).c_str());
        return;
    }
    for (auto _ : state) {
        session->Click(handX, handY);
        session->Click(bookX, bookY);
    }
    if (layer.CurrentCursor() != "medicalbook")
        state.SkipWithError("the clicks stopped reaching the logic layer");
    state.SetItemsProcessed(2 * state.iterations());
}

const bool registered = [] {
    for (const int depth : {32, 16}) {
        const std::string bits = std::to_string(depth);
        benchmark::RegisterBenchmark(("Frame/draw/" + bits).c_str(), FrameDraw, depth, FrameKind::DrawnInFull)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Frame/cursor_moves/" + bits).c_str(), FrameDraw, depth, FrameKind::CursorMoves)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Frame/mouse_moves/" + bits).c_str(), FrameDraw, depth, FrameKind::MouseMoves)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Frame/unchanged/" + bits).c_str(), FrameDraw, depth, FrameKind::Unchanged)
            ->Unit(benchmark::kMicrosecond);
        for (const char* frame : {"Frame/draw/", "Frame/cursor_moves/", "Frame/mouse_moves/", "Frame/unchanged/"})
            bench::Compare(frame + bits, "Sprites/copy/" + bits, "Sprites/sdl_rle/" + bits);
    }
    benchmark::RegisterBenchmark("StartUp/first_frame", StartUp)->Unit(benchmark::kMillisecond)->Iterations(20);
    benchmark::RegisterBenchmark("Screen/built_from_files", ScreenBuiltFromFiles)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Screen/from_cache", ScreenFromCache)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Screen/change_there_and_back", ScreenChangeThereAndBack)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Script/click_to_logic_layer", ClickThroughScript)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

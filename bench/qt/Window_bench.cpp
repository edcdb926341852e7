// The whole way from a drawn frame to the game window's backing store, on
// Qt's offscreen platform (or the one QT_QPA_PLATFORM names): the busiest
// frame's sprites drawn onto a back surface, presented, and painted by the
// event loop, in a window and in full screen on a 1920 by 1080 screen
// (scaled by the processor: the offscreen platform has no OpenGL). Beside
// them the plain copy and SDL2's blits of the same sprites (Sprites/...),
// and the cursor alone moving. The CPU time counted is the whole process's,
// every thread, so that work Qt hands to its own threads counts too.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/DemoSprites.h"
#include "bench/Ratios.h"
#include "bench/Scratch.h"
#include "platform/forms/Window.h"
#include "platform/qt/QtPlatform.h"

namespace {

using platform::PixelFormat;

enum class Shown { Window, FullScreen };
enum class Drawn { EverySprite, Cursor, Nothing };

// Every benchmark of this program that starts Qt sees the same offscreen
// screen, unless one was asked for.
const bool screenChosen = [] {
    const std::filesystem::path config = bench::ScratchFolder() / "screen.json";
    std::ofstream(config) << R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                          << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 0);
    // The offscreen platform warns at every window shown that it cannot
    // raise it, which would bury the figures.
    ::setenv("QT_LOGGING_RULES", "default.warning=false", 0);
    return true;
}();

void ToBackingStore(benchmark::State& state, PixelFormat format, Shown shown, Drawn drawn)
{
    const bench::FrameSprites frame = bench::LoadBusiestFrame(format);
    auto back = std::make_shared<platform::Surface>(bench::kFrameWidth, bench::kFrameHeight, format);
    for (const bench::DrawnSprite& sprite : frame.sprites)
        platform::BlitKeyed(*back, sprite.x, sprite.y, sprite.pixels, sprite.frame, frame.key);
    int argc = 1;
    char name[] = "tumblewick-bench";
    char* argv[] = {name, nullptr};
    platform::QtPlatform qt(argc, argv);
    platform::GameWindow& window = qt.Window();
    window.SetFullScreen(shown == Shown::FullScreen);
    window.Show();
    const platform::SurfaceRect whole = back->Bounds();
    window.Present(back, {&whole, 1});
    qt.ProcessEvents();

    const bench::DrawnSprite& cursor = frame.sprites.back();
    const std::int64_t presentedBefore = qt.PresentedPixels();
    int step = 0;
    for (auto _ : state) {
        if (drawn == Drawn::EverySprite) {
            for (const bench::DrawnSprite& sprite : frame.sprites)
                platform::BlitKeyed(*back, sprite.x, sprite.y, sprite.pixels, sprite.frame, frame.key);
            window.Present(back, {&whole, 1});
        } else if (drawn == Drawn::Cursor) {
            // The cursor a few pixels on: its old and new place change.
            const int x = cursor.x + (step++ % 2) * 6;
            const platform::SurfaceRect changed{x - 6, cursor.y, x + cursor.frame.Width() + 6,
                                                cursor.y + cursor.frame.Height()};
            platform::BlitKeyed(*back, x, cursor.y, cursor.pixels, cursor.frame, frame.key);
            window.Present(back, {&changed, 1});
        } else {
            window.Present(back, {&whole, 1});
        }
        qt.ProcessEvents();
    }
    state.counters["presented_px"] =
        static_cast<double>(qt.PresentedPixels() - presentedBefore) / static_cast<double>(state.iterations());
    // 1 where the window paints from the frame's own pixels, 0 where it keeps a copy.
    state.counters["own_pixels"] = qt.PaintsFramePixels() ? 1 : 0;
}

void RegisterAt(PixelFormat format)
{
    const std::string bits = std::to_string(platform::BytesPerPixel(format) * 8);
    struct Variant {
        const char* name;
        Shown shown;
        Drawn drawn;
    };
    const Variant variants[] = {
        {"Present/window/", Shown::Window, Drawn::EverySprite},
        {"Present/window_present_only/", Shown::Window, Drawn::Nothing},
        {"Present/window_cursor/", Shown::Window, Drawn::Cursor},
        {"Present/full_screen/", Shown::FullScreen, Drawn::EverySprite},
        {"Present/full_screen_cursor/", Shown::FullScreen, Drawn::Cursor},
    };
    for (const Variant& variant : variants) {
        const std::string benchmarkName = variant.name + bits;
        benchmark::RegisterBenchmark(benchmarkName.c_str(), ToBackingStore, format, variant.shown, variant.drawn)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMicrosecond);
        bench::Compare(benchmarkName, "Sprites/copy/" + bits, "Sprites/sdl_rle/" + bits);
    }
}

const bool registered = [] {
    RegisterAt(PixelFormat::Xrgb8888);
    RegisterAt(PixelFormat::Rgb565);
    return true;
}();

}  // namespace

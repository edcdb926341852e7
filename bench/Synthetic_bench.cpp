// Synthetic screens of 10, 100 and 1,000 keyed sprites (round, 32 by 32) over
// an 800 by 600 backdrop, drawn as the game draws a frame: blits onto the
// back surface collected, drawn where the frame differs from the last, the
// flip presenting the changed places. A frame where nothing changed, where
// one sprite moves, and one drawn in full: the cost should follow the pixels
// drawn, the objects walked adding little.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/globals/Field.h"
#include "platform/graphics/DirectDraw.h"
#include "platform/graphics/Display.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using namespace platform;

// The colour key: sprite pixels of this value are skipped by keyed blits, and it lies outside the
// body colours, which run from 0x00E0A040 to 0x00E0A05F.
constexpr std::uint32_t kKey = 0x00C8C8C8u;
constexpr int kSide = 32;

// What changes between timed frames: nothing, one sprite's place, or the back surface itself.
enum class Change { Nothing, OneSpriteMoves, Everything };

struct Placed {
    int x;
    int y;
};

// A plain offscreen surface of the given size, made by the same DirectDraw object as the primary
// surface.
std::shared_ptr<DirectDrawSurface7> Offscreen(DirectDraw7& ddraw, int width, int height)
{
    DDSurfaceDesc2 desc;
    desc.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.caps = DDSCAPS_OFFSCREENPLAIN;
    desc.width = width;
    desc.height = height;
    return ddraw.CreateSurface(desc);
}

// state.range(0) is the sprite count, and the display is reset both before setup and after
// measuring.
void SyntheticScreen(benchmark::State& state, Change change)
{
    const int count = static_cast<int>(state.range(0));
    HeadlessPlatform headless;
    ResetDisplayForTests();
    const auto ddraw = DirectX7().DirectDrawCreate("");
    // The display mode and the cooperative level are set before the primary surface is created, at
    // the field's size and 32 bits.
    ddraw->SetDisplayMode(kFieldWidth, kFieldHeight, 32, 0, 0);
    ddraw->SetCooperativeLevel(&headless.Window(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
    DDSurfaceDesc2 primaryDesc;
    primaryDesc.flags = DDSD_CAPS;
    primaryDesc.caps = DDSCAPS_PRIMARYSURFACE;
    const auto primary = ddraw->CreateSurface(primaryDesc);
    const auto back = Offscreen(*ddraw, kFieldWidth, kFieldHeight);
    const auto backdrop = Offscreen(*ddraw, kFieldWidth, kFieldHeight);
    const auto sprite = Offscreen(*ddraw, kSide, kSide);
    backdrop->Pixels().Fill(0x00305070u);
    // dx and dy are doubled offsets from the sprite's centre, which keeps them whole for an even
    // side: pixel (0,0) gives 31² + 31² = 1922 > 1024 and is keyed, while pixel (16,16) gives 1 +
    // 1 = 2 and is body. Adding x to the body colour gives each column its own colour.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = 2 * x + 1 - kSide;
            const int dy = 2 * y + 1 - kSide;
            sprite->Pixels().SetPixelAt(x, y, dx * dx + dy * dy <= kSide * kSide ? 0x00E0A040u + x : kKey);
        }
    // The low and high bounds are both kKey, so only that exact value is transparent.
    sprite->SetColorKey(DDCKEY_SRCBLT, {static_cast<std::int32_t>(kKey), static_cast<std::int32_t>(kKey)});

    // Seeding with the count gives the same layout for each count on every run, and the ranges
    // keep every sprite wholly inside the field.
    std::mt19937 random(count);
    std::vector<Placed> sprites;
    for (int i = 0; i < count; ++i)
        sprites.push_back({std::uniform_int_distribution<int>(0, kFieldWidth - kSide)(random),
                           std::uniform_int_distribution<int>(0, kFieldHeight - kSide)(random)});
    const DDRect field{0, 0, kFieldWidth, kFieldHeight};
    // The backdrop is queued first and then the sprites in order, so later sprites cover earlier
    // ones; the collected blits are drawn before the back surface is copied to the primary
    // surface.
    const auto drawFrame = [&] {
        back->CollectBlits();
        back->BltFast(0, 0, backdrop, field, 0);
        for (const Placed& placed : sprites)
            back->BltFast(placed.x, placed.y, sprite, {0, 0, kSide, kSide}, DDBLTFAST_SRCCOLORKEY);
        back->DrawCollectedBlits();
        primary->Blt(field, back, field, DDBLT_WAIT);
    };
    // One untimed frame gives the first timed frame a previous frame to differ from, and the pixel
    // count is taken after it so only timed frames are counted.
    drawFrame();
    const std::int64_t presentedBefore = headless.Window().PresentedPixels();
    int step = 0;
    for (auto _ : state) {
        // With 10 sprites, sprite 5 alternates between x 100 and x 104 on each iteration.
        if (change == Change::OneSpriteMoves)
            sprites[static_cast<std::size_t>(count / 2)].x = 100 + (step++ % 2) * 4;
        else if (change == Change::Everything)
            back->Pixels().SetPixelAt(0, 0, 0);  // the last frame cannot be relied on
        drawFrame();
    }
    // Pixels presented per timed frame, on average.
    state.counters["presented_px"] = static_cast<double>(headless.Window().PresentedPixels() - presentedBefore) /
                                     static_cast<double>(state.iterations());
    state.counters["sprites"] = count;
    ResetDisplayForTests();
}

// Registration runs during static initialisation: three kinds, each at 10, 100 and 1000 sprites,
// make nine benchmarks.
const bool registered = [] {
    const struct {
        const char* name;
        Change change;
    } kinds[] = {
        {"Synthetic/unchanged", Change::Nothing},
        {"Synthetic/one_sprite_moves", Change::OneSpriteMoves},
        {"Synthetic/drawn_in_full", Change::Everything},
    };
    for (const auto& kind : kinds)
        benchmark::RegisterBenchmark(kind.name, SyntheticScreen, kind.change)
            ->Arg(10)
            ->Arg(100)
            ->Arg(1000)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

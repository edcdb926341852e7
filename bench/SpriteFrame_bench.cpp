// One frame of the busiest screen's sprites onto an 800 by 600 back surface:
// our keyed blits, a plain copy of a whole frame (what memory allows), and
// SDL2's colour-key blit with run-length acceleration of the same sprites.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/DemoSprites.h"
#include "bench/Ratios.h"

namespace {

using platform::PixelFormat;

// 32 for Xrgb8888 and 16 for Rgb565, which ends names such as "Sprites/ours/16".
int Depth(PixelFormat format) { return platform::BytesPerPixel(format) * 8; }

std::string Name(const char* what, PixelFormat format)
{
    return std::string("Sprites/") + what + "/" + std::to_string(Depth(format));
}

// One item is one frame. The bytes count a whole surface per frame, pitch included where a surface
// is given. kIsRate divides the iteration count by the run's time, giving frames per second.
void CountFrame(benchmark::State& state, std::size_t bytesPerFrame)
{
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytesPerFrame));
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void OurBlits(benchmark::State& state, PixelFormat format)
{
    // The sprites are loaded in the back surface's format, so no conversion happens inside the
    // blits.
    const bench::FrameSprites frame = bench::LoadBusiestFrame(format);
    platform::Surface back(bench::kFrameWidth, bench::kFrameHeight, format);
    // The first blit of a sprite works out its opaque runs, as SDL2 encodes
    // its runs on its first blit: both before the timing.
    for (const bench::DrawnSprite& sprite : frame.sprites)
        platform::BlitKeyed(back, sprite.x, sprite.y, sprite.pixels, sprite.frame, frame.key);
    // Each iteration draws onto the same back surface without clearing it, as the SDL benchmark
    // does.
    for (auto _ : state) {
        for (const bench::DrawnSprite& sprite : frame.sprites)
            platform::BlitKeyed(back, sprite.x, sprite.y, sprite.pixels, sprite.frame, frame.key);
        // DoNotOptimize and ClobberMemory keep the blits' writes from being dropped as unused.
        benchmark::DoNotOptimize(back.Row(0));
        benchmark::ClobberMemory();
    }
    CountFrame(state, static_cast<std::size_t>(back.PitchBytes()) * back.Height());
}

// The baseline for the ratios: one memcpy of a frame the size of the back surface, with no pitch.
void PlainCopy(benchmark::State& state, PixelFormat format)
{
    const std::size_t bytes =
        static_cast<std::size_t>(bench::kFrameWidth) * bench::kFrameHeight * platform::BytesPerPixel(format);
    std::vector<std::uint8_t> from(bytes, 0x5A);
    std::vector<std::uint8_t> to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    CountFrame(state, bytes);
}

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

// SDL_PIXELFORMAT_RGB888 is SDL's 32-bit layout with an unused top byte, which matches Xrgb8888.
Uint32 SdlFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Xrgb8888:
        return SDL_PIXELFORMAT_RGB888;
    case PixelFormat::Rgb565:
        return SDL_PIXELFORMAT_RGB565;
    case PixelFormat::Rgb555:
        return SDL_PIXELFORMAT_RGB555;
    }
    return SDL_PIXELFORMAT_UNKNOWN;
}

// Throws with SDL's message if the surface cannot be made.
SdlSurface MakeSdlSurface(int width, int height, PixelFormat format)
{
    SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, Depth(format), SdlFormat(format)));
    if (!surface)
        throw std::runtime_error(std::string("SDL surface: ") + SDL_GetError());
    return surface;
}

// The same pixels in an SDL surface keyed on the same value, run-length
// encoded by SDL on its first blit (done here, before the timing).
SdlSurface ToSdlSprite(const platform::Surface& pixels, std::uint32_t key, PixelFormat format)
{
    // Rows are copied one at a time because the SDL surface's pitch can differ from the row's byte
    // count.
    SdlSurface surface = MakeSdlSurface(pixels.Width(), pixels.Height(), format);
    const auto rowBytes = static_cast<std::size_t>(pixels.Width()) * platform::BytesPerPixel(format);
    for (int y = 0; y < pixels.Height(); ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    pixels.Row(y), rowBytes);
    SDL_SetColorKey(surface.get(), SDL_TRUE, key);
    // SDL only marks the surface for RLE here; the encoding itself happens on the first blit.
    SDL_SetSurfaceRLE(surface.get(), 1);
    return surface;
}

void SdlRleBlits(benchmark::State& state, PixelFormat format)
{
    const bench::FrameSprites frame = bench::LoadBusiestFrame(format);
    SdlSurface back = MakeSdlSurface(bench::kFrameWidth, bench::kFrameHeight, format);
    // Each entry owns its SDL surface and keeps the sprite's source rectangle and its place on the
    // back surface.
    struct Placed {
        SdlSurface surface;
        SDL_Rect from;
        SDL_Rect to;
    };
    std::vector<Placed> sprites;
    for (const bench::DrawnSprite& sprite : frame.sprites) {
        Placed placed{ToSdlSprite(sprite.pixels, frame.key, format),
                      {sprite.frame.left, sprite.frame.top, sprite.frame.Width(), sprite.frame.Height()},
                      {sprite.x, sprite.y, sprite.frame.Width(), sprite.frame.Height()}};
        // Blits a copy because SDL_BlitSurface writes the clipped rectangle into it, and placed.to
        // must stay whole for the timed loop.
        SDL_Rect to = placed.to;
        // This untimed first blit triggers SDL's RLE encoding, matching the warm-up blits in
        // OurBlits.
        SDL_BlitSurface(placed.surface.get(), &placed.from, back.get(), &to);
        sprites.push_back(std::move(placed));
    }
    for (auto _ : state) {
        for (const Placed& sprite : sprites) {
            SDL_Rect to = sprite.to;  // SDL writes the clipped rectangle back
            SDL_Rect from = sprite.from;
            SDL_BlitSurface(sprite.surface.get(), &from, back.get(), &to);
        }
        benchmark::DoNotOptimize(back->pixels);
        benchmark::ClobberMemory();
    }
    CountFrame(state, static_cast<std::size_t>(back->pitch) * back->h);
}

// Registers the copy first, then ours, then SDL. Ours is compared with both the copy and SDL,
// while SDL is compared with the copy alone, since an empty peer name gives no peer ratio.
void RegisterAt(PixelFormat format)
{
    const std::string ours = Name("ours", format);
    const std::string copy = Name("copy", format);
    const std::string peer = Name("sdl_rle", format);
    benchmark::RegisterBenchmark(copy.c_str(), PlainCopy, format);
    benchmark::RegisterBenchmark(ours.c_str(), OurBlits, format);
    benchmark::RegisterBenchmark(peer.c_str(), SdlRleBlits, format);
    bench::Compare(ours, copy, peer);
    bench::Compare(peer, copy, "");
}

// Runs at static initialization, for the 32-bit and the 565 formats only, though SdlFormat also
// maps Rgb555.
const bool registered = [] {
    RegisterAt(PixelFormat::Xrgb8888);
    RegisterAt(PixelFormat::Rgb565);
    return true;
}();

}  // namespace

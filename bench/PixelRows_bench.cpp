// A whole 16-bit frame widened to the 32-bit form a window takes, in the
// SSE2 steps every presented 16-bit frame goes through and in the plain
// loop, beside the memcpy of a 32-bit frame (Sprites/copy/32).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Ratios.h"
#include "platform/graphics/PixelRows.h"

namespace {

using platform::PixelFormat;

template <void (*Convert)(PixelFormat, const std::uint8_t*, std::uint32_t*, int, platform::TopByte)>
void WidenFrame(benchmark::State& state)
{
    constexpr int kWidth = 800;
    constexpr int kHeight = 600;
    std::vector<std::uint16_t> frame(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<std::uint16_t>(i * 2654435761u >> 16);
    std::vector<std::uint32_t> shown(frame.size());
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y)
            Convert(PixelFormat::Rgb565, reinterpret_cast<const std::uint8_t*>(frame.data() + y * kWidth),
                    shown.data() + y * kWidth, kWidth, platform::TopByte::Opaque);
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
}

const bool registered = [] {
    benchmark::RegisterBenchmark("Pixels/widen_565_frame/sse2", WidenFrame<platform::RowToXrgb>)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Pixels/widen_565_frame/plain", WidenFrame<platform::RowToXrgbPlain>)
        ->Unit(benchmark::kMicrosecond);
    bench::Compare("Pixels/widen_565_frame/sse2", "Sprites/copy/32", "Pixels/widen_565_frame/plain");
    return true;
}();

}  // namespace

// The full-screen scaler on its own: an 800 by 600 picture to 1440 by 1080
// (full screen on a 1920 by 1080 screen), whole, each way the processor
// has, and the anchor, the plain bilinear loop built for AVX2
// (ScaleAnchor.h), into memory beyond the caches as the window's picture is.
// The whole full-screen frame (Window_bench.cpp) is held to the anchor
// (Goals.cpp).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/ScaleAnchor.h"
#include "platform/graphics/SmoothScale.h"

namespace {

constexpr int kFromWidth = 800;
constexpr int kFromHeight = 600;
constexpr int kToWidth = 1440;
constexpr int kToHeight = 1080;

std::vector<std::uint32_t> NoisePicture()
{
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(kFromWidth) * kFromHeight);
    std::uint32_t seed = 1;
    for (std::uint32_t& pixel : picture)
        pixel = (seed = seed * 1664525u + 1013904223u) & 0x00FFFFFFu;
    return picture;
}

void Anchor(benchmark::State& state)
{
    if (!bench::PlainBilinear::Runs()) {
        state.SkipWithError("this processor has not got AVX2");
        return;
    }
    const std::vector<std::uint32_t> from = NoisePicture();
    std::vector<std::uint32_t> into(static_cast<std::size_t>(kToWidth) * kToHeight);
    const bench::PlainBilinear anchor(kFromWidth, kFromHeight, kToWidth, kToHeight);
    for (auto _ : state) {
        anchor.Scale(from.data(), into.data());
        benchmark::DoNotOptimize(into.data());
        benchmark::ClobberMemory();
    }
}

void Ours(benchmark::State& state, platform::ScalePath path)
{
    if (!platform::SmoothScaler::Has(path)) {
        state.SkipWithError("this processor has not got that way");
        return;
    }
    const std::vector<std::uint32_t> from = NoisePicture();
    std::vector<std::uint32_t> into(static_cast<std::size_t>(kToWidth) * kToHeight);
    const platform::SmoothScaler scaler(kFromWidth, kFromHeight, kToWidth, kToHeight);
    for (auto _ : state) {
        scaler.ScaleWith(path, reinterpret_cast<const std::uint8_t*>(from.data()), kFromWidth * 4,
                         reinterpret_cast<std::uint8_t*>(into.data()), kToWidth * 4, {0, 0, kToWidth, kToHeight});
        benchmark::DoNotOptimize(into.data());
        benchmark::ClobberMemory();
    }
}

const bool registered = [] {
    benchmark::RegisterBenchmark("Scale/anchor_plain_avx2", Anchor)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Scale/whole/avx2", Ours, platform::ScalePath::Avx2)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Scale/whole/sse2", Ours, platform::ScalePath::Sse2)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Scale/whole/plain", Ours, platform::ScalePath::Plain)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

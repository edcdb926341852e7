// The steps that building a screen spends its time in, for its largest
// picture (a patient, 1200 by 800): reading the file, decoding it, and the
// whole way from the file into a surface of the display's format. Freed
// blocks are kept for reuse, as the backends have them.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/graphics/DirectDraw.h"
#include "platform/files/Files.h"
#include "platform/graphics/Images.h"
#include "platform/graphics/MemoryReuse.h"

namespace {

const std::string& PatientPicture()
{
    static const std::string path = std::string(TW_DEMO_GAME_DIR) + "/Info/screens/floor1room1/kitten/picture.bmp";
    return path;
}

void ReadFile(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ReadWholeFile(PatientPicture()));
}

void Decode(benchmark::State& state)
{
    const std::optional<std::string> bytes = platform::ReadWholeFile(PatientPicture());
    if (!bytes) {
        state.SkipWithError("no demo picture (build the demo_game target)");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::DecodeImage(*bytes));
}

void FileToSurface(benchmark::State& state)
{
    const auto ddraw = platform::DirectX7().DirectDrawCreate("");
    for (auto _ : state) {
        platform::DDSurfaceDesc2 desc;
        if (!ddraw->CreateSurfaceFromFile(PatientPicture(), desc)) {
            state.SkipWithError("no demo picture (build the demo_game target)");
            break;
        }
    }
}

const bool registered = [] {
    platform::KeepFreedBlocksForReuse();
    benchmark::RegisterBenchmark("Picture/read_file", ReadFile)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Picture/decode", Decode)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Picture/file_to_surface", FileToSurface)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

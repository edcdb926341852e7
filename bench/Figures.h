#pragma once
// What one run of a benchmark measured, as the blocks at the end of the
// benchmark program print it: a figure is a benchmark's CPU time an
// iteration, its real time an iteration (the time it set itself, for a
// benchmark that times by hand), or one of its counters; the figures of
// several runs are told by their median and the middle half of them.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bench/Spread.h"

namespace bench {

enum class Measure { CpuTime, RealTime, Counted };

struct Figure {
    std::string benchmark;  // the name it was registered under
    Measure measure = Measure::CpuTime;
    std::string counter;  // with Measure::Counted
};

inline Figure CpuTime(std::string benchmark) { return {std::move(benchmark), Measure::CpuTime, {}}; }
inline Figure RealTime(std::string benchmark) { return {std::move(benchmark), Measure::RealTime, {}}; }
inline Figure Counter(std::string benchmark, std::string counter)
{
    return {std::move(benchmark), Measure::Counted, std::move(counter)};
}

using Run = benchmark::BenchmarkReporter::Run;

// Times in seconds, counters as the benchmark set them; nothing for a run
// that failed or lacks the counter.
std::optional<double> FigureOf(const Run& run, const Figure& figure);

// Whether runName (as Google Benchmark reports it, with what the benchmark
// was run with added: "/iterations:20", "/manual_time") is a run of the
// benchmark registered as name.
bool IsRunOf(const std::string& runName, const std::string& name);

// The machine's load average over the last minute (0 where it cannot be read).
double LoadAverage();

}  // namespace bench

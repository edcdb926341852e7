/*
 * Turns one Google Benchmark run into a single figure, tells whether a reported run name belongs
 * to a registered benchmark, and reads the one-minute load average.
 */
#include "bench/Figures.h"

#include <fstream>

namespace bench {

std::optional<double> FigureOf(const Run& run, const Figure& figure)
{
    // A failed run or one with no iterations gives no figure, which also avoids dividing by zero.
    if (run.error_occurred || run.iterations <= 0)
        return std::nullopt;
    const auto iterations = static_cast<double>(run.iterations);
    switch (figure.measure) {
    case Measure::CpuTime:
        // Accumulated seconds over the iteration count, for example 0.02 s over 20 iterations
        // gives 0.001 s.
        return run.cpu_accumulated_time / iterations;
    case Measure::RealTime:
        return run.real_accumulated_time / iterations;
    case Measure::Counted:
        if (const auto found = run.counters.find(figure.counter); found != run.counters.end())
            return found->second.value;
        return std::nullopt;
    }
    return std::nullopt;
}

bool IsRunOf(const std::string& runName, const std::string& name)
{
    // A prefix match that must end at a '/' or at the end, so "Frame/draw/32/iterations:20"
    // matches "Frame/draw/32" but "Frame/draw/320" does not.
    return runName.compare(0, name.size(), name) == 0 && (runName.size() == name.size() || runName[name.size()] == '/');
}

double LoadAverage()
{
    std::ifstream load("/proc/loadavg");
    double lastMinute = 0;
    load >> lastMinute;
    // A failed read gives 0 rather than a partial value.
    return load ? lastMinute : 0;
}

}  // namespace bench

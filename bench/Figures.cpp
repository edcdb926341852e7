#include "bench/Figures.h"

#include <algorithm>
#include <fstream>

namespace bench {

std::optional<double> FigureOf(const Run& run, const Figure& figure)
{
    if (run.error_occurred || run.iterations <= 0)
        return std::nullopt;
    const auto iterations = static_cast<double>(run.iterations);
    switch (figure.measure) {
    case Measure::CpuTime:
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
    return runName.compare(0, name.size(), name) == 0 && (runName.size() == name.size() || runName[name.size()] == '/');
}

Spread SpreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    // Linear between the two nearest values, as the usual quartiles are.
    const auto at = [&values](double share) {
        const double place = share * static_cast<double>(values.size() - 1);
        const auto below = static_cast<std::size_t>(place);
        const std::size_t above = std::min(below + 1, values.size() - 1);
        const double fraction = place - static_cast<double>(below);
        return values[below] + (values[above] - values[below]) * fraction;
    };
    return {at(0.5), at(0.25), at(0.75)};
}

double LoadAverage()
{
    std::ifstream load("/proc/loadavg");
    double lastMinute = 0;
    load >> lastMinute;
    return load ? lastMinute : 0;
}

}  // namespace bench

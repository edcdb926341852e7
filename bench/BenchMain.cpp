// The benchmark program: Google Benchmark's console output, then one line a
// compared benchmark with its time an iteration and its ratios to the plain
// copy and to the peer measured in the same run, then the goals with their
// figures. Times are CPU times (the benchmarks run on one thread), so other
// work on a shared machine moves them less than wall time; with repetitions
// the means are compared.
//
// Options besides Google Benchmark's: --other-build=DIR also times the start
// of another build folder's tumblewick-replay (one with FFmpeg, say).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/Goals.h"
#include "bench/Process.h"
#include "bench/Ratios.h"

namespace bench {

namespace {

struct Comparison {
    std::string name;
    std::string copyName;
    std::string peerName;
};

std::vector<Comparison>& Comparisons()
{
    static std::vector<Comparison> comparisons;
    return comparisons;
}

struct GoalLine {
    std::string what;
    GoalFigure figure;
    double target;
    GoalUnit unit;
};

std::vector<GoalLine>& Goals()
{
    static std::vector<GoalLine> goals;
    return goals;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "mean")
                    m_secondsPerIteration[run.run_name.str()] = run.GetAdjustedCPUTime() / Multiplier(run.time_unit);
                continue;
            }
            m_secondsPerIteration[run.run_name.str()] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            for (const auto& [name, counter] : run.counters)
                m_counters[run.run_name.str()][name] = counter.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        bool first = true;
        for (const Comparison& comparison : Comparisons()) {
            const double* time = Find(comparison.name);
            if (!time)
                continue;
            if (first)
                std::printf("\nSide by side (same run, CPU time an iteration):\n");
            first = false;
            std::printf("  %-28s %9.1f us", comparison.name.c_str(), *time * 1e6);
            PrintRatio("ratio to copy", comparison.copyName, *time);
            PrintRatio("ratio to peer", comparison.peerName, *time);
            std::printf("\n");
        }
        PrintGoals();
        std::fflush(stdout);
    }

private:
    static double Multiplier(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond: return 1;
        case benchmark::kMillisecond: return 1e3;
        case benchmark::kMicrosecond: return 1e6;
        case benchmark::kNanosecond: return 1e9;
        }
        return 1e9;
    }

    // A run by its benchmark's name; Google Benchmark adds what it was run
    // with ("/iterations:20", "/manual_time") to the names it reports.
    template <class Value>
    static const Value* FindRun(const std::map<std::string, Value>& runs, const std::string& name)
    {
        const auto found = runs.lower_bound(name);
        if (found == runs.end())
            return nullptr;
        const std::string& runName = found->first;
        const bool same = runName == name || (runName.compare(0, name.size(), name) == 0 && runName[name.size()] == '/');
        return same ? &found->second : nullptr;
    }

    const double* Find(const std::string& name) const { return FindRun(m_secondsPerIteration, name); }

    void PrintRatio(const char* label, const std::string& name, double time) const
    {
        if (name.empty())
            return;
        const double* other = Find(name);
        if (other && *other > 0)
            std::printf("   %s %6.2f", label, time / *other);
        else
            std::printf("   %s    n/a", label);
    }

    // The figure of a goal in its unit, or nothing when its runs did not run.
    std::optional<double> FigureOf(const GoalLine& goal) const
    {
        const double* time = Find(goal.figure.benchmark);
        if (!time)
            return std::nullopt;
        if (!goal.figure.anchor.empty()) {
            const double* anchor = Find(goal.figure.anchor);
            if (!anchor || *anchor <= 0)
                return std::nullopt;
            return *time / *anchor;
        }
        if (!goal.figure.counter.empty()) {
            const auto* counters = FindRun(m_counters, goal.figure.benchmark);
            if (!counters)
                return std::nullopt;
            const auto counter = counters->find(goal.figure.counter);
            if (counter == counters->end())
                return std::nullopt;
            return counter->second;
        }
        return *time * (goal.unit == GoalUnit::Milliseconds ? 1e3 : 1e6);
    }

    static const char* UnitText(GoalUnit unit)
    {
        switch (unit) {
        case GoalUnit::Ratio: return "x";
        case GoalUnit::Milliseconds: return " ms";
        case GoalUnit::Microseconds: return " us";
        case GoalUnit::Percent: return " %";
        }
        return "";
    }

    void PrintGoals() const
    {
        bool first = true;
        for (const GoalLine& goal : Goals()) {
            const std::optional<double> figure = FigureOf(goal);
            if (!figure)
                continue;
            if (first)
                std::printf("\nGoals (this run against the target):\n");
            first = false;
            const char* unit = UnitText(goal.unit);
            std::printf("  %-58s %9.3f%s   goal <= %.3g%s   ", goal.what.c_str(), *figure, unit, goal.target, unit);
            if (*figure <= goal.target)
                std::printf("met\n");
            else
                std::printf("missed by %.0f %%\n", (*figure / goal.target - 1) * 100);
        }
    }

    std::map<std::string, double> m_secondsPerIteration;
    std::map<std::string, std::map<std::string, double>> m_counters;
};

}  // namespace

void Compare(const std::string& name, const std::string& copyName, const std::string& peerName)
{
    Comparisons().push_back({name, copyName, peerName});
}

void Goal(const std::string& what, GoalFigure figure, double target, GoalUnit unit)
{
    Goals().push_back({what, std::move(figure), target, unit});
}

}  // namespace bench

int main(int argc, char** argv)
{
    // Our own options go before Google Benchmark sees the rest.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--other-build=", 0) == 0)
            bench::TimeAnotherBuild(argument.substr(14));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const bool colour = isatty(fileno(stdout)) != 0;
    bench::RatioReporter reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular
                                         : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

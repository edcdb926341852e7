// The benchmark program: Google Benchmark's console output, then one line a
// compared benchmark with its time an iteration and its ratios to the plain
// copy and to the peer measured in the same run, then the goals with their
// figures. Every benchmark runs three times unless told otherwise
// (--benchmark_repetitions): the console shows the aggregates, the figures
// below are the means, and each goal shows the least and the most of the
// three beside its mean. Times are CPU times: of the calling thread, or of
// the whole process for the benchmarks that count every thread (those that
// present through Qt); the whole-process and live benchmarks give wall times
// and the process's CPU as counters.
//
// Options besides Google Benchmark's: --other-build=DIR also times the start
// of another build folder's tumblewick-replay.

#include <benchmark/benchmark.h>

#include <algorithm>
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

// A value of each repetition of a benchmark.
struct Repeated {
    std::vector<double> values;

    double Mean() const
    {
        double sum = 0;
        for (double value : values)
            sum += value;
        return values.empty() ? 0 : sum / static_cast<double>(values.size());
    }
    double Least() const { return *std::min_element(values.begin(), values.end()); }
    double Most() const { return *std::max_element(values.begin(), values.end()); }
};

struct RunFigures {
    Repeated secondsPerIteration;
    std::map<std::string, Repeated> counters;
};

struct Figure {
    double mean = 0;
    double least = 0;
    double most = 0;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Repeated runs show only as their aggregates; their figures are kept.
        std::vector<Run> shown;
        for (const Run& run : runs) {
            const bool measured = !run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration;
            if (measured) {
                RunFigures& figures = m_runs[run.run_name.str()];
                figures.secondsPerIteration.values.push_back(run.cpu_accumulated_time /
                                                             static_cast<double>(run.iterations));
                for (const auto& [name, counter] : run.counters)
                    figures.counters[name].values.push_back(counter.value);
            }
            if (!measured || run.repetitions <= 1)
                shown.push_back(run);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        bool first = true;
        for (const Comparison& comparison : Comparisons()) {
            const RunFigures* run = Find(comparison.name);
            if (!run)
                continue;
            if (first)
                std::printf("\nSide by side (same run, CPU time an iteration, means):\n");
            first = false;
            const double time = run->secondsPerIteration.Mean();
            std::printf("  %-28s %9.1f us", comparison.name.c_str(), time * 1e6);
            PrintRatio("ratio to copy", comparison.copyName, time);
            PrintRatio("ratio to peer", comparison.peerName, time);
            std::printf("\n");
        }
        PrintGoals();
        std::fflush(stdout);
    }

private:
    // A run by its benchmark's name; Google Benchmark adds what it was run
    // with ("/iterations:20", "/manual_time") to the names it reports.
    const RunFigures* Find(const std::string& name) const
    {
        const auto found = m_runs.lower_bound(name);
        if (found == m_runs.end())
            return nullptr;
        const std::string& runName = found->first;
        const bool same =
            runName == name || (runName.compare(0, name.size(), name) == 0 && runName[name.size()] == '/');
        return same ? &found->second : nullptr;
    }

    void PrintRatio(const char* label, const std::string& name, double time) const
    {
        if (name.empty())
            return;
        const RunFigures* other = Find(name);
        const double otherTime = other ? other->secondsPerIteration.Mean() : 0;
        if (otherTime > 0)
            std::printf("   %s %6.2f", label, time / otherTime);
        else
            std::printf("   %s    n/a", label);
    }

    static double Multiplier(GoalUnit unit)
    {
        switch (unit) {
        case GoalUnit::Milliseconds:
            return 1e3;
        case GoalUnit::Microseconds:
            return 1e6;
        case GoalUnit::Ratio:
        case GoalUnit::Percent:
        case GoalUnit::Megabytes:
            return 1;
        }
        return 1;
    }

    // The figure of a goal in its unit, or nothing when its runs did not run.
    std::optional<Figure> FigureOf(const GoalLine& goal) const
    {
        const RunFigures* run = Find(goal.figure.benchmark);
        if (!run)
            return std::nullopt;
        Repeated values;
        if (!goal.figure.anchor.empty()) {
            // The ratio of the means; the spread from the ratios of each repetition.
            const RunFigures* anchor = Find(goal.figure.anchor);
            if (!anchor || anchor->secondsPerIteration.Mean() <= 0)
                return std::nullopt;
            const std::vector<double>& times = run->secondsPerIteration.values;
            const std::vector<double>& anchors = anchor->secondsPerIteration.values;
            for (std::size_t i = 0; i < times.size() && i < anchors.size(); ++i)
                if (anchors[i] > 0)
                    values.values.push_back(times[i] / anchors[i]);
            if (values.values.empty())
                return std::nullopt;
            return Figure{run->secondsPerIteration.Mean() / anchor->secondsPerIteration.Mean(), values.Least(),
                          values.Most()};
        }
        if (!goal.figure.counter.empty()) {
            const auto counter = run->counters.find(goal.figure.counter);
            if (counter == run->counters.end() || counter->second.values.empty())
                return std::nullopt;
            values = counter->second;
        } else {
            for (double seconds : run->secondsPerIteration.values)
                values.values.push_back(seconds * Multiplier(goal.unit));
        }
        if (values.values.empty())
            return std::nullopt;
        return Figure{values.Mean(), values.Least(), values.Most()};
    }

    static const char* UnitText(GoalUnit unit)
    {
        switch (unit) {
        case GoalUnit::Ratio:
            return "x";
        case GoalUnit::Milliseconds:
            return " ms";
        case GoalUnit::Microseconds:
            return " us";
        case GoalUnit::Percent:
            return " %";
        case GoalUnit::Megabytes:
            return " MB";
        }
        return "";
    }

    void PrintGoals() const
    {
        bool first = true;
        for (const GoalLine& goal : Goals()) {
            const std::optional<Figure> figure = FigureOf(goal);
            if (!figure)
                continue;
            if (first)
                std::printf("\nGoals (this run against the target; the mean, the least and the most):\n");
            first = false;
            const char* unit = UnitText(goal.unit);
            std::printf("  %-62s %9.3f%s [%.3g .. %.3g]   goal <= %.3g%s   ", goal.what.c_str(), figure->mean, unit,
                        figure->least, figure->most, goal.target, unit);
            if (figure->mean <= goal.target)
                std::printf("met\n");
            else
                std::printf("missed by %.0f %%\n", (figure->mean / goal.target - 1) * 100);
        }
    }

    std::map<std::string, RunFigures> m_runs;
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
    std::vector<char*> arguments{argv[0]};
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--other-build=", 0) == 0) {
            bench::TimeAnotherBuild(argument.substr(14));
            continue;
        }
        repetitionsGiven = repetitionsGiven || argument.rfind("--benchmark_repetitions", 0) == 0;
        arguments.push_back(argv[i]);
    }
    static char threeTimes[] = "--benchmark_repetitions=3";
    if (!repetitionsGiven)
        arguments.push_back(threeTimes);
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    const bool colour = isatty(fileno(stdout)) != 0;
    bench::RatioReporter reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular
                                         : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// The benchmark program, in three blocks:
//
// 1. Google Benchmark's console table of every benchmark that is compared
//    with nothing, each run three times unless told otherwise
//    (--benchmark_repetitions): the table shows the aggregates.
// 2. "Side by side": each benchmark that names what it is compared with
//    (Ratios.h) and each pair of a goal (Goals.h) runs interleaved with it,
//    round after round (Interleaved.h): its CPU time an iteration and its
//    ratios, each the median of the rounds with the middle half of them.
// 3. "Goals": one line a goal, its figure beside its target, met or not.
//
// Each block gives the load average of the machine as it starts and ends,
// and each pair the load as it ran: the figures of a busy machine are dearer,
// their ratios far less so. Times are CPU times: of the calling thread, or
// of the whole process for the benchmarks that count every thread (those
// that present through Qt); the whole-process and live benchmarks give wall
// times and the process's CPU as counters.
//
// Options besides Google Benchmark's: --rounds=N, the rounds of each
// interleaved group (default 7); --x-display=:N, the X server of 1920 by
// 1080 to watch the program on (by default one the program starts:
// bench/play/Servers.h); --other-build=DIR also times the start of another
// build folder's tumblewick-replay.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/Figures.h"
#include "bench/Goals.h"
#include "bench/Interleaved.h"
#include "bench/Process.h"
#include "bench/Ratios.h"
#include "bench/play/Servers.h"

namespace bench {

namespace {

constexpr int kDefaultRounds = 7;

std::vector<Comparison>& ComparisonList()
{
    static std::vector<Comparison> comparisons;
    return comparisons;
}

// The console table, repeated runs shown only as their aggregates; every
// repetition's run is kept for the goals.
class TableReporter final : public benchmark::ConsoleReporter {
public:
    explicit TableReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            const bool measured = !run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration;
            if (measured)
                m_runs.push_back(run);
            if (!measured || run.repetitions <= 1)
                shown.push_back(run);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    const std::vector<Run>& Runs() const { return m_runs; }

private:
    std::vector<Run> m_runs;
};

// The instance names Google Benchmark would run for the filter.
class ListReporter final : public benchmark::BenchmarkReporter {
public:
    ListReporter()
    {
        SetOutputStream(&m_names);
        SetErrorStream(&m_names);
    }
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>&) override {}

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        std::istringstream lines(m_names.str());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.find(' ') == std::string::npos)
                names.push_back(line);
        return names;
    }

private:
    std::ostringstream m_names;
};

void SetFlag(char* program, const char* flag)
{
    std::string text = flag;
    char* arguments[] = {program, text.data(), nullptr};
    int count = 2;
    benchmark::Initialize(&count, arguments);
}

std::vector<std::string> ListedNames(char* program)
{
    SetFlag(program, "--benchmark_list_tests=true");
    ListReporter lister;
    benchmark::RunSpecifiedBenchmarks(&lister, benchmark::GetBenchmarkFilter());
    SetFlag(program, "--benchmark_list_tests=false");
    return lister.Names();
}

bool Listed(const std::vector<std::string>& listed, const std::string& name)
{
    return std::any_of(listed.begin(), listed.end(), [&](const std::string& run) { return IsRunOf(run, name); });
}

// The groups to run interleaved: each comparison, then each goal's pair
// that no group holds yet; a group runs when its first member is among the
// benchmarks the filter chose.
std::vector<std::vector<std::string>> PlanGroups(const std::vector<std::string>& listed)
{
    std::vector<std::vector<std::string>> groups;
    const auto add = [&](std::vector<std::string> members) {
        if (!Listed(listed, members.front()))
            return;
        for (const auto& group : groups)
            if (std::all_of(members.begin(), members.end(), [&](const std::string& member) {
                    return std::find(group.begin(), group.end(), member) != group.end();
                }))
                return;
        groups.push_back(std::move(members));
    };
    for (const Comparison& comparison : Comparisons()) {
        std::vector<std::string> members{comparison.name};
        for (const std::string* other : {&comparison.copyName, &comparison.peerName})
            if (!other->empty())
                members.push_back(*other);
        add(std::move(members));
    }
    for (const GoalRow& goal : GoalRows())
        if (goal.peer)
            add({goal.ours.benchmark, goal.peer->benchmark});
    return groups;
}

std::string FirstPassPattern(const std::vector<std::string>& listed,
                             const std::vector<std::vector<std::string>>& groups)
{
    std::string pattern;
    for (const std::string& name : listed) {
        const bool grouped = std::any_of(groups.begin(), groups.end(), [&](const auto& group) {
            return std::any_of(group.begin(), group.end(),
                               [&](const std::string& member) { return IsRunOf(name, member); });
        });
        if (grouped)
            continue;
        pattern += (pattern.empty() ? "^(" : "|") + PatternOf(name).substr(1);
    }
    return pattern.empty() ? pattern : pattern + ")";
}

const char* UnitText(GoalUnit unit)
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

// A figure in a unit: times come in seconds, counters in the unit already.
double InUnit(double value, const Figure& figure, GoalUnit unit)
{
    if (figure.measure == Measure::Counted)
        return value;
    switch (unit) {
    case GoalUnit::Milliseconds:
        return value * 1e3;
    case GoalUnit::Microseconds:
        return value * 1e6;
    case GoalUnit::Ratio:
    case GoalUnit::Percent:
    case GoalUnit::Megabytes:
        return value;
    }
    return value;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    if (value >= 1000)
        std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

std::string SpreadText(const Spread& spread, const char* unit)
{
    return Number(spread.median) + unit + " (" + Number(spread.low) + " .. " + Number(spread.high) + ")";
}

class Results {
public:
    Results(std::vector<Run> firstPass, std::vector<GroupRounds> groups)
        : m_firstPass(std::move(firstPass)), m_groups(std::move(groups))
    {
    }

    void PrintSideBySide() const
    {
        bool first = true;
        for (const Comparison& comparison : Comparisons()) {
            const GroupRounds* group = GroupWith(comparison.name, comparison.copyName, comparison.peerName);
            if (!group)
                continue;
            if (first)
                std::printf(
                    "\nSide by side (interleaved rounds; CPU time an iteration; ratios: the median of the "
                    "rounds' ratios and their middle half):\n");
            first = false;
            const std::vector<double> times = group->Values(CpuTime(comparison.name));
            std::printf("  %-30s", comparison.name.c_str());
            if (times.empty()) {
                std::printf(" not measured: %s\n", group->failure.c_str());
                continue;
            }
            std::printf(" %9.1f us", SpreadOf(times).median * 1e6);
            PrintRatio(*group, "to copy", comparison.name, comparison.copyName);
            PrintRatio(*group, "to peer", comparison.name, comparison.peerName);
            std::printf("   %zu rounds, load %.1f\n", group->rounds.size(), group->loadBefore);
        }
    }

    void PrintGoals() const
    {
        std::printf(
            "\nGoals (this run; ratios: the median of the interleaved rounds' ratios, the middle half of "
            "them in brackets):\n");
        for (const GoalRow& goal : GoalRows()) {
            std::string figure;
            std::optional<double> value;
            std::string why;
            if (goal.peer)
                value = PairFigure(goal, figure, why);
            else
                value = OwnFigure(goal, figure, why);
            if (!value) {
                std::printf("  %-84s not measured: %s\n", goal.what.c_str(), why.c_str());
                continue;
            }
            const char* unit = goal.peer ? "x" : UnitText(goal.unit);
            std::printf("  %-84s %-50s goal <= %s%s   ", goal.what.c_str(), figure.c_str(), Number(goal.target).c_str(),
                        unit);
            if (*value <= goal.target)
                std::printf("met\n");
            else
                std::printf("missed by %.0f %%\n", (*value / goal.target - 1) * 100);
        }
    }

private:
    const GroupRounds* GroupWith(const std::string& a, const std::string& b, const std::string& c) const
    {
        for (const GroupRounds& group : m_groups)
            if (group.Has(a) && (b.empty() || group.Has(b)) && (c.empty() || group.Has(c)))
                return &group;
        return nullptr;
    }

    static void PrintRatio(const GroupRounds& group, const char* label, const std::string& name,
                           const std::string& other)
    {
        if (other.empty())
            return;
        const std::vector<double> ratios = group.Ratios(CpuTime(name), CpuTime(other));
        if (ratios.empty()) {
            std::printf("   %s %-20s", label, "n/a");
            return;
        }
        std::printf("   %s %-20s", label, SpreadText(SpreadOf(ratios), "x").c_str());
    }

    std::optional<double> PairFigure(const GoalRow& goal, std::string& figure, std::string& why) const
    {
        const GroupRounds* group = GroupWith(goal.ours.benchmark, goal.peer->benchmark, "");
        if (!group) {
            why = "its benchmarks were not run (filtered out)";
            return std::nullopt;
        }
        const std::vector<double> ratios = group->Ratios(goal.ours, *goal.peer);
        if (ratios.empty()) {
            why = group->failure.empty() ? "no round measured both" : group->failure;
            return std::nullopt;
        }
        const auto median = [&](const Figure& side) {
            std::vector<double> values = group->Values(side);
            for (double& value : values)
                value = InUnit(value, side, goal.unit);
            return SpreadOf(values).median;
        };
        const Spread spread = SpreadOf(ratios);
        figure = "ours / peer = " + Number(median(goal.ours)) + " / " + Number(median(*goal.peer)) +
                 UnitText(goal.unit) + " = " + SpreadText(spread, "x");
        return spread.median;
    }

    std::optional<double> OwnFigure(const GoalRow& goal, std::string& figure, std::string& why) const
    {
        std::vector<double> values;
        for (const Run& run : m_firstPass)
            if (IsRunOf(run.run_name.str(), goal.ours.benchmark))
                if (const auto value = FigureOf(run, goal.ours))
                    values.push_back(*value);
        if (values.empty())
            if (const GroupRounds* group = GroupWith(goal.ours.benchmark, "", ""))
                values = group->Values(goal.ours);
        if (values.empty()) {
            why = "its benchmark did not run (filtered out, skipped or failed)";
            return std::nullopt;
        }
        for (double& value : values)
            value = InUnit(value, goal.ours, goal.unit);
        const Spread spread = SpreadOf(values);
        figure = SpreadText(spread, UnitText(goal.unit));
        return spread.median;
    }

    std::vector<Run> m_firstPass;
    std::vector<GroupRounds> m_groups;
};

void PrintLoad(const char* when) { std::printf("(load average %s: %.1f)\n", when, LoadAverage()); }

}  // namespace

void Compare(const std::string& name, const std::string& copyName, const std::string& peerName)
{
    ComparisonList().push_back({name, copyName, peerName});
}

const std::vector<Comparison>& Comparisons() { return ComparisonList(); }

}  // namespace bench

int main(int argc, char** argv)
{
    // Our own options go before Google Benchmark sees the rest.
    std::vector<char*> arguments{argv[0]};
    bool repetitionsGiven = false;
    int rounds = bench::kDefaultRounds;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--other-build=", 0) == 0) {
            bench::TimeAnotherBuild(argument.substr(14));
            continue;
        }
        if (argument.rfind("--x-display=", 0) == 0) {
            bench::UseXDisplay(argument.substr(12));
            continue;
        }
        if (argument.rfind("--rounds=", 0) == 0) {
            rounds = std::max(1, std::atoi(argument.c_str() + 9));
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

    const std::vector<std::string> listed = bench::ListedNames(argv[0]);
    const std::vector<std::vector<std::string>> groups = bench::PlanGroups(listed);
    const bool colour = isatty(fileno(stdout)) != 0;
    bench::TableReporter table(colour ? benchmark::ConsoleReporter::OO_ColorTabular
                                      : benchmark::ConsoleReporter::OO_Tabular);
    bench::PrintLoad("at the start");
    if (const std::string pattern = bench::FirstPassPattern(listed, groups); !pattern.empty()) {
        benchmark::RunSpecifiedBenchmarks(&table, pattern);
        std::fflush(stdout);
        bench::PrintLoad("after the table");
    }

    bench::UseRoundSettings(argv[0]);
    std::vector<bench::GroupRounds> rounded;
    for (const std::vector<std::string>& group : groups)
        rounded.push_back(bench::RunInterleaved(group, rounds));
    const bench::Results results(table.Runs(), std::move(rounded));
    results.PrintSideBySide();
    bench::PrintLoad("after the rounds");
    results.PrintGoals();
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

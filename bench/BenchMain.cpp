// The benchmark program, in three blocks:
//
// 1. Google Benchmark's console table of every benchmark that is neither
//    compared with another nor a goal's, each run three times unless told
//    otherwise (--benchmark_repetitions): the table shows the aggregates.
// 2. "Side by side": each benchmark that names what it is compared with
//    (Ratios.h) runs interleaved with it, round after round
//    (Interleaved.h): its CPU time an iteration and its ratios, each the
//    median of the rounds with the middle half of them. Each goal's
//    benchmarks (Goals.h) run in rounds the same way.
// 3. "Goals": one line a goal, its figure beside its target and the verdict
//    of its rounds (Verdict.h): met, missed, or within noise. The groups of
//    a goal within noise are first given more rounds, within a time limit.
//
// Each block gives the load average of the machine as it starts and ends,
// and each goal the load as its rounds ran: the figures of a busy machine are
// dearer, their ratios far less so. Times are CPU times: of the calling
// thread, or of the whole process for the benchmarks that count every
// thread (those that present through Qt); the whole-process and live
// benchmarks give wall times and the process's CPU as counters.
//
// Options besides Google Benchmark's: --rounds=N, the rounds of each
// interleaved group (default 7); --decide-seconds=S, the time the groups of
// goals within noise may take for N to twice N more rounds (default 300);
// --x-display=:N, the X server of 1920 by 1080 to watch the program on (by
// default one the program starts: bench/play/Servers.h); --other-build=DIR
// also times the start of another build folder's tumblewick-replay.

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
#include "bench/Verdict.h"
#include "bench/play/Servers.h"

namespace bench {

namespace {

constexpr int kDefaultRounds = 7;
// The time the goals left within noise by their rounds may take for more.
constexpr double kDefaultDecideSeconds = 300;

std::vector<Comparison>& ComparisonList()
{
    static std::vector<Comparison> comparisons;
    return comparisons;
}

// The console table, repeated runs shown only as their aggregates.
class TableReporter final : public benchmark::ConsoleReporter {
public:
    explicit TableReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            const bool measured = !run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration;
            if (!measured || run.repetitions <= 1)
                shown.push_back(run);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }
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

// A goal's benchmarks in the order a round runs them: ours, its peer, the
// figure beside.
std::vector<std::string> GoalMembers(const GoalRow& goal)
{
    std::vector<std::string> members{goal.ours.benchmark};
    for (const std::optional<Figure>* other : {&goal.peer, &goal.beside})
        if (*other && std::find(members.begin(), members.end(), (*other)->benchmark) == members.end())
            members.push_back((*other)->benchmark);
    return members;
}

std::vector<std::string> ComparisonMembers(const Comparison& comparison)
{
    std::vector<std::string> members{comparison.name};
    for (const std::string* other : {&comparison.copyName, &comparison.peerName})
        if (!other->empty())
            members.push_back(*other);
    return members;
}

bool HoldsAll(const std::vector<std::string>& group, const std::vector<std::string>& members)
{
    return std::all_of(members.begin(), members.end(), [&](const std::string& member) {
        return std::find(group.begin(), group.end(), member) != group.end();
    });
}

// The groups to run interleaved: each comparison, then each goal's
// benchmarks that no group holds yet, the goals of most benchmarks first so
// that a goal on fewer of them shares their rounds; a group runs when its
// first member is among the benchmarks the filter chose.
std::vector<std::vector<std::string>> PlanGroups(const std::vector<std::string>& listed)
{
    std::vector<std::vector<std::string>> groups;
    const auto add = [&](std::vector<std::string> members) {
        if (!Listed(listed, members.front()))
            return;
        for (const auto& group : groups)
            if (HoldsAll(group, members))
                return;
        groups.push_back(std::move(members));
    };
    for (const Comparison& comparison : Comparisons())
        add(ComparisonMembers(comparison));
    std::vector<std::vector<std::string>> goals;
    for (const GoalRow& goal : GoalRows())
        goals.push_back(GoalMembers(goal));
    std::stable_sort(goals.begin(), goals.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (std::vector<std::string>& members : goals)
        add(std::move(members));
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

std::string VerdictText(const Judgement& judged)
{
    char text[64];
    switch (judged.verdict) {
    case Verdict::Met:
        return "met";
    case Verdict::Missed:
        std::snprintf(text, sizeof text, "missed by %.0f %%", judged.missedByPercent);
        return text;
    case Verdict::WithinNoise:
        return "within noise";
    case Verdict::TooFewRounds:
        std::snprintf(text, sizeof text, "not judged: fewer than %zu rounds", kFewestRoundsToJudge);
        return text;
    }
    return "";
}

// How far the rounds of undecided goals may go on.
struct Deciding {
    int moreRounds = 0;  // the most a group is given
    int fewestMore = 0;  // the fewest worth giving
    double seconds = 0;  // the most all of them take
};

class Results {
public:
    explicit Results(std::vector<GroupRounds> groups) : m_groups(std::move(groups)) {}

    void PrintSideBySide() const
    {
        bool first = true;
        for (const Comparison& comparison : Comparisons()) {
            const GroupRounds* group = GroupWith(ComparisonMembers(comparison));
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

    // More rounds for each group with a goal its rounds leave within noise:
    // deciding.seconds shared among those groups, the cheapest rounds first so
    // that what a group leaves of its share goes to the dearer ones after it.
    // A group takes at most deciding.moreRounds, at the pace of its rounds
    // so far, and none when its share holds fewer than deciding.fewestMore:
    // a round or two more only give the verdict a second chance to tip. The
    // goals are judged again only once these rounds are in, for the same
    // reason.
    void GiveMoreRounds(const Deciding& deciding)
    {
        std::vector<GroupRounds*> undecided;
        for (GroupRounds& group : m_groups)
            if (!group.rounds.empty() && HoldsUndecidedGoal(group))
                undecided.push_back(&group);
        const auto perRound = [](const GroupRounds* group) {
            return std::max(group->seconds / static_cast<double>(group->rounds.size()), 1e-3);
        };
        std::stable_sort(undecided.begin(), undecided.end(),
                         [&](const GroupRounds* a, const GroupRounds* b) { return perRound(a) < perRound(b); });
        double left = deciding.seconds;
        for (std::size_t at = 0; at < undecided.size(); ++at) {
            GroupRounds& group = *undecided[at];
            const double share = left / static_cast<double>(undecided.size() - at);
            const int more = std::min(deciding.moreRounds, static_cast<int>(share / perRound(&group)));
            if (more < deciding.fewestMore)
                continue;
            const double before = group.seconds;
            AddRounds(group, more);
            left -= group.seconds - before;
        }
    }

    void PrintGoals(int rounds, const Deciding& deciding) const
    {
        std::printf(
            "\nGoals (this run; each goal's benchmarks interleaved, %d rounds; a goal within noise after them is "
            "given %d to %d more where they fit in an even share of %.0f s for all such goals; ratios and "
            "differences are the median of the rounds' own, the middle half of them in brackets; met or missed "
            "only where the whole middle half lies on one side of the goal):\n",
            rounds, deciding.fewestMore, deciding.moreRounds, deciding.seconds);
        for (const GoalRow& goal : GoalRows()) {
            const GroupRounds* group = GroupWith(GoalMembers(goal));
            const std::vector<double> figures = group ? RoundFigures(goal, *group) : std::vector<double>{};
            if (figures.empty()) {
                std::printf("  %-84s not measured: %s\n", goal.what.c_str(), WhyNotMeasured(group).c_str());
                continue;
            }
            const Judgement judged = Judge(figures, goal.target);
            const char* unit = goal.peer && goal.against == Against::Ratio ? "x" : UnitText(goal.unit);
            std::printf("  %-84s %-52s goal <= %s%s   %-16s %zu rounds, load %.1f .. %.1f\n", goal.what.c_str(),
                        FigureText(goal, *group, judged.spread).c_str(), Number(goal.target).c_str(), unit,
                        VerdictText(judged).c_str(), group->rounds.size(), group->loadBefore, group->loadAfter);
        }
    }

private:
    const GroupRounds* GroupWith(const std::vector<std::string>& members) const
    {
        for (const GroupRounds& group : m_groups)
            if (HoldsAll(group.members, members))
                return &group;
        return nullptr;
    }

    bool HoldsUndecidedGoal(const GroupRounds& group) const
    {
        return std::any_of(GoalRows().begin(), GoalRows().end(), [&](const GoalRow& goal) {
            if (GroupWith(GoalMembers(goal)) != &group)
                return false;
            const std::vector<double> figures = RoundFigures(goal, group);
            return !figures.empty() && Judge(figures, goal.target).verdict == Verdict::WithinNoise;
        });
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

    static std::string WhyNotMeasured(const GroupRounds* group)
    {
        if (!group)
            return "its benchmarks were not run (filtered out)";
        return group->failure.empty() ? "no round measured it" : group->failure;
    }

    // A side's figure in each round, in the goal's unit.
    static std::vector<double> InGoalUnit(std::vector<double> values, const Figure& side, const GoalRow& goal)
    {
        for (double& value : values)
            value = InUnit(value, side, goal.unit);
        return values;
    }

    // The goal's figure in each round that measured it.
    static std::vector<double> RoundFigures(const GoalRow& goal, const GroupRounds& group)
    {
        if (!goal.peer)
            return InGoalUnit(group.Values(goal.ours), goal.ours, goal);
        if (goal.against == Against::Ratio)
            return group.Ratios(goal.ours, *goal.peer);
        std::vector<double> added = InGoalUnit(group.Differences(goal.ours, *goal.peer), goal.ours, goal);
        for (double& each : added)
            each /= goal.objects;
        return added;
    }

    static std::string FigureText(const GoalRow& goal, const GroupRounds& group, const Spread& spread)
    {
        const char* unit = UnitText(goal.unit);
        const auto median = [&](const Figure& side) {
            return Number(SpreadOf(InGoalUnit(group.Values(side), side, goal)).median);
        };
        if (!goal.peer)
            return SpreadText(spread, unit);
        if (goal.against == Against::Ratio)
            return "ours / peer = " + median(goal.ours) + " / " + median(*goal.peer) + unit + " = " +
                   SpreadText(spread, "x");
        std::string text = "(" + median(goal.ours) + " - " + median(*goal.peer) + unit + ") / " + Number(goal.objects) +
                           " = " + SpreadText(spread, unit);
        if (goal.beside)
            text += "; an empty tick " + median(*goal.beside) + unit;
        return text;
    }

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
    double decideSeconds = bench::kDefaultDecideSeconds;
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
        if (argument.rfind("--decide-seconds=", 0) == 0) {
            decideSeconds = std::max(0.0, std::atof(argument.c_str() + 17));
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
    bench::Results results(std::move(rounded));
    results.PrintSideBySide();
    bench::PrintLoad("after the rounds");
    const bench::Deciding deciding{2 * rounds, rounds, decideSeconds};
    results.GiveMoreRounds(deciding);
    bench::PrintLoad("after more rounds for the goals within noise");
    results.PrintGoals(rounds, deciding);
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

#include "bench/Interleaved.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace bench {

namespace {

// Keeps the runs of one call; prints nothing.
class RoundReporter final : public benchmark::BenchmarkReporter {
public:
    // What Google Benchmark would say on the way (a pattern that matched
    // nothing, say) is kept out of the output; a failure shows in the rounds.
    RoundReporter()
    {
        SetOutputStream(&m_quiet);
        SetErrorStream(&m_quiet);
    }
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_runs.push_back(run);
    }

    std::vector<Run> Take() { return std::exchange(m_runs, {}); }

private:
    std::ostringstream m_quiet;
    std::vector<Run> m_runs;
};

std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        if (std::string_view(".[]()*+?{}|^$\\").find(c) != std::string_view::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::optional<std::size_t> MemberIndex(const std::vector<std::string>& members, const std::string& name)
{
    const auto found = std::find(members.begin(), members.end(), name);
    if (found == members.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - members.begin());
}

}  // namespace

std::string PatternOf(const std::string& name) { return "^" + Escaped(name) + "(/|$)"; }

void UseRoundSettings(char* program)
{
    static char repetitions[] = "--benchmark_repetitions=1";
    static std::string minTime = "--benchmark_min_time=" + std::to_string(kRoundSeconds);
    char* arguments[] = {program, repetitions, minTime.data(), nullptr};
    int count = 3;
    benchmark::Initialize(&count, arguments);
}

GroupRounds RunInterleaved(const std::vector<std::string>& members, int rounds)
{
    GroupRounds group;
    group.members = members;
    group.loadBefore = LoadAverage();
    RoundReporter reporter;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::optional<Run>>& runs = group.rounds.emplace_back(members.size());
        for (std::size_t member = 0; member < members.size(); ++member) {
            benchmark::RunSpecifiedBenchmarks(&reporter, PatternOf(members[member]));
            for (const Run& run : reporter.Take()) {
                if (!IsRunOf(run.run_name.str(), members[member]))
                    continue;
                if (run.error_occurred) {
                    if (group.failure.empty())
                        group.failure = members[member] + ": " + run.error_message;
                    continue;
                }
                runs[member] = run;
            }
            if (!runs[member] && group.failure.empty())
                group.failure = members[member] + " did not run (not registered in this build?)";
        }
    }
    group.loadAfter = LoadAverage();
    return group;
}

bool GroupRounds::Has(const std::string& member) const { return MemberIndex(members, member).has_value(); }

std::vector<double> GroupRounds::Values(const Figure& figure) const
{
    std::vector<double> values;
    const auto member = MemberIndex(members, figure.benchmark);
    if (!member)
        return values;
    for (const auto& round : rounds)
        if (round[*member])
            if (const auto value = FigureOf(*round[*member], figure))
                values.push_back(*value);
    return values;
}

std::vector<double> GroupRounds::Ratios(const Figure& ours, const Figure& peer) const
{
    std::vector<double> ratios;
    const auto oursAt = MemberIndex(members, ours.benchmark);
    const auto peerAt = MemberIndex(members, peer.benchmark);
    if (!oursAt || !peerAt)
        return ratios;
    for (const auto& round : rounds) {
        if (!round[*oursAt] || !round[*peerAt])
            continue;
        const auto a = FigureOf(*round[*oursAt], ours);
        const auto b = FigureOf(*round[*peerAt], peer);
        if (a && b && *b != 0)
            ratios.push_back(*a / *b);
    }
    return ratios;
}

}  // namespace bench

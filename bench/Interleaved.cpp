/*
 * Runs named benchmarks one after another within each round, round after round, so that their
 * figures are taken under the same machine conditions. UseRoundSettings has to initialise Google
 * Benchmark first, with one repetition and a fixed minimum time per call. RunInterleaved starts a
 * group and AddRounds appends rounds to it. Each round has one slot per member, which stays empty
 * when that member did not run, and only the first failure is kept. Values, Ratios and Differences
 * read the slots back, pairing ours and peer only within the same round.
 */
#include "bench/Interleaved.h"

#include <algorithm>
#include <chrono>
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
        // Both streams go to a buffer that is never read, so nothing Google Benchmark writes
        // appears in the output.
        SetOutputStream(&m_quiet);
        SetErrorStream(&m_quiet);
    }
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Only iteration runs are kept; aggregate rows such as means or medians are dropped.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_runs.push_back(run);
    }

    // Empties the stored runs, so each member's call sees only its own runs.
    std::vector<Run> Take() { return std::exchange(m_runs, {}); }

private:
    std::ostringstream m_quiet;
    std::vector<Run> m_runs;
};

std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        // Escapes regex metacharacters so that a name matches literally, for example "a.b" becomes
        // "a\.b".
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

// Anchored at the start and followed by '/' or the end, so "Frame/draw/32" becomes
// "^Frame/draw/32(/|$)" and does not select "Frame/draw/320".
std::string PatternOf(const std::string& name) { return "^" + Escaped(name) + "(/|$)"; }

void UseRoundSettings(char* program)
{
    // Static storage keeps these argument strings alive after the call returns.
    static char repetitions[] = "--benchmark_repetitions=1";
    static std::string minTime = "--benchmark_min_time=" + std::to_string(kRoundSeconds);
    char* arguments[] = {program, repetitions, minTime.data(), nullptr};
    // Counts the three real arguments and not the terminating null.
    int count = 3;
    benchmark::Initialize(&count, arguments);
}

GroupRounds RunInterleaved(const std::vector<std::string>& members, int rounds)
{
    GroupRounds group;
    group.members = members;
    group.loadBefore = LoadAverage();
    AddRounds(group, rounds);
    return group;
}

void AddRounds(GroupRounds& group, int rounds)
{
    const std::vector<std::string>& members = group.members;
    const auto started = std::chrono::steady_clock::now();
    RoundReporter reporter;
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with one empty slot per member, in the members' order.
        std::vector<std::optional<Run>>& runs = group.rounds.emplace_back(members.size());
        for (std::size_t member = 0; member < members.size(); ++member) {
            // Each member runs in its own call, so the members alternate within every round.
            benchmark::RunSpecifiedBenchmarks(&reporter, PatternOf(members[member]));
            for (const Run& run : reporter.Take()) {
                if (!IsRunOf(run.run_name.str(), members[member]))
                    continue;
                // A failed run leaves its slot empty, and only the first failure message is
                // recorded.
                if (run.error_occurred) {
                    if (group.failure.empty())
                        group.failure = members[member] + ": " + run.error_message;
                    continue;
                }
                // If several runs match, the last one fills the slot.
                runs[member] = run;
            }
            // A slot still empty after the call means no matching run was reported for that
            // member.
            if (!runs[member] && group.failure.empty())
                group.failure = members[member] + " did not run (not registered in this build?)";
        }
    }
    // Seconds add up across calls to AddRounds, while loadAfter is overwritten each time and
    // loadBefore is set only once.
    group.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    group.loadAfter = LoadAverage();
}

bool GroupRounds::Has(const std::string& member) const { return MemberIndex(members, member).has_value(); }

// Figures come out in round order, skipping rounds where the member did not run or gave no figure,
// and the result is empty for a name that is not in the group.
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

namespace {

// combine(ours, peer) within each round that measured both.
template <class Combine>
std::vector<double> EachRound(const GroupRounds& group, const Figure& ours, const Figure& peer, Combine combine)
{
    // A pair is formed only from one round, so a round missing either side contributes nothing.
    std::vector<double> figures;
    const auto oursAt = MemberIndex(group.members, ours.benchmark);
    const auto peerAt = MemberIndex(group.members, peer.benchmark);
    if (!oursAt || !peerAt)
        return figures;
    for (const auto& round : group.rounds) {
        if (!round[*oursAt] || !round[*peerAt])
            continue;
        const auto a = FigureOf(*round[*oursAt], ours);
        const auto b = FigureOf(*round[*peerAt], peer);
        if (a && b)
            if (const std::optional<double> figure = combine(*a, *b))
                figures.push_back(*figure);
    }
    return figures;
}

}  // namespace

std::vector<double> GroupRounds::Ratios(const Figure& ours, const Figure& peer) const
{
    // A zero peer figure drops that round; otherwise, for example, ours 3 and peer 2 give 1.5.
    return EachRound(*this, ours, peer,
                     [](double a, double b) { return b != 0 ? std::optional<double>(a / b) : std::nullopt; });
}

std::vector<double> GroupRounds::Differences(const Figure& ours, const Figure& peer) const
{
    // For example, 1500 for ours and 1000 for the peer give 500 in that round.
    return EachRound(*this, ours, peer, [](double a, double b) { return std::optional<double>(a - b); });
}

}  // namespace bench

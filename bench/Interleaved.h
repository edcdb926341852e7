#pragma once
// Benchmarks compared with each other run interleaved: a group of them runs
// round after round, each member once a round and in the group's order
// (ours, then what it is measured against: ABAB...), so that the figures of
// one round were taken within seconds of each other, under the same load.
// A ratio is taken within each round, and the rounds' ratios are told by
// their median and spread (Figures.h), which a busy machine moves far less
// than it moves figures taken minutes apart.
//
// A member's run in a round is one repetition of at least kRoundSeconds of
// iterations, or of the iterations the benchmark fixes itself (a program
// started once, say). Nothing of the run is printed; the caller prints
// what it takes from the rounds.

#include <optional>
#include <string>
#include <vector>

#include "bench/Figures.h"

namespace bench {

inline constexpr double kRoundSeconds = 0.1;

struct GroupRounds {
    std::vector<std::string> members;
    // rounds[round][member]: the member's run in that round, none when it
    // did not run through.
    std::vector<std::vector<std::optional<Run>>> rounds;
    // Why a member did not run through, the first time one did not.
    std::string failure;
    // The load average as the first round began and as the last one ended.
    double loadBefore = 0;
    double loadAfter = 0;
    // The wall time its rounds took, all of them.
    double seconds = 0;

    // The figure of the member it names, in each round that measured it.
    std::vector<double> Values(const Figure& figure) const;
    // ours / peer within each round that measured both (and peer not 0).
    std::vector<double> Ratios(const Figure& ours, const Figure& peer) const;
    // ours - peer within each round that measured both.
    std::vector<double> Differences(const Figure& ours, const Figure& peer) const;
    bool Has(const std::string& member) const;
};

// Switches Google Benchmark to single repetitions of kRoundSeconds for the
// runs that follow; program is argv[0].
void UseRoundSettings(char* program);

// Runs the members (registered benchmark names) round after round.
GroupRounds RunInterleaved(const std::vector<std::string>& members, int rounds);
// Runs more rounds of a group, after those it has.
void AddRounds(GroupRounds& group, int rounds);

// A pattern matching exactly the runs of the benchmark registered as name.
std::string PatternOf(const std::string& name);

}  // namespace bench

#pragma once
// Whether the rounds of a goal meet its target. The rounds of one run spread
// with the machine's load, and a verdict taken from their median alone
// flips between two runs whenever the spread is wider than the margin to
// the target. So a verdict is given only where the middle half of the
// rounds lies on one side of the target: met where even the third quartile
// is at most the target, missed where even the first quartile is above it.
// Otherwise the goal is within noise: the rounds do not say which side it
// is on, and a second run could say either.

#include <cstddef>
#include <vector>

#include "bench/Spread.h"

namespace bench {

enum class Verdict { Met, Missed, WithinNoise, TooFewRounds };

// Below this many rounds the quartiles rest on one or two figures each.
inline constexpr std::size_t kFewestRoundsToJudge = 5;

struct Judgement {
    Verdict verdict = Verdict::TooFewRounds;
    Spread spread;
    // Missed: how far the median lies above the target, in percent of it.
    double missedByPercent = 0;
};

// The rounds' figures (ratios, or figures in the target's unit) against the
// most they may be.
Judgement Judge(const std::vector<double>& rounds, double target);

}  // namespace bench

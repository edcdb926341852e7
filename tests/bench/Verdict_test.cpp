// The verdict of a goal's rounds: given only where the middle half of them
// lies on one side of the target, so that a run on a busy machine whose
// rounds straddle the target says so instead of a verdict the next run
// turns round.
#include <gtest/gtest.h>

#include <vector>

#include "bench/Verdict.h"

namespace {

using bench::Judge;
using bench::Verdict;

struct Case {
    const char* what;
    std::vector<double> rounds;
    double target;
    Verdict verdict;
};

TEST(Verdict, OnlyAMiddleHalfOnOneSideOfTheTargetDecides)
{
    const Case cases[] = {
        {"every round under", {1.1, 1.2, 1.25, 1.3, 1.32, 1.35, 1.4}, 1.5, Verdict::Met},
        {"every round over", {1.6, 1.62, 1.7, 1.71, 1.8, 1.9, 2.4}, 1.5, Verdict::Missed},
        {"the third quartile at the target", {1, 2, 3, 4, 5, 6, 7}, 5.5, Verdict::Met},
        {"the first quartile at the target", {1, 2, 3, 4, 5, 6, 7}, 2.5, Verdict::WithinNoise},
        // The median under the target, as the flipping runs had it, but a
        // quarter of the rounds above: a second run may read either side.
        {"the middle half across it, median under", {1.1, 1.2, 1.3, 1.35, 1.55, 1.6, 1.7}, 1.5, Verdict::WithinNoise},
        {"the middle half across it, median over", {1.3, 1.4, 1.45, 1.6, 1.7, 1.75, 1.8}, 1.5, Verdict::WithinNoise},
        // A round hit by a burst of load moves no quartile far.
        {"one round far over", {1.1, 1.2, 1.2, 1.25, 1.3, 1.3, 9.0}, 1.5, Verdict::Met},
        {"one round far under", {1.6, 1.7, 1.7, 1.75, 1.8, 1.8, 0.1}, 1.5, Verdict::Missed},
        // A difference (what a crowd adds a door) may lie below zero.
        {"differences about zero", {-0.02, -0.01, 0.0, 0.005, 0.01, 0.012, 0.03}, 0.02, Verdict::Met},
        {"four rounds", {1.0, 1.0, 1.0, 1.0}, 1.5, Verdict::TooFewRounds},
        {"no round", {}, 1.5, Verdict::TooFewRounds},
    };
    for (const Case& each : cases)
        EXPECT_EQ(Judge(each.rounds, each.target).verdict, each.verdict) << each.what;
}

TEST(Verdict, ItsSpreadIsTheQuartilesAndAMissIsToldFromTheMedian)
{
    const bench::Judgement judged = Judge({7, 1, 6, 2, 5, 3, 4}, 2);
    EXPECT_EQ(judged.verdict, Verdict::Missed);
    EXPECT_DOUBLE_EQ(judged.spread.median, 4);
    EXPECT_DOUBLE_EQ(judged.spread.low, 2.5);
    EXPECT_DOUBLE_EQ(judged.spread.high, 5.5);
    EXPECT_DOUBLE_EQ(judged.missedByPercent, 100);
}

}  // namespace

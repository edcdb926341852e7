/*
 * Compares the rounds' spread with the target, leaving the verdict TooFewRounds below
 * kFewestRoundsToJudge rounds while still filling in the spread.
 */
#include "bench/Verdict.h"

namespace bench {

Judgement Judge(const std::vector<double>& rounds, double target)
{
    Judgement judged;
    judged.spread = SpreadOf(rounds);
    if (rounds.size() < kFewestRoundsToJudge)
        return judged;
    if (judged.spread.high <= target) {
        judged.verdict = Verdict::Met;
    } else if (judged.spread.low > target) {
        judged.verdict = Verdict::Missed;
        // A median of 1.1 against a target of 1.0 gives (1.1 / 1.0 - 1) * 100 = 10.
        judged.missedByPercent = (judged.spread.median / target - 1) * 100;
    } else {
        judged.verdict = Verdict::WithinNoise;
    }
    return judged;
}

}  // namespace bench

#pragma once
// The speed and memory goals of the engine. The benchmark program ends
// with one line a goal, its figure from that run beside its target, met or
// missed and by how much.
//
// A goal is one row of the table in Goals.cpp, which keeps them in the
// order they are printed. To add one, add a row there:
//
//   {"what is measured, as printed",
//    ours,                   // a Figure (Figures.h): CpuTime("Name/of/benchmark"),
//                            // RealTime(...), or Counter("Name", "counter")
//    peer,                   // the same of what it is measured against, or
//                            // std::nullopt for a goal on our figure alone
//    target,                 // the most the figure may be: ours / peer with a
//                            // peer, else ours in the unit below
//    GoalUnit::...},         // the unit ours and the peer are printed in
//
// and, for a goal on what ours adds to its peer (a crowd of objects to the
// screen without them), three more: Against::AddedPerObject, the number of
// objects, and the figure printed beside it from the same rounds (what the
// machine charges for an empty tick, say); the target is then in the unit.
//
// Nothing else is needed: a benchmark registered under the name
// (benchmark::RegisterBenchmark, in any file of the program) is found by it.
// Every goal's benchmarks run interleaved, ours then the peer (then the
// figure beside), round after round (Interleaved.h), and a goal on our
// figure alone runs in rounds of its own; two goals (or a comparison of
// Ratios.h) naming the same benchmarks share their rounds. A goal with a
// peer prints
//   "ours / peer = O / P unit = R x (spread)"
// with O and P the medians of the rounds and R the median of the rounds'
// own ratios, the spread being the middle half of those ratios; one on what
// ours adds "(O - P) / N = D unit (spread)", the same of the rounds'
// differences; one on our figure alone its median and middle half. Then
// the target and the verdict (Verdict.h): met, missed by how much, or within
// noise. A goal whose benchmarks did not run (filtered out, skipped, or
// built without what they need) says why in place of its figures.
//
// Times (CpuTime, RealTime) are converted from seconds into the unit; a
// counter is taken to be in the unit already. A benchmark that is run as a
// goal's side should stand on its own in one repetition: a program started
// once, or iterations Google Benchmark may count for itself.

#include <optional>
#include <string>
#include <vector>

#include "bench/Figures.h"

namespace bench {

enum class GoalUnit { Ratio, Milliseconds, Microseconds, Percent, Megabytes };

// How a goal with a peer sets ours against it, round by round.
enum class Against { Ratio, AddedPerObject };

struct GoalRow {
    std::string what;
    Figure ours;
    std::optional<Figure> peer;
    double target = 0;
    GoalUnit unit = GoalUnit::Ratio;
    Against against = Against::Ratio;
    // Against::AddedPerObject: (ours - peer) / objects.
    double objects = 1;
    std::optional<Figure> beside = std::nullopt;
};

// Every goal, in the order they are printed.
const std::vector<GoalRow>& GoalRows();

}  // namespace bench

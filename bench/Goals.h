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
// Nothing else is needed: a benchmark registered under the name
// (benchmark::RegisterBenchmark, in any file of the program) is found by it.
// A goal with a peer runs its two benchmarks interleaved, ours then the
// peer, round after round (Interleaved.h), and prints
//   "ours / peer = O / P unit = R x (spread)"
// with O and P the medians of the rounds and R the median of the rounds'
// own ratios, the spread being the middle half of those ratios. Two goals
// (or a comparison of Ratios.h) naming the same benchmarks share their
// rounds. A goal on our figure alone takes its benchmark's repetitions (or
// its rounds, when the benchmark also runs in a pair): their median and
// middle half. A goal whose benchmarks did not run (filtered out, skipped,
// or built without what they need) says why in place of its figures.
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

struct GoalRow {
    std::string what;
    Figure ours;
    std::optional<Figure> peer;
    double target = 0;
    GoalUnit unit = GoalUnit::Ratio;
};

// Every goal, in the order they are printed.
const std::vector<GoalRow>& GoalRows();

}  // namespace bench

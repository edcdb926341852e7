#pragma once
// The speed and memory goals of the engine, each with its figure from the
// run beside its target: after the side-by-side block the program prints
// one line a goal, the mean of the repetitions with their spread, met or
// missed and by how much.

#include <string>

namespace bench {

struct GoalFigure {
    std::string benchmark;
    // A counter of the benchmark; empty: its CPU time an iteration.
    std::string counter;
    // When set, the figure is the benchmark's CPU time over this one's.
    std::string anchor;
};

enum class GoalUnit { Ratio, Milliseconds, Microseconds, Percent, Megabytes };

// The goal is met when the figure is at most target.
void Goal(const std::string& what, GoalFigure figure, double target, GoalUnit unit);

}  // namespace bench

#pragma once
// Side-by-side figures: a benchmark names what it is compared with (a plain
// copy of a frame, a peer's way of doing the same work), and the three run
// interleaved, round after round (Interleaved.h); the program then prints
// the benchmark's CPU time an iteration with its ratios to the two, each the
// median of the rounds' ratios with their spread.

#include <string>
#include <vector>

namespace bench {

struct Comparison {
    std::string name;
    std::string copyName;  // empty: no ratio to a copy
    std::string peerName;  // empty: no ratio to a peer
};

// Registers a comparison, in the order they are printed.
void Compare(const std::string& name, const std::string& copyName, const std::string& peerName);
const std::vector<Comparison>& Comparisons();

}  // namespace bench

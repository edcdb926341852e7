#pragma once
// Programs of this build run as whole processes, the way a player, a test
// or a script runs them, timed from the spawn to their end: the headless
// harness (tumblewick-replay on a fresh copy of a game, waiting 50 ms and
// closing), and the program timed from inside (tumblewick-playtimes).

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct Ended {
    bool ok = false;  // exit status 0
    double wallSeconds = 0;
    double cpuSeconds = 0;  // the child's own, every thread, as the kernel counts it
};

// Runs arguments[0] with the arguments, its standard error thrown away and
// its standard output written to output (or thrown away when empty).
Ended RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& output = {});

// Also times another build's tumblewick-replay on that build's demo.
void TimeAnotherBuild(const std::string& buildFolder);

}  // namespace bench

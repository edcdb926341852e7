#pragma once
// One replay run: the game folder started as the launcher's Play would, on
// the headless backend and the virtual clock, then the script played.

#include <optional>
#include <string>
#include <vector>

#include "tools/replay/FrontEndRun.h"

namespace replay {

// The exit status of tumblewick-replay.
enum ExitStatus {
    kScriptDone = 0,   // the script ran to its end, or the game ended through shutdown
    kScriptError = 1,  // a bad line, or a command that could not be carried out
    kBadUsage = 2,     // wrong arguments, or a folder or file that is not there
    kFatalEnd = 3,     // the engine ended the program at once on a fatal error
    kLeaked = 4,       // sanitizer builds only: the run ended well but leaked memory
};

struct Options {
    std::string gameDir;
    std::string scriptPath;
    std::string tracePath;    // empty: no trace
    std::string snapshotDir;  // empty: the current folder
    std::string randomPath;   // empty: random numbers seeded from the virtual clock
    FrontEndOptions frontEnd;
};

// Reads main's command line. Answers the options, or nothing with the exit
// status to end with: --help and --version answered (0), or a line refused,
// told with the usage (kBadUsage).
std::optional<Options> ReadArguments(int argc, char** argv, int& endStatus);

// Plays the run and ends the process with its exit status; never returns.
[[noreturn]] void Run(const Options& options);

}  // namespace replay

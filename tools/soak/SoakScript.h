#pragma once
// Seeded random replay scripts for soak runs: pointer moves, clicks, short
// and long pauses, now and then a right click, a lost and regained focus, or
// the exit question asked with Escape and answered "no". The same seed and
// length always give the same script, on any machine.

#include <cstdint>
#include <string>

#include "engine/globals/Field.h"

namespace soak {

struct ScriptOptions {
    std::uint64_t seed = 1;
    std::int64_t virtualMs = 5 * 60 * 1000;  // the sum of the script's waits
    int width = kFieldWidth;                 // the game window's client area
    int height = kFieldHeight;
    // The exit dialog's "no" button, clicked after every Escape so that a
    // soak never ends the game itself.
    int exitNoX = 490;
    int exitNoY = 330;
    // A marker snapshot every so many virtual milliseconds (0: none), so
    // that a watcher can see how far the run has come.
    std::int64_t markEveryMs = 0;
};

// The snapshot a script takes as its last step before it closes the game:
// its presence shows that the whole script was played.
inline constexpr const char* kEndSnapshot = "soak-end.bmp";

// The marker snapshot taken once the waits have reached the given minute.
std::string MarkerSnapshot(std::int64_t minute);

// The script text: a comment naming the seed and length, the random steps,
// then the end snapshot and "close".
std::string MakeScript(const ScriptOptions& options);

}  // namespace soak

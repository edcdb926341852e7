#pragma once
// The headless harness started as a whole process, the way a test or a
// player's script runs it: tumblewick-replay on a fresh copy of a game,
// waiting 50 ms and closing, timed from the spawn to its end.

#include <string>

namespace bench {

// Also times another build's tumblewick-replay on that build's demo (one
// built with FFmpeg has the demo's sounds, and decodes them at start).
void TimeAnotherBuild(const std::string& buildFolder);

}  // namespace bench

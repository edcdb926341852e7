#pragma once
// The program a player starts, watched from outside on the X screen of 1920
// by 1080 the benchmarks run beside (Servers.h), from its start to its first
// window's pixels, and from a click on Play to the first pixels of the
// game's picture (XScreen.h).
//
// The screen is read in rows across it, a millisecond or so apart. The
// first window counts as shown at the first reading that already shows at
// least nine tenths of what it shows once it is still (300 ms unchanged);
// the game, at the first reading in which half the rows' pixels differ from
// the screen before the click: the first screen of the demo covers the
// middle three quarters of the screen with colour, where the full-screen
// window stands black before its first frame.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/Process.h"
#include "bench/play/XScreen.h"

namespace bench {

// The screen of the benchmarks' X server, one connection for the whole run
// (an X server that resets as its last client leaves would refuse the next
// for a moment); none, and why not, where there is none.
XScreen* WatchedScreen(std::string& why);

// A fresh copy of the demo at folder whose age group was chosen at an
// earlier start, so that the launcher's Play starts the game.
void CopyDemoChosen(const std::filesystem::path& folder);

struct Seen {
    double launcherMs = 0;  // from the start of the process
    double playMs = 0;      // from the click on Play
    std::string failure;    // empty when the game was seen
};

// Starts command on the screen, with the display and its platform set in its
// environment besides the changes given, and watches it to the game's first
// pixels; child is the program, left running for the caller.
Seen WatchToGame(XScreen& screen, const std::string& display, const std::vector<std::string>& command,
                 const EnvironmentChanges& environment, std::unique_ptr<Child>& child);

}  // namespace bench

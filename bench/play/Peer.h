#pragma once
// The peer of the program as a player meets it (tumblewick-peer,
// PeerProgram.cpp): what the least Qt program does for the same two steps,
// run the same way as the program and timed the same way. Its picture is
// the demo's first screen's backdrop: the launcher stands in as a window of
// the launcher's size showing the picture's top left, and a click on it
// opens the full-screen window that paints the whole picture scaled.

#include <string>
#include <vector>

namespace bench {

// The launcher's window, and the middle of its Play button in it.
inline constexpr int kLauncherWidth = 411;
inline constexpr int kLauncherHeight = 532;
inline constexpr int kPlayButtonX = 220;
inline constexpr int kPlayButtonY = 160;

// The peer's command line in a copy of the demo; with clickAfterMs it
// clicks itself that long after its window was painted, as
// tumblewick-playtimes presses Play.
std::vector<std::string> PeerCommand(const std::string& gameCopy, int clickAfterMs = 0);

}  // namespace bench

#pragma once
// Whether a folder given on the command line can be played: a game folder
// holds the folder Info with the game's lists. The game is never started on
// any other folder, so nothing is written into it.

#include <optional>
#include <string>

namespace frontend {

// Nothing for a game folder; else the message that tells the player why
// programFolder (absolute, as ProgramFolderFrom makes it) is refused and
// what a game folder holds.
std::optional<std::string> WhyNotAGameFolder(const std::string& programFolder);

}  // namespace frontend

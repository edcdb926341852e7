#pragma once
// The pictures the game's start decodes before its first frame, found in
// the game's files as loading finds them: those of the global objects, and
// those of the screens the start shows (the intro screen, the tool bar and
// the cursor screen) down through their children, each object's picture
// being line 1 of the animation file its data file names. They are for
// readying ahead, while the launcher is shown: a picture the walk misses is
// decoded at the start as ever, so the walk reads leniently and reports
// nothing of its own; files are reached through the platform's paths, which refuse
// any that lead out of the folder the files are confined to.

#include <string>
#include <vector>

namespace GlobalVariables {

// Game paths (the folder followed by the data's own path) of the pictures,
// each once, in the order the start loads them.
std::vector<std::string> StartPictures(const std::string& programFolder);

}  // namespace GlobalVariables

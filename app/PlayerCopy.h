#pragma once
// The player's copy of a game folder they cannot write (the installed demo, a
// game under /usr/share): the game writes its settings, its saved game and
// the photo wizard's pictures into the folder it plays, so it plays a copy in
// the player's data folder.
//
// The copy is stamped with the program's version and a digest of the list of
// files it was made from (their names, sizes and times). At a start that
// finds the stamp different (a new version installed, a file added to the
// game) the copy is made again from the game, and the player's own files of
// the old copy are carried over: the launcher's settings files, the running
// marker, the saved game (and the copy kept of a damaged one), the help
// flags, the event log, and the photo wizard's face and doctor pictures
// once the wizard has made a face.
//
// Crash-safe: a new copy is made beside the old one and the two trade places
// in one rename; a start cut short at any moment leaves the old copy or the
// new one, and the next start removes what it left. (Where the file system
// cannot trade places, the old copy is moved aside first, and the next start
// puts it back should the start stop between the two renames.) Starts at
// once take turns through a lock beside the copy. A refresh that fails
// leaves the old copy in place.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace app {

// Called after each step that changes the disk: the tests end the process
// there to see what a start cut short leaves.
using CopyStepHook = std::function<void()>;

// Makes or refreshes the copy of from at to. what names the game for the
// player ("The demo game"). Answers why the copy could not be made, in the
// player's words, or nothing.
std::optional<std::string> KeepPlayerCopy(const std::filesystem::path& from, const std::filesystem::path& to,
                                          const std::string& what, const CopyStepHook& afterStep = {});

}  // namespace app

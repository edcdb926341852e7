#pragma once
// The player's copy of a game folder they cannot write (the installed demo, a
// game under /usr/share): the game writes its settings, its saved game and
// the photo wizard's pictures into the folder it plays, so it plays a copy in
// the player's data folder.
//
// The copy is stamped with the program's version and a digest of the list of
// files it was made from (their names, sizes and times). At a start that
// finds the stamp different (a new version installed, a file added to the
// game), or no stamp it can read (anything but a small regular file), the
// copy is made again from the game, and the player's own files of the old
// copy are carried over (PlayersFiles.h). A refresh that cannot find or read
// every one of them does not begin: the old copy is played, and the player
// is told why.
//
// What is copied is what the game would read: its files and folders, and
// its links that lead to a place inside it (as links to the same place of
// the copy). A link that leads out of the folder, or nowhere, is left out
// and told, as the game refuses it.
//
// Crash-safe: a new copy is made beside the old one and the two trade places
// in one rename; a start cut short at any moment leaves the old copy or the
// new one, and the next start removes what it left. (Where the file system
// cannot trade places, the old copy is moved aside first, and the next start
// puts it back should the start stop between the two renames.) Starts at
// once take turns through a lock beside the copy, a regular file never
// opened through a link. A start asked to stop (a termination signal) while
// it waits for the lock or copies stops at once, leaving the copy as a kill
// would, and removes its half-made copy.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CopyFiles.h"

namespace app {

// Called after each step that changes the disk: the tests end the process
// there to see what a start cut short leaves.
using CopyStepHook = std::function<void()>;

enum class CopyOutcome {
    Ready,        // the copy is there, made now or before, up to date
    OldCopyKept,  // a new copy could not be made: the one made before is played
    NoCopy,       // there is none to play
    Stopped,      // a stop was asked: the start ends
};

struct PlayerCopyResult {
    CopyOutcome outcome = CopyOutcome::Ready;
    // Told to the player: why no copy, or no new one, could be made, and a
    // copy left beside that could not be removed; in the player's words.
    std::vector<std::string> problems;
    // Told on standard error: the game's links left out of the copy.
    std::vector<std::string> notes;
};

// Makes or refreshes the copy of from at to. what names the game for the
// player ("The demo game").
PlayerCopyResult KeepPlayerCopy(const std::filesystem::path& from, const std::filesystem::path& to,
                                const std::string& what, const CopyStepHook& afterStep = {},
                                const StopAsked& stop = {});

// The game folder a copy was made from, as its stamp says; nothing for a
// folder with no stamp that can be read.
std::optional<std::filesystem::path> CopiedFrom(const std::filesystem::path& copy);

}  // namespace app

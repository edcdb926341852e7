#pragma once
// The player's own files in their copy of a game, and their way into a new
// copy: what the launcher, the game and the photo wizard write into the
// folder they play (the launcher's settings files, the running marker, the
// saved game and the copy kept of a damaged one, the help flags, the event
// log, and the photo wizard's face and doctor pictures once the wizard has
// made a face). They are found as the game finds its files, each name in
// any letter case, and only as far as the game would read them: a link that
// leads out of the copy is no file of the copy's, as the game refuses it.

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "app/CopyFiles.h"

namespace app {

struct PlayersFile {
    std::filesystem::path relative;  // in the copy, as it spells it
    std::filesystem::path bytes;     // the file, or the file of the copy its link leads to
};

struct PlayersFiles {
    std::vector<PlayersFile> files;
    // Files of the player's that are links out of the copy: none is carried.
    std::vector<std::filesystem::path> linksOut;
    // Why not every one could be looked for or read, in the player's words
    // (a folder on the way, a file, that cannot be read); empty when none.
    std::string problem;
};

// The player's files in copy.
PlayersFiles FindPlayersFiles(const std::filesystem::path& copy);

// Copies the files found into a new copy, where the game's files are
// gameEntries (relative): a player's file takes the place of the game's own
// of its name in another letter case, and goes into the folder of the new
// copy of its name. afterStep is called after each file.
void CarryPlayersFiles(const PlayersFiles& found, const std::vector<std::filesystem::path>& gameEntries,
                       const std::filesystem::path& into, std::error_code& error,
                       const std::function<void()>& afterStep, const StopAsked& stop);

}  // namespace app

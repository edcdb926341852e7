#pragma once
// The folder the program plays. A program of the build tree plays, by
// default, the demo the build copied for it. An installed program finds the
// demo from its own folder (by the install's layout, the top CMakeLists.txt),
// but the game writes its settings and saved game into the folder it plays and
// the installed demo is read-only: it plays the player's copy in their data
// folder (PlayerCopy.h). So does a game folder named on the command line
// that the player cannot write.

#include <filesystem>
#include <optional>
#include <string>

#include "app/CopyFiles.h"

namespace app {

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share; nothing without either. Either may be null.
std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home);

struct DefaultGame {
    std::string folder;        // when the error is empty
    std::string error;         // told to the player; the game cannot start
    std::string notice;        // told on standard error; the game starts
    std::string warning = {};  // told to the player; the game starts
    bool stopped = false;      // a stop was asked while the copy was made: the start ends
};

// The installed demo's copy when installedDemo is a folder (made or
// refreshed first), else buildTreeGame when it is one (or where the
// installed demo is not known); with neither, the error names the installed
// demo. installedDemo and the data folder come from the caller so that tests
// can place them; stop is asked while the copy is waited for or made.
DefaultGame ChooseDefaultGame(const std::optional<std::filesystem::path>& installedDemo,
                              const std::optional<std::filesystem::path>& userDataFolder,
                              const std::string& buildTreeGame, const StopAsked& stop = {});

// The game folder named on the command line (absolute), or, when the player
// cannot write it, their copy of it: the demo's own for the installed demo,
// else one named by the game's whole path in tumblewick/copies of the data
// folder (CopyName.h), told in the notice. A copy an earlier version made in
// tumblewick/games, named by the folder's last name alone, is played on by
// the game it was made from. The folder itself is never written.
DefaultGame ChooseNamedGame(const std::string& folder, const std::optional<std::filesystem::path>& installedDemo,
                            const std::optional<std::filesystem::path>& userDataFolder, const StopAsked& stop = {});

}  // namespace app

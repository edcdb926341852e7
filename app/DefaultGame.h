#pragma once
// The game the program plays when it is started with no folder. A program of
// the build tree plays the demo the build copied for it. An installed program
// finds the demo from its own folder (share/tumblewick/demo beside bin/), but
// the game writes its settings and saved game into the folder it plays and
// the installed demo is read-only: it plays a copy in the user's data folder,
// made at the first start and kept from then on.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share; nothing without either. Either may be null.
std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home);

// Copies the game folder from into to, unless to is there already; the copy
// can be written by its user whatever the modes of the original. A copy is
// made beside to and renamed into place, so that a start that is cut short
// never leaves half a game; what such a start left is removed. Answers why
// the copy could not be made, or nothing.
std::optional<std::string> CopyGameOnce(const std::filesystem::path& from, const std::filesystem::path& to);

struct DefaultGame {
    std::string folder;  // when the error is empty
    std::string error;   // told to the player
};

// The installed demo's copy when installedDemo is a folder (copied from it
// first if need be), else buildTreeGame. installedDemo and the data folder
// come from the caller so that tests can place them.
DefaultGame ChooseDefaultGame(const std::optional<std::filesystem::path>& installedDemo,
                              const std::optional<std::filesystem::path>& userDataFolder,
                              const std::string& buildTreeGame);

}  // namespace app

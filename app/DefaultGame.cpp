#include "app/DefaultGame.h"

#include <unistd.h>

#include <system_error>

#include "app/PlayerCopy.h"

namespace fs = std::filesystem;

namespace app {

namespace {

constexpr const char* kNoDataFolder = "neither XDG_DATA_HOME nor HOME is set.";

// The copy, made or refreshed. A refresh that failed leaves the copy made
// before, which is played, with the reason told.
DefaultGame PlayCopy(const fs::path& from, const fs::path& copy, const std::string& what)
{
    const std::optional<std::string> problem = KeepPlayerCopy(from, copy, what);
    std::error_code error;
    if (!problem)
        return {copy.string(), {}, {}};
    if (fs::is_directory(copy, error))
        return {copy.string(), {}, *problem + " The copy made before is played."};
    return {{}, *problem, {}};
}

bool IsTheInstalledDemo(const fs::path& folder, const std::optional<fs::path>& installedDemo)
{
    std::error_code error;
    return installedDemo && fs::equivalent(folder, *installedDemo, error);
}

}  // namespace

std::optional<fs::path> UserDataFolder(const char* xdgDataHome, const char* home)
{
    // Relative paths in the variable are not to be used, as the base
    // directory rules say.
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome);
    if (home && *home)
        return fs::path(home) / ".local" / "share";
    return std::nullopt;
}

DefaultGame ChooseDefaultGame(const std::optional<fs::path>& installedDemo,
                              const std::optional<fs::path>& userDataFolder, const std::string& buildTreeGame)
{
    std::error_code error;
    if (!installedDemo || !fs::is_directory(*installedDemo, error)) {
        // The build tree's demo lies where the build put it beside the
        // program; from an installed program that path leads nowhere, so a
        // demo missing there is told as the installed one.
        if (fs::is_directory(buildTreeGame, error) || !installedDemo)
            return {buildTreeGame, {}, {}};
        return {{},
                "The demo game is not installed: there is no folder " + installedDemo->string() +
                    ". Install it again, or name a game folder to play.",
                {}};
    }
    if (!userDataFolder)
        return {{}, std::string("The demo game cannot be copied for you to play: ") + kNoDataFolder, {}};
    return PlayCopy(*installedDemo, *userDataFolder / "tumblewick" / "demo", "The demo game");
}

DefaultGame ChooseNamedGame(const std::string& folder, const std::optional<fs::path>& installedDemo,
                            const std::optional<fs::path>& userDataFolder)
{
    if (::access(folder.c_str(), W_OK) == 0)
        return {folder, {}, {}};
    if (IsTheInstalledDemo(folder, installedDemo))
        return ChooseDefaultGame(installedDemo, userDataFolder, folder);
    fs::path name = fs::path(folder).filename();
    if (name.empty())
        name = "game";  // the root folder
    const std::string what = "The game " + folder;
    if (!userDataFolder)
        return {{}, what + " cannot be written, and it cannot be copied for you to play: " + kNoDataFolder, {}};
    DefaultGame game = PlayCopy(folder, *userDataFolder / "tumblewick" / "games" / name, what);
    if (game.error.empty() && game.notice.empty())
        game.notice = folder + " cannot be written; you play your copy of it in " + game.folder + ".";
    return game;
}

}  // namespace app

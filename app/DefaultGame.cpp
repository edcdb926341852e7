#include "app/DefaultGame.h"

#include <unistd.h>

#include <system_error>
#include <vector>

#include "app/CopyName.h"
#include "app/PlayerCopy.h"

namespace fs = std::filesystem;

namespace app {

namespace {

constexpr const char* kNoDataFolder = "neither XDG_DATA_HOME nor HOME is set.";

std::string OnePerLine(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// The copy, made or refreshed. A refresh that failed leaves the copy made
// before, which is played, with the reason told.
DefaultGame PlayCopy(const fs::path& from, const fs::path& copy, const std::string& what, const StopAsked& stop)
{
    const PlayerCopyResult kept = KeepPlayerCopy(from, copy, what, {}, stop);
    switch (kept.outcome) {
    case CopyOutcome::Ready:
    case CopyOutcome::OldCopyKept:
        return {copy.string(), {}, OnePerLine(kept.notes), OnePerLine(kept.problems)};
    case CopyOutcome::NoCopy:
        return {{}, OnePerLine(kept.problems), {}, {}};
    case CopyOutcome::Stopped:
        break;
    }
    return {{}, {}, {}, {}, true};
}

bool IsTheInstalledDemo(const fs::path& folder, const std::optional<fs::path>& installedDemo)
{
    std::error_code error;
    return installedDemo && fs::equivalent(folder, *installedDemo, error);
}

// Where the player's copy of a game is: by the game's whole path; or where
// an earlier version made it, by the folder's last name, when that copy
// was made from this game and none has been made since.
fs::path CopyOfGame(const fs::path& game, const fs::path& userDataFolder)
{
    std::error_code error;
    const fs::path copies = userDataFolder / "tumblewick";
    const fs::path copy = copies / "copies" / CopyNameOf(game.string());
    fs::path name = game.filename();
    if (name.empty())
        name = "game";  // the root folder
    const fs::path earlier = copies / "games" / name;
    const std::optional<fs::path> earlierFrom = CopiedFrom(earlier);
    if (!fs::exists(fs::symlink_status(copy, error)) && earlierFrom && fs::equivalent(*earlierFrom, game, error))
        return earlier;
    return copy;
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
                              const std::optional<fs::path>& userDataFolder, const std::string& buildTreeGame,
                              const StopAsked& stop)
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
    return PlayCopy(*installedDemo, *userDataFolder / "tumblewick" / "demo", "The demo game", stop);
}

DefaultGame ChooseNamedGame(const std::string& folder, const std::optional<fs::path>& installedDemo,
                            const std::optional<fs::path>& userDataFolder, const StopAsked& stop)
{
    if (::access(folder.c_str(), W_OK) == 0)
        return {folder, {}, {}};
    if (IsTheInstalledDemo(folder, installedDemo))
        return ChooseDefaultGame(installedDemo, userDataFolder, folder, stop);
    const std::string what = "The game " + folder;
    if (!userDataFolder)
        return {{}, what + " cannot be written, and it cannot be copied for you to play: " + kNoDataFolder, {}};
    // One copy for the game however its path is spelt (through a link, say).
    std::error_code error;
    fs::path game = fs::weakly_canonical(folder, error);
    if (error)
        game = folder;
    DefaultGame copied = PlayCopy(game, CopyOfGame(game, *userDataFolder), what, stop);
    if (!copied.folder.empty()) {
        const std::string played = folder + " cannot be written; you play your copy of it in " + copied.folder + ".";
        copied.notice = copied.notice.empty() ? played : played + "\n" + copied.notice;
    }
    return copied;
}

}  // namespace app

#include "app/DefaultGame.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace fs = std::filesystem;

namespace app {

namespace {

constexpr std::string_view kPartialMarker = ".partial-";

// The copy under way by this process, beside the folder it becomes.
fs::path PartialCopyOf(const fs::path& to)
{
    return to.parent_path() / (to.filename().string() + std::string(kPartialMarker) + std::to_string(::getpid()));
}

// A partial copy left by a start that was cut short: its process is gone.
bool IsAbandoned(const fs::path& entry, const fs::path& to)
{
    const std::string prefix = to.filename().string() + std::string(kPartialMarker);
    const std::string name = entry.filename().string();
    if (!name.starts_with(prefix))
        return false;
    pid_t pid = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, problem] = std::from_chars(first, last, pid);
    if (problem != std::errc() || end != last || pid <= 0)
        return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

void RemoveAbandonedCopies(const fs::path& to)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(to.parent_path(), error))
        if (IsAbandoned(entry.path(), to))
            fs::remove_all(entry.path(), error);
}

// Its user may change everything in the copy: the installed files may be
// read-only for everyone.
void MakeWritable(const fs::path& folder, std::error_code& error)
{
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto walk = fs::recursive_directory_iterator(folder, error); !error && walk != fs::end(walk);
         walk.increment(error)) {
        const bool isFolder = walk->is_directory(error);
        const fs::perms wanted = isFolder ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write;
        fs::permissions(walk->path(), wanted, fs::perm_options::add | fs::perm_options::nofollow, error);
    }
}

std::string Describe(const fs::path& to, const std::error_code& error)
{
    return "The demo game cannot be copied to " + to.string() + ": " + error.message() + ".";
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

std::optional<std::string> CopyGameOnce(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    if (fs::is_directory(to, error))
        return std::nullopt;
    fs::create_directories(to.parent_path(), error);
    if (error)
        return Describe(to, error);
    RemoveAbandonedCopies(to);
    const fs::path partial = PartialCopyOf(to);
    fs::remove_all(partial, error);
    fs::copy(from, partial, fs::copy_options::recursive, error);
    if (!error)
        MakeWritable(partial, error);
    if (!error)
        fs::rename(partial, to, error);
    if (!error)
        return std::nullopt;
    std::error_code ignored;
    fs::remove_all(partial, ignored);
    // Another start of the program may have made the copy meanwhile.
    if (fs::is_directory(to, ignored))
        return std::nullopt;
    return Describe(to, error);
}

DefaultGame ChooseDefaultGame(const std::optional<fs::path>& installedDemo,
                              const std::optional<fs::path>& userDataFolder, const std::string& buildTreeGame)
{
    std::error_code error;
    if (!installedDemo || !fs::is_directory(*installedDemo, error))
        return {buildTreeGame, {}};
    if (!userDataFolder)
        return {{}, "The demo game cannot be copied for you to play: neither XDG_DATA_HOME nor HOME is set."};
    const fs::path copy = *userDataFolder / "tumblewick" / "demo";
    if (auto problem = CopyGameOnce(*installedDemo, copy))
        return {{}, *problem};
    return {copy.string(), {}};
}

}  // namespace app

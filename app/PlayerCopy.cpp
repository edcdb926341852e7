#include "app/PlayerCopy.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/logic/HelpFlags.h"
#include "engine/logic/ScreenKeeper.h"
#include "engine/startup/StartupShutdown.h"
#include "frontend/Settings.h"
#include "frontend/wizard/PhotoWizard.h"
#include "platform/CaseFolding.h"
#include "platform/ProgramVersion.h"

namespace fs = std::filesystem;

namespace app {

namespace {

// Beside the copy: one being made, and an old one being swapped out.
constexpr std::string_view kPartialMarker = ".partial-";
constexpr std::string_view kOldMarker = ".old-";
// In the copy; no game names it.
constexpr const char* kStampFile = ".tumblewick-copy";

// --- The game's files and the stamp ---

struct GameEntry {
    fs::path relative;
    bool folder = false;
    std::uintmax_t size = 0;
    std::int64_t time = 0;
};

struct GameList {
    std::vector<GameEntry> entries;  // a folder before what it holds
    std::uintmax_t bytes = 0;
};

GameList ListGame(const fs::path& from, std::error_code& error)
{
    GameList list;
    for (auto walk = fs::recursive_directory_iterator(from, error); !error && walk != fs::end(walk);
         walk.increment(error)) {
        GameEntry entry{walk->path().lexically_relative(from), walk->is_directory(error)};
        if (!entry.folder && walk->is_regular_file(error)) {
            entry.size = walk->file_size(error);
            entry.time = walk->last_write_time(error).time_since_epoch().count();
            list.bytes += entry.size;
        } else if (!entry.folder) {
            continue;  // neither a file nor a folder: nothing a game reads
        }
        list.entries.push_back(std::move(entry));
    }
    std::sort(list.entries.begin(), list.entries.end(),
              [](const GameEntry& a, const GameEntry& b) { return a.relative < b.relative; });
    return list;
}

// What the copy is stamped with: the version, the game's folder and a digest
// of its list.
std::string StampOf(const fs::path& from, const GameList& list)
{
    std::ostringstream text;
    for (const GameEntry& entry : list.entries)
        text << entry.relative.generic_string() << '\n'
             << entry.folder << ' ' << entry.size << ' ' << entry.time << '\n';
    std::ostringstream stamp;
    stamp << "version " << platform::ProgramVersion() << "\nfrom " << from.string() << "\nfiles " << std::hex
          << std::hash<std::string>{}(text.str()) << '\n';
    return stamp.str();
}

std::string ReadStamp(const fs::path& copy)
{
    std::ifstream file(copy / kStampFile, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// --- The player's files ---

enum class Kept { Always, OnceTheWizardMadeAFace };

struct PlayersFile {
    std::string path;  // relative, '/' between folders
    Kept kept;
};

std::string Slashed(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// What the launcher, the game and the photo wizard write into the folder they
// play. The demo ships a default doctor picture: it is the player's only once
// the wizard has made a face to put on it.
std::vector<PlayersFile> PlayersFiles()
{
    return {
        {frontend::kPersonalizeFile, Kept::Always},      {frontend::kDifficultyFile, Kept::Always},
        {frontend::kGraphicsFile, Kept::Always},         {frontend::kGameModeFile, Kept::Always},
        {frontend::kDialogModeFile, Kept::Always},       {GlobalVariables::kGameRunningFile, Kept::Always},
        {GlobalVariables::kEventLogFile, Kept::Always},  {kSavedGameFile, Kept::Always},
        {DamagedCopyName(kSavedGameFile), Kept::Always}, {HelpFlagsFile::kFileName, Kept::Always},
        {Slashed(frontend::kFaceFile), Kept::Always},    {Slashed(frontend::kDoctorFile), Kept::OnceTheWizardMadeAFace},
    };
}

std::string Folded(const fs::path& relative) { return platform::Fold(relative.generic_string()); }

// The player's files the old copy holds, by their folded names; the game
// finds its files in any letter case, so they are matched so.
std::vector<fs::path> PlayersFilesIn(const fs::path& copy)
{
    std::map<std::string, fs::path> held;
    std::error_code error;
    for (auto walk = fs::recursive_directory_iterator(copy, error); !error && walk != fs::end(walk);
         walk.increment(error))
        if (walk->is_regular_file(error))
            held.emplace(Folded(walk->path().lexically_relative(copy)), walk->path().lexically_relative(copy));
    const bool madeAFace = held.contains(platform::Fold(Slashed(frontend::kFaceFile)));
    std::vector<fs::path> found;
    for (const PlayersFile& file : PlayersFiles()) {
        const auto it = held.find(platform::Fold(file.path));
        if (it != held.end() && (file.kept == Kept::Always || madeAFace))
            found.push_back(it->second);
    }
    return found;
}

// --- Leftovers of starts cut short ---

// A copy made or swapped out by a start whose process is gone.
bool IsAbandoned(const fs::path& entry, const fs::path& to, std::string_view marker)
{
    const std::string prefix = to.filename().string() + std::string(marker);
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

fs::path BesideCopy(const fs::path& to, std::string_view marker)
{
    return to.parent_path() / (to.filename().string() + std::string(marker) + std::to_string(::getpid()));
}

// A swap cut short between its two renames left no copy but the old one:
// it goes back into place. Every other leftover is removed.
void MendLeftovers(const fs::path& to, const CopyStepHook& afterStep)
{
    std::error_code error;
    std::vector<fs::path> leftovers;
    for (const fs::directory_entry& entry : fs::directory_iterator(to.parent_path(), error))
        if (IsAbandoned(entry.path(), to, kPartialMarker) || IsAbandoned(entry.path(), to, kOldMarker))
            leftovers.push_back(entry.path());
    for (const fs::path& leftover : leftovers) {
        if (!fs::exists(fs::symlink_status(to, error)) && IsAbandoned(leftover, to, kOldMarker)) {
            fs::rename(leftover, to, error);
        } else {
            fs::remove_all(leftover, error);
        }
        if (afterStep)
            afterStep();
    }
}

// --- Making the copy ---

// The game's files into a new folder its user may change, whatever the
// modes of the game's own.
void CopyGame(const fs::path& from, const GameList& list, const fs::path& into, std::error_code& error,
              const CopyStepHook& afterStep)
{
    fs::create_directory(into, error);
    for (const GameEntry& entry : list.entries) {
        if (error)
            return;
        const fs::path target = into / entry.relative;
        if (entry.folder) {
            fs::create_directory(target, error);
        } else {
            fs::copy_file(from / entry.relative, target, error);
            if (!error)
                fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
        }
        if (afterStep)
            afterStep();
    }
}

// The player's files of the old copy over the game's own in the new one:
// one of them in another letter case gives way first.
void CarryPlayersFiles(const fs::path& old, const GameList& list, const fs::path& into, std::error_code& error,
                       const CopyStepHook& afterStep)
{
    std::map<std::string, fs::path> inNew;
    for (const GameEntry& entry : list.entries)
        inNew.emplace(Folded(entry.relative), entry.relative);
    for (const fs::path& relative : PlayersFilesIn(old)) {
        fs::path target = relative;
        if (const auto it = inNew.find(Folded(relative)); it != inNew.end()) {
            fs::remove(into / it->second, error);
            target = it->second.parent_path() / relative.filename();
        } else if (const auto folder = inNew.find(Folded(relative.parent_path())); folder != inNew.end()) {
            target = folder->second / relative.filename();
        } else {
            fs::create_directories(into / relative.parent_path(), error);
        }
        if (!error)
            fs::copy_file(old / relative, into / target, fs::copy_options::overwrite_existing, error);
        if (error)
            return;
        if (afterStep)
            afterStep();
    }
}

void WriteStamp(const fs::path& into, const std::string& stamp, std::error_code& error)
{
    std::ofstream file(into / kStampFile, std::ios::binary | std::ios::trunc);
    file << stamp;
    file.close();
    if (!file)
        error = std::error_code(errno ? errno : EIO, std::generic_category());
}

enum class OldCopy { None, InPlace };

// The two folders trade places in one step; false where the file system
// cannot (error stays clear) or when it failed (error set).
bool Exchange(const fs::path& a, const fs::path& b, std::error_code& error)
{
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        error = std::error_code(errno, std::generic_category());
    return false;
}

// The new copy into place, the old one out of the way and then removed. The
// two trade places in one step where the file system can, so that the copy
// is there at every moment; elsewhere the old one is moved aside first, and
// a start cut short between the two renames leaves it to be mended.
void SwapIn(const fs::path& partial, const fs::path& to, OldCopy oldCopy, std::error_code& error,
            const CopyStepHook& afterStep)
{
    auto step = [&afterStep] {
        if (afterStep)
            afterStep();
    };
    if (oldCopy == OldCopy::None) {
        fs::rename(partial, to, error);
        if (!error)
            step();
        return;
    }
    if (Exchange(partial, to, error)) {
        step();
        fs::remove_all(partial, error);
        step();
        return;
    }
    if (error)
        return;
    const fs::path old = BesideCopy(to, kOldMarker);
    fs::rename(to, old, error);
    if (error)
        return;
    step();
    fs::rename(partial, to, error);
    if (error) {
        std::error_code ignored;
        fs::rename(old, to, ignored);
        return;
    }
    step();
    fs::remove_all(old, error);
    step();
}

// --- Telling what went wrong ---

std::string Size(std::uintmax_t bytes)
{
    constexpr std::uintmax_t kMegabyte = 1000 * 1000;
    if (bytes < kMegabyte)
        return std::to_string(std::max<std::uintmax_t>(1, (bytes + 999) / 1000)) + " kB";
    return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB";
}

// The first folder on the way to the copy that is a link to nothing.
std::optional<fs::path> DanglingLinkOnTheWay(const fs::path& to)
{
    fs::path walked;
    for (const fs::path& part : to) {
        walked /= part;
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(walked, error)) && !fs::exists(fs::status(walked, error)))
            return walked;
    }
    return std::nullopt;
}

// Some file systems tell a full disk as an input/output error.
bool IsFullDisk(const std::error_code& error, const fs::path& folder, std::uintmax_t needed)
{
    if (error == std::errc::no_space_on_device)
        return true;
    std::error_code ignored;
    return error == std::errc::io_error && fs::space(folder, ignored).available < needed;
}

std::string Describe(const std::string& what, const fs::path& to, const std::error_code& error, std::uintmax_t needed)
{
    const std::string start = what + " cannot be copied to " + to.string() + ": ";
    if (const auto link = DanglingLinkOnTheWay(to)) {
        std::error_code ignored;
        return start + "the folder " + link->string() + " is a link to " + fs::read_symlink(*link, ignored).string() +
               ", which is not there.";
    }
    if (IsFullDisk(error, to.parent_path(), needed))
        return start + "the disk is full. The copy needs " + Size(needed) + "; make that much room in " +
               to.parent_path().string() + " and start the game again.";
    return start + error.message() + ".";
}

// Starts at once take turns; where the file system locks nothing, each
// start still makes its own partial copy and the last rename wins.
class CopyLock {
public:
    explicit CopyLock(const fs::path& to)
        : m_fd(::open((to.parent_path() / ("." + to.filename().string() + ".lock")).c_str(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    ~CopyLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CopyLock(const CopyLock&) = delete;
    CopyLock& operator=(const CopyLock&) = delete;

private:
    int m_fd;
};

}  // namespace

std::optional<std::string> KeepPlayerCopy(const fs::path& from, const fs::path& to, const std::string& what,
                                          const CopyStepHook& afterStep)
{
    std::error_code error;
    const GameList list = ListGame(from, error);
    if (error)
        return what + " cannot be read in " + from.string() + ": " + error.message() + ".";
    fs::create_directories(to.parent_path(), error);
    if (error)
        return Describe(what, to, error, list.bytes);
    const CopyLock lock(to);
    MendLeftovers(to, afterStep);
    const std::string stamp = StampOf(from, list);
    const bool hasCopy = fs::is_directory(to, error);
    if (hasCopy && ReadStamp(to) == stamp)
        return std::nullopt;

    const fs::path partial = BesideCopy(to, kPartialMarker);
    fs::remove_all(partial, error);
    error.clear();
    CopyGame(from, list, partial, error, afterStep);
    if (!error && hasCopy)
        CarryPlayersFiles(to, list, partial, error, afterStep);
    if (!error)
        WriteStamp(partial, stamp, error);
    if (!error)
        SwapIn(partial, to, hasCopy ? OldCopy::InPlace : OldCopy::None, error, afterStep);
    if (!error)
        return std::nullopt;
    std::error_code ignored;
    fs::remove_all(partial, ignored);
    // Where nothing locks, another start may have made the copy meanwhile.
    if (!hasCopy && fs::is_directory(to, ignored))
        return std::nullopt;
    return Describe(what, to, error, list.bytes);
}

}  // namespace app

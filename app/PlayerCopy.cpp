#include "app/PlayerCopy.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/PlayersFiles.h"
#include "platform/ProgramVersion.h"

namespace fs = std::filesystem;

namespace app {

namespace {

// Beside the copy: one being made, and an old one being swapped out.
constexpr std::string_view kPartialMarker = ".partial-";
constexpr std::string_view kOldMarker = ".old-";
// In the copy; no game names it.
constexpr const char* kStampFile = ".tumblewick-copy";
// The version, a path and a digest; anything longer is no stamp of ours.
constexpr std::size_t kLongestStamp = 16 * 1024;
// How often a start waiting for another's copy looks again.
constexpr std::chrono::milliseconds kLockPoll{50};

// What a start was asked to do after each step: be seen by the tests, and
// stop when a stop is asked (once asked, it stays asked).
class Steps {
public:
    Steps(const CopyStepHook& afterStep, const StopAsked& stop) : m_afterStep(afterStep), m_stop(stop) {}

    void Done() const
    {
        if (m_afterStep)
            m_afterStep();
    }
    bool Stopped() const
    {
        if (!m_stopped && m_stop && m_stop())
            m_stopped = true;
        return m_stopped;
    }
    StopAsked AsStop() const
    {
        return [this] { return Stopped(); };
    }

private:
    const CopyStepHook& m_afterStep;
    const StopAsked& m_stop;
    mutable bool m_stopped = false;
};

// --- The game's files and the stamp ---

struct GameEntry {
    enum class Kind { File, Folder, Link };
    fs::path relative;
    Kind kind = Kind::File;
    std::uintmax_t size = 0;
    std::int64_t time = 0;
    fs::path linkTo = {};  // relative to the link's folder
};

struct GameList {
    std::vector<GameEntry> entries;  // a folder before what it holds
    std::uintmax_t bytes = 0;
    std::vector<fs::path> linksOut;  // relative: left out
};

// Where a link of the game leads, from its own folder, when that lies in the
// game; the walk follows no link, so the folders above it are real ones.
std::optional<fs::path> LinkInside(const fs::path& link, const fs::path& realFrom, const fs::path& relative)
{
    const std::optional<fs::path> target = RealPath(link);
    if (!target || !LiesIn(*target, realFrom))
        return std::nullopt;
    return target->lexically_relative(realFrom / relative.parent_path());
}

GameList ListGame(const fs::path& from, std::error_code& error)
{
    GameList list;
    const std::optional<fs::path> realFrom = RealPath(from);
    if (!realFrom) {
        error = LastError();
        return list;
    }
    for (auto walk = fs::recursive_directory_iterator(from, error); !error && walk != fs::end(walk);
         walk.increment(error)) {
        GameEntry entry{walk->path().lexically_relative(from)};
        const fs::file_status status = walk->symlink_status(error);
        if (error)
            break;
        if (entry.relative == kStampFile) {
            walk.disable_recursion_pending();  // a copy's own stamp, when a copy is the game
            continue;
        }
        if (fs::is_symlink(status)) {
            const std::optional<fs::path> inside = LinkInside(walk->path(), *realFrom, entry.relative);
            if (!inside) {
                list.linksOut.push_back(entry.relative);
                continue;
            }
            entry.kind = GameEntry::Kind::Link;
            entry.linkTo = *inside;
        } else if (fs::is_directory(status)) {
            entry.kind = GameEntry::Kind::Folder;
        } else if (fs::is_regular_file(status)) {
            entry.size = walk->file_size(error);
            entry.time = walk->last_write_time(error).time_since_epoch().count();
            list.bytes += entry.size;
        } else {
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
             << static_cast<int>(entry.kind) << ' ' << entry.size << ' ' << entry.time << ' '
             << entry.linkTo.generic_string() << '\n';
    std::ostringstream stamp;
    stamp << "version " << platform::ProgramVersion() << "\nfrom " << from.string() << "\nfiles " << std::hex
          << std::hash<std::string>{}(text.str()) << '\n';
    return stamp.str();
}

// Read as every file of the player's is: a small regular file, opened
// without following a link or waiting on a FIFO. Anything else matches no
// stamp, and the copy is made again.
std::optional<std::string> ReadStamp(const fs::path& copy) { return ReadSmallFile(copy / kStampFile, kLongestStamp); }

void WriteStamp(const fs::path& into, const std::string& stamp, std::error_code& error)
{
    WriteNewFile(into / kStampFile, stamp, error);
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

std::string CannotRemove(const fs::path& leftover, const std::error_code& error)
{
    return "A copy of the game made before, " + leftover.string() + ", cannot be removed (" + error.message() +
           "); remove it yourself to free the room it takes.";
}

// A swap cut short between its two renames left no copy but the old one:
// it goes back into place. Every other leftover is removed; one that cannot
// be is told.
void MendLeftovers(const fs::path& to, const Steps& steps, std::vector<std::string>& problems)
{
    std::error_code error;
    std::vector<fs::path> leftovers;
    for (const fs::directory_entry& entry : fs::directory_iterator(to.parent_path(), error))
        if (IsAbandoned(entry.path(), to, kPartialMarker) || IsAbandoned(entry.path(), to, kOldMarker))
            leftovers.push_back(entry.path());
    for (const fs::path& leftover : leftovers) {
        error.clear();
        if (!fs::exists(fs::symlink_status(to, error)) && IsAbandoned(leftover, to, kOldMarker)) {
            fs::rename(leftover, to, error);
        } else {
            RemoveCopy(leftover, error);
            if (error)
                problems.push_back(CannotRemove(leftover, error));
        }
        steps.Done();
    }
}

// --- Making the copy ---

// The game's files into a new folder its user may change, whatever the
// modes of the game's own.
void CopyGame(const fs::path& from, const GameList& list, const fs::path& into, std::error_code& error,
              const Steps& steps)
{
    fs::create_directory(into, error);
    for (const GameEntry& entry : list.entries) {
        if (error || steps.Stopped())
            return;
        const fs::path target = into / entry.relative;
        switch (entry.kind) {
        case GameEntry::Kind::Folder:
            fs::create_directory(target, error);
            break;
        case GameEntry::Kind::File:
            CopyRegularFile(from / entry.relative, target, error, steps.AsStop());
            break;
        case GameEntry::Kind::Link:
            fs::create_symlink(entry.linkTo, target, error);
            break;
        }
        steps.Done();
    }
}

enum class OldCopy { None, InPlace };

// The two folders trade places in one step; false where the file system
// cannot (error stays clear) or when it failed (error set).
bool Exchange(const fs::path& a, const fs::path& b, std::error_code& error)
{
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        error = LastError();
    return false;
}

// The new copy into place, the old one out of the way and then removed. The
// two trade places in one step where the file system can, so that the copy
// is there at every moment; elsewhere the old one is moved aside first, and
// a start cut short between the two renames leaves it to be mended. Once
// the new copy is in place, an old one that cannot be removed is told, and
// is no failure.
void SwapIn(const fs::path& partial, const fs::path& to, OldCopy oldCopy, std::error_code& error, const Steps& steps,
            std::vector<std::string>& problems)
{
    const auto removeOld = [&](const fs::path& old) {
        std::error_code removal;
        RemoveCopy(old, removal);
        if (removal)
            problems.push_back(CannotRemove(old, removal));
        steps.Done();
    };
    if (oldCopy == OldCopy::None) {
        fs::rename(partial, to, error);
        if (!error)
            steps.Done();
        return;
    }
    if (Exchange(partial, to, error)) {
        steps.Done();
        removeOld(partial);
        return;
    }
    if (error)
        return;
    const fs::path old = BesideCopy(to, kOldMarker);
    fs::rename(to, old, error);
    if (error)
        return;
    steps.Done();
    fs::rename(partial, to, error);
    if (error) {
        std::error_code ignored;
        fs::rename(old, to, ignored);
        return;
    }
    steps.Done();
    removeOld(old);
}

// Starts at once take turns; where the file system locks nothing, each
// start still makes its own partial copy and the last rename wins. The lock
// is a regular file of the folder of the copies: a link put in its place is
// taken away (never what it leads to), so that no start makes a file
// wherever the link leads.
class CopyLock {
public:
    CopyLock(const fs::path& to, const Steps& steps)
        : m_lock(OpenLockFile(to.parent_path() / ("." + to.filename().string() + ".lock")))
    {
        while (m_lock.ok() && ::flock(m_lock.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;
            if (steps.Stopped()) {
                m_stopped = true;
                return;
            }
            std::this_thread::sleep_for(kLockPoll);
        }
    }
    // A stop was asked while another start held the lock.
    bool Stopped() const { return m_stopped; }

private:
    static int OpenLockFile(const fs::path& path)
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
            struct stat info {};
            if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
                return fd;
            if (fd >= 0) {
                ::close(fd);
                return -1;
            }
            if (errno != ELOOP || ::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) ||
                ::unlink(path.c_str()) != 0)
                return -1;
        }
        return -1;
    }

    Descriptor m_lock;
    bool m_stopped = false;
};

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

std::string FullDisk(const fs::path& to, std::uintmax_t needed)
{
    return "the disk is full. The copy needs " + Size(needed) + "; make that much room in " +
           to.parent_path().string() + " and start the game again.";
}

std::string LinkToNothing(const fs::path& link)
{
    std::error_code ignored;
    return "the folder " + link.string() + " is a link to " + fs::read_symlink(link, ignored).string() +
           ", which is not there.";
}

std::string Reason(const fs::path& to, const std::error_code& error, std::uintmax_t needed)
{
    if (const auto link = DanglingLinkOnTheWay(to))
        return LinkToNothing(*link);
    if (IsFullDisk(error, to.parent_path(), needed))
        return FullDisk(to, needed);
    return error.message() + ".";
}

// The copy could not be made, or made again, for the reason given: the
// copy made before, if any, is played.
PlayerCopyResult Failed(const std::string& what, const fs::path& to, bool hasCopy, const std::string& reason,
                        std::vector<std::string> problems = {})
{
    const std::string cannot = what + " cannot be copied to " + to.string() + (hasCopy ? " again: " : ": ");
    problems.insert(problems.begin(), cannot + reason + (hasCopy ? " The copy made before is played." : ""));
    return {hasCopy ? CopyOutcome::OldCopyKept : CopyOutcome::NoCopy, std::move(problems), {}};
}

std::vector<std::string> LinksLeftOut(const fs::path& from, const GameList& list, const fs::path& copy,
                                      const PlayersFiles& players)
{
    std::vector<std::string> notes;
    for (const fs::path& link : list.linksOut)
        notes.push_back((from / link).string() +
                        ": leads outside the game folder (through a symbolic link) or nowhere; it is left out of "
                        "your copy");
    for (const fs::path& link : players.linksOut)
        notes.push_back((copy / link).string() +
                        ": leads outside your copy (through a symbolic link) or nowhere; it is left out of the new "
                        "copy");
    return notes;
}

bool HasRoomFor(const fs::path& folder, std::uintmax_t bytes)
{
    std::error_code error;
    const fs::space_info space = fs::space(folder, error);
    return error || space.available >= bytes;
}

}  // namespace

PlayerCopyResult KeepPlayerCopy(const fs::path& from, const fs::path& to, const std::string& what,
                                const CopyStepHook& afterStep, const StopAsked& stop)
{
    const Steps steps(afterStep, stop);
    std::error_code error;
    const GameList list = ListGame(from, error);
    if (error) {
        std::error_code ignored;
        const std::string unread = what + " cannot be read in " + from.string() + ": " + error.message() + ".";
        if (fs::is_directory(to, ignored))
            return {CopyOutcome::OldCopyKept, {unread + " The copy made before is played."}, {}};
        return {CopyOutcome::NoCopy, {unread}, {}};
    }
    fs::create_directories(to.parent_path(), error);
    if (error)
        return Failed(what, to, false, Reason(to, error, list.bytes));
    if (const auto link = DanglingLinkOnTheWay(to))
        return Failed(what, to, false, LinkToNothing(*link));
    if (fs::exists(fs::symlink_status(to, error)) && !fs::is_directory(fs::status(to, error)))
        return Failed(what, to, false,
                      "a file of that name is in the way; move it elsewhere and start the game again.");
    const CopyLock lock(to, steps);
    if (lock.Stopped())
        return {CopyOutcome::Stopped, {}, {}};
    std::vector<std::string> problems;
    MendLeftovers(to, steps, problems);
    const std::string stamp = StampOf(from, list);
    const bool hasCopy = fs::is_directory(to, error);
    if (hasCopy && ReadStamp(to) == stamp)
        return {CopyOutcome::Ready, std::move(problems), {}};

    // The player's files first: a refresh that cannot find every one of
    // them does not begin.
    PlayersFiles players;
    if (hasCopy)
        players = FindPlayersFiles(to);
    if (!players.problem.empty())
        return Failed(what, to, hasCopy, players.problem, std::move(problems));
    // Nothing written that a full disk would only take away again.
    if (!HasRoomFor(to.parent_path(), list.bytes))
        return Failed(what, to, hasCopy, FullDisk(to, list.bytes), std::move(problems));

    const fs::path partial = BesideCopy(to, kPartialMarker);
    RemoveCopy(partial, error);
    error.clear();
    CopyGame(from, list, partial, error, steps);
    std::vector<fs::path> gameEntries;
    for (const GameEntry& entry : list.entries)
        gameEntries.push_back(entry.relative);
    if (!error && hasCopy && !steps.Stopped())
        CarryPlayersFiles(
            players, gameEntries, partial, error, [&steps] { steps.Done(); }, steps.AsStop());
    if (!error && !steps.Stopped())
        WriteStamp(partial, stamp, error);
    if (!error && !steps.Stopped()) {
        SwapIn(partial, to, hasCopy ? OldCopy::InPlace : OldCopy::None, error, steps, problems);
        if (!error)
            return {CopyOutcome::Ready, std::move(problems), LinksLeftOut(from, list, to, players)};
    }

    std::error_code removal;
    RemoveCopy(partial, removal);
    if (removal)
        problems.push_back(CannotRemove(partial, removal));
    if (steps.Stopped())
        return {CopyOutcome::Stopped, std::move(problems), {}};
    // Where nothing locks, another start may have made the copy meanwhile.
    std::error_code ignored;
    if (!hasCopy && fs::is_directory(to, ignored))
        return {CopyOutcome::Ready, std::move(problems), {}};
    return Failed(what, to, hasCopy, Reason(to, error, list.bytes), std::move(problems));
}

std::optional<fs::path> CopiedFrom(const fs::path& copy)
{
    const std::optional<std::string> stamp = ReadStamp(copy);
    if (!stamp)
        return std::nullopt;
    constexpr std::string_view kFrom = "\nfrom ";
    const std::size_t start = stamp->find(kFrom);
    if (start == std::string::npos)
        return std::nullopt;
    const std::size_t end = stamp->find('\n', start + kFrom.size());
    return fs::path(stamp->substr(start + kFrom.size(), end == std::string::npos ? end : end - start - kFrom.size()));
}

}  // namespace app

// File operations on game paths, crash-safe replacement and the fault hooks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/CaseFolding.h"
#include "platform/files/Files.h"
#include "platform/files/HostFiles.h"

namespace platform {

namespace {

// Test fault hook state for the whole process: set by SetFileFaults, SetFailingFileNames and
// ClearFileFaults, and consulted by each write, rename, append and delete below.
FileFaults g_faults;
std::vector<std::string> g_failingNames;

// Whether a fault hook's word names the path; an empty word names nothing.
bool FaultNames(std::string_view hostPath, std::string_view word)
{
    return !word.empty() && ContainsNoCase(hostPath, word);
}

std::string_view LastPart(std::string_view hostPath)
{
    const std::size_t slash = hostPath.rfind('/');
    return slash == std::string_view::npos ? hostPath : hostPath.substr(slash + 1);
}

}  // namespace

namespace hostfiles {

bool NameFails(const std::string& hostPath)
{
    const std::string_view name = LastPart(hostPath);
    // "*" names every file. Any other name must equal the last part of the path without regard to
    // case, so "save.dat" fails "/g/Info/Save.DAT" but not "/g/Info/Save.DAT.bak".
    for (const std::string& failing : g_failingNames)
        if (failing == "*" || EqualsNoCase(name, failing))
            return true;
    return false;
}

namespace {

// Reads until the end of the file into contents, growing it only when the
// file turns out longer than it was sized for.
bool ReadToEnd(int fd, std::string& contents)
{
    std::size_t filled = 0;
    for (;;) {
        // Once the space sized in advance is full, a probe read tells the end apart from an error
        // or from more data. The end (0) is success and an error (negative) is failure; more data
        // is appended, so filled catches up with the new size. A file that fstat put at 10000
        // bytes fills those 10000, and one probe answering 0 ends the loop.
        if (filled == contents.size()) {
            // A probe first: a file that did not grow costs no copy of
            // what was read (pictures are read this way every time a
            // screen is built).
            char probe[4096];
            const ssize_t got = ::read(fd, probe, sizeof probe);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return got == 0;
            contents.append(probe, static_cast<std::size_t>(got));
            filled = contents.size();
            continue;
        }
        const ssize_t got = ::read(fd, contents.data() + filled, contents.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0) {
            contents.resize(filled);  // shrank meanwhile
            return true;
        }
        filled += static_cast<std::size_t>(got);
    }
}

}  // namespace

std::optional<std::string> ReadHostFile(const std::string& hostPath)
{
    if (!IsRegularFile(hostPath))
        return std::nullopt;
    // One buffer sized by the file's length; reads on past that length in
    // case the file grew meanwhile.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> contents;
    try {
        struct stat info {};
        // Sizing and reading sit inside the try because resize and append may throw bad_alloc.
        // When fstat fails or reports 0, the string starts empty and ReadToEnd grows it by probe
        // reads alone.
        contents.emplace();
        if (::fstat(fd, &info) == 0 && info.st_size > 0)
            contents->resize(static_cast<std::size_t>(info.st_size));
        if (!ReadToEnd(fd, *contents))
            contents.reset();
    } catch (const std::bad_alloc&) {
        // A file that does not fit in memory cannot be read, like any
        // other; the caller goes on without it.
        contents.reset();
    }
    ::close(fd);
    return contents;
}

}  // namespace hostfiles

namespace {

void SyncFolder(const std::string& hostFolder)
{
    // Syncing the folder makes the rename's new entry durable. A failure to open or sync is
    // ignored, since the rename has already taken effect.
    const int fd = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

namespace hostfiles {

bool IsRegularFile(const std::string& hostPath)
{
    struct stat info {};
    return !hostPath.empty() && ::stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool WriteAll(int fd, std::string_view data, const std::string& targetHostPath, std::size_t alreadyWritten)
{
    // Faults apply only to non-empty data, so writing nothing succeeds. A full disk is checked
    // first (ENOSPC), then a failing name (EACCES), then the byte limit.
    if (g_faults.diskFull && !data.empty()) {
        errno = ENOSPC;
        return false;
    }
    if (NameFails(targetHostPath) && !data.empty()) {
        errno = EACCES;
        return false;
    }
    std::size_t allowed = data.size();
    const bool failing = FaultNames(targetHostPath, g_faults.failWritesTo);
    // failAfterBytes counts from the start of the file, so bytes it held before this call use up
    // the allowance. With a limit of 100, alreadyWritten 60 and 80 bytes of data, allowed is 40
    // and the shortfall below fails with EIO.
    if (failing) {
        const std::size_t left =
            g_faults.failAfterBytes > alreadyWritten ? g_faults.failAfterBytes - alreadyWritten : 0;
        allowed = std::min(allowed, left);
    }
    std::size_t done = 0;
    while (done < allowed) {
        const ssize_t n = ::write(fd, data.data() + done, allowed - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (done < data.size()) {
        errno = EIO;
        return false;
    }
    return true;
}

bool RenameFails(const std::string& targetHostPath)
{
    return NameFails(targetHostPath) || FaultNames(targetHostPath, g_faults.failRenamesTo);
}

bool ReplaceHostFile(const std::string& hostPath, std::string_view contents)
{
    if (hostPath.empty())
        return false;
    const std::string folder = FolderOf(hostPath);
    const std::string temporary = TemporaryNameFor(hostPath);
    struct stat old {};
    // The replacement keeps the old file's permission bits, and a new file gets 0644 less the
    // umask. O_EXCL refuses a temporary that already exists rather than writing into it.
    const mode_t mode = ::stat(hostPath.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    // fsync comes before the rename so the name never points at contents not yet on disk. close is
    // called even after a failed write, and its own failure also counts as lost data.
    bool written = WriteAll(fd, contents, hostPath) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    // The rename fault hook is asked before renaming. On any failure the temporary is unlinked, so
    // the old file stays as it was.
    if (written && !RenameFails(hostPath) && ::rename(temporary.c_str(), hostPath.c_str()) == 0) {
        SyncFolder(folder);
        ListingChanged(folder);
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

bool AppendHostFile(const std::string& hostPath, std::string_view contents)
{
    if (NameFails(hostPath))
        return false;
    const int fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    struct stat info {};
    // The file's size when opened is passed as alreadyWritten, so a byte limit counts the whole
    // file. A 90-byte file under a limit of 100 takes 10 bytes of a 30-byte append, then fails.
    const std::size_t before = ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    bool written = WriteAll(fd, contents, hostPath, before) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    // The listing is refreshed even on failure, since open may have created the file.
    ListingChanged(FolderOf(hostPath));
    return written;
}

}  // namespace hostfiles

bool FileExists(std::string_view gamePath) { return hostfiles::IsRegularFile(ResolvePath(gamePath)); }

bool DirectoryExists(std::string_view gamePath)
{
    const std::string hostPath = ResolvePath(gamePath);
    struct stat info {};
    return !hostPath.empty() && ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DeleteFile(std::string_view gamePath)
{
    // Unlinking needs no write permission on the file itself, so a
    // read-only file goes as well.
    const std::string hostPath = ResolvePath(gamePath);
    // Only a regular file is deleted; a folder, a missing path or a failing name answers false.
    if (!hostfiles::IsRegularFile(hostPath) || hostfiles::NameFails(hostPath) || ::unlink(hostPath.c_str()) != 0)
        return false;
    hostfiles::ListingChanged(hostfiles::FolderOf(hostPath));
    return true;
}

bool CopyFile(std::string_view fromGamePath, std::string_view toGamePath)
{
    // The whole source is read into memory and written through a crash-safe replacement, so a
    // failed copy leaves the destination unchanged.
    const auto contents = hostfiles::ReadHostFile(ResolvePath(fromGamePath));
    return contents && hostfiles::ReplaceHostFile(ResolvePath(toGamePath), *contents);
}

bool RenameFile(std::string_view fromGamePath, std::string_view toGamePath)
{
    const std::string from = ResolvePath(fromGamePath);
    const std::string to = ResolvePath(toGamePath);
    // rename replaces an existing destination. Both folders' listings are refreshed, as one loses
    // the name and the other gains it.
    if (!hostfiles::IsRegularFile(from) || to.empty() || hostfiles::RenameFails(to) ||
        ::rename(from.c_str(), to.c_str()) != 0)
        return false;
    hostfiles::ListingChanged(hostfiles::FolderOf(from));
    hostfiles::ListingChanged(hostfiles::FolderOf(to));
    return true;
}

std::optional<std::string> ReadWholeFile(std::string_view gamePath)
{
    return hostfiles::ReadHostFile(ResolvePath(gamePath));
}

std::optional<std::string> ReadFileStart(std::string_view gamePath, std::size_t count)
{
    const std::string hostPath = ResolvePath(gamePath);
    if (!hostfiles::IsRegularFile(hostPath))
        return std::nullopt;
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // start is sized to count up front and trimmed to the bytes read: count 512 on a 300-byte file
    // answers 300 bytes, and count 0 answers an empty string. A read error drops it, and nothing
    // is answered.
    std::optional<std::string> start(std::in_place, count, '\0');
    std::size_t filled = 0;
    while (filled < count) {
        const ssize_t got = ::read(fd, start->data() + filled, count - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            start.reset();
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (start)
        start->resize(filled);
    return start;
}

bool ReplaceFileContents(std::string_view gamePath, std::string_view contents)
{
    return hostfiles::ReplaceHostFile(ResolvePath(gamePath), contents);
}

void SetFileFaults(FileFaults faults) { g_faults = std::move(faults); }
void SetFailingFileNames(std::vector<std::string> names) { g_failingNames = std::move(names); }

void ClearFileFaults()
{
    g_faults = FileFaults{};
    g_failingNames.clear();
}

}  // namespace platform

/*
 * Copies, reads, writes and removes files on host paths with plain POSIX calls. Every source file
 * is opened through OpenRegularFile, so a final link, a FIFO or a device is refused before any
 * data moves. CopyRegularFile moves data in kPiece-sized pieces through ReadSome and WriteAll, and
 * asks the stop callback before each piece. Descriptor owns each descriptor and closes it when it
 * goes, unless Close already ran. RemoveCopy first gives the owner full rights on every folder,
 * then hands the tree to remove_all.
 */
#include "app/CopyFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace app {

namespace {

constexpr std::size_t kPiece = 256 * 1024;

// The regular file at path opened for reading, or a descriptor that is not
// ok (error set).
int OpenRegularFile(const fs::path& path, struct stat& info, std::error_code& error)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; O_NOFOLLOW makes it
    // fail when the last part of the path is a link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = LastError();
        return -1;
    }
    // fstat checks the descriptor itself, so the file tested is the one that was opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = std::make_error_code(std::errc::not_supported);
        ::close(fd);
        return -1;
    }
    return fd;
}

ssize_t ReadSome(int fd, char* into, std::size_t count)
{
    ssize_t got = 0;
    do
        got = ::read(fd, into, count);
    while (got < 0 && errno == EINTR);
    return got;
}

bool WriteAll(int fd, const char* data, std::size_t count)
{
    while (count > 0) {
        const ssize_t put = ::write(fd, data, count);
        if (put < 0 && errno == EINTR)
            continue;
        // A write that puts zero bytes counts as a failure, so the loop cannot spin.
        if (put <= 0)
            return false;
        data += put;
        count -= static_cast<std::size_t>(put);
    }
    return true;
}

// Folders first made the owner's to change, then emptied from the deepest.
void MakeRemovable(const fs::path& folder)
{
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    // Without write and search rights on a folder, its entries cannot be removed; a failing chmod
    // is ignored.
    if ((info.st_mode & S_IRWXU) != S_IRWXU)
        ::chmod(folder.c_str(), (info.st_mode & 07777) | S_IRWXU);
    std::error_code ignored;
    // The walk uses symlink_status, so it goes down only into real folders and never through a
    // link.
    for (fs::directory_iterator entry(folder, ignored); !ignored && entry != fs::directory_iterator();
         entry.increment(ignored))
        if (entry->symlink_status(ignored).type() == fs::file_type::directory)
            MakeRemovable(entry->path());
}

}  // namespace

Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool Descriptor::Close()
{
    const bool closed = ::close(m_fd) == 0;
    // m_fd becomes -1 even when close fails, so the destructor does not close it a second time.
    m_fd = -1;
    return closed;
}

std::error_code LastError() { return {errno, std::generic_category()}; }

std::optional<fs::path> RealPath(const fs::path& path)
{
    // realpath allocates the result itself; the unique_ptr frees it on every return.
    const std::unique_ptr<char, decltype(&::free)> real(::realpath(path.c_str(), nullptr), &::free);
    if (!real)
        return std::nullopt;
    return fs::path(real.get());
}

void CopyRegularFile(const fs::path& from, const fs::path& to, std::error_code& error, const StopAsked& stop)
{
    struct stat info {};
    const Descriptor source(OpenRegularFile(from, info, error));
    if (!source.ok())
        return;
    // O_EXCL with O_NOFOLLOW refuses anything already at to, a link included.
    Descriptor target(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             (info.st_mode & 0777) | S_IRUSR | S_IWUSR));
    if (!target.ok()) {
        error = LastError();
        return;
    }
    std::vector<char> piece(kPiece);
    for (;;) {
        // For a 1 MiB file the stop is asked five times: four full pieces, then the read that
        // returns 0.
        if (stop && stop())
            return;
        const ssize_t got = ReadSome(source.get(), piece.data(), piece.size());
        if (got < 0 || (got > 0 && !WriteAll(target.get(), piece.data(), static_cast<std::size_t>(got)))) {
            error = LastError();
            return;
        }
        if (got == 0)
            break;
    }
    // The mode asked for at the open is cut by the umask; the owner's own
    // rights are not to be.
    if (::fchmod(target.get(), (info.st_mode & 0777) | S_IRUSR | S_IWUSR) != 0 || !target.Close())
        error = LastError();
}

void WriteNewFile(const fs::path& path, std::string_view text, std::error_code& error)
{
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!file.ok() || !WriteAll(file.get(), text.data(), text.size()) || !file.Close())
        error = errno ? LastError() : std::make_error_code(std::errc::io_error);
}

std::optional<std::string> ReadSmallFile(const fs::path& path, std::size_t mostBytes)
{
    struct stat info {};
    std::error_code error;
    const Descriptor file(OpenRegularFile(path, info, error));
    if (!file.ok())
        return std::nullopt;
    // One byte more than mostBytes is asked for, so a longer file shows: with mostBytes 10, an
    // 11-byte file fills 11 and is refused.
    std::string text(mostBytes + 1, '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t got = ReadSome(file.get(), text.data() + filled, text.size() - filled);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > mostBytes)
        return std::nullopt;
    text.resize(filled);
    return text;
}

void RemoveCopy(const fs::path& folder, std::error_code& error)
{
    MakeRemovable(folder);
    fs::remove_all(folder, error);
}

bool LiesIn(const fs::path& path, const fs::path& root)
{
    const fs::path relative = path.lexically_relative(root);
    // "/a/b" against "/a/c" gives "../b", which lies outside; root itself gives ".", which counts
    // as inside.
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace app

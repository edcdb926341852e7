#pragma once
// The file work of the player's copies, on host paths. A copy's files are
// the game's or the player's, and either may be hostile: a file is copied
// only when it is a regular file, opened without following a link and
// without waiting on a FIFO; a copy that goes is removed whatever modes its
// folders were given.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace app {

// Asked between the pieces of a long piece of work: true ends it at once.
using StopAsked = std::function<bool()>;

// A file descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }
    // Closes it, answering whether what was written reached the file.
    bool Close();

private:
    int m_fd;
};

// errno as an error code.
std::error_code LastError();

// The path with every link on it followed, or nothing when some part of it
// is not there or cannot be searched.
std::optional<std::filesystem::path> RealPath(const std::filesystem::path& path);

// Copies the regular file at from to a new file at to (made, never written
// through a link), readable and writable by its owner whatever from's mode.
// A from that is no regular file is refused as "not supported"; a stop
// asked meanwhile leaves the new file to whoever removes the copy.
void CopyRegularFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error,
                     const StopAsked& stop = {});

// Writes text to a new file at path (made, never written through a link).
void WriteNewFile(const std::filesystem::path& path, std::string_view text, std::error_code& error);

// The first mostBytes bytes of the regular file at path, or nothing when it
// is no regular file (a link, a FIFO, a device), cannot be read, or holds
// more than that.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::size_t mostBytes);

// Removes a folder and all it holds. Its folders are first made writable
// and searchable by their owner (a player may have made one read-only), so
// that only what the player does not own can stay.
void RemoveCopy(const std::filesystem::path& folder, std::error_code& error);

// Whether path (canonical) is root (canonical) or lies in it.
bool LiesIn(const std::filesystem::path& path, const std::filesystem::path& root);

}  // namespace app

// The temporary files of crash-safe replacement: their names, and the
// removal of those a run that was killed left behind.
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/files/Files.h"
#include "platform/files/HostFiles.h"

namespace platform {

namespace {

constexpr std::string_view kMarker = ".tw-";
constexpr std::string_view kSuffix = ".tmp";

std::optional<long> DecimalNumber(std::string_view digits)
{
    long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value <= 0)
        return std::nullopt;
    return value;
}

// The process that wrote a file named as TemporaryNameFor names them, or
// nothing when the name is not one of those.
std::optional<pid_t> WriterOf(std::string_view fileName)
{
    if (!fileName.ends_with(kSuffix))
        return std::nullopt;
    fileName.remove_suffix(kSuffix.size());
    const std::size_t dash = fileName.rfind('-');
    const std::size_t marker = fileName.rfind(kMarker, dash);
    if (dash == std::string_view::npos || marker == std::string_view::npos || marker == 0 ||
        marker + kMarker.size() > dash || !DecimalNumber(fileName.substr(dash + 1)))
        return std::nullopt;
    const std::optional<long> pid =
        DecimalNumber(fileName.substr(marker + kMarker.size(), dash - marker - kMarker.size()));
    if (!pid || *pid != static_cast<pid_t>(*pid))
        return std::nullopt;
    return static_cast<pid_t>(*pid);
}

// Another run still writing. This run has none of its own open at start: a
// file with its process id comes from an earlier run that had the same id.
bool IsAnotherRunningProcess(pid_t pid) { return pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

namespace hostfiles {

std::string TemporaryNameFor(const std::string& hostPath)
{
    static unsigned counter = 0;
    std::ostringstream name;
    name << hostPath << kMarker << ::getpid() << '-' << ++counter << kSuffix;
    return name.str();
}

}  // namespace hostfiles

int RemoveStaleTemporaryFiles(std::string_view gameFolder)
{
    namespace fs = std::filesystem;
    // Once a run: after the launcher's clean, the game's start would walk
    // the whole folder again on the way to its first frame, and a run's own
    // replacements leave nothing behind.
    static std::set<std::string> cleaned;
    const std::string folder = ResolvePath(gameFolder);
    if (!cleaned.insert(folder).second)
        return 0;
    std::error_code error;
    // Links are neither followed nor removed: what they lead to is not the game's.
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    int removed = 0;
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        std::error_code ignored;
        if (!walk->is_regular_file(ignored) || walk->is_symlink(ignored))
            continue;
        const std::optional<pid_t> writer = WriterOf(walk->path().filename().string());
        if (!writer || IsAnotherRunningProcess(*writer))
            continue;
        const std::string hostPath = walk->path().string();
        if (::unlink(hostPath.c_str()) == 0) {
            hostfiles::ListingChanged(hostfiles::FolderOf(hostPath));
            ++removed;
        }
    }
    return removed;
}

}  // namespace platform

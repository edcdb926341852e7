// Keeping game paths inside the game folder. Data files name other files by
// paths the game folder's author wrote, and a crafted folder could name
// "..\..\etc\passwd" or hold a symbolic link to anywhere: once the game
// folder is set, a path is measured by where it really leads (its canonical
// host path), not by its text.
#include <stdlib.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/files/Files.h"
#include "platform/files/HostFiles.h"
#include "platform/Trace.h"

namespace platform {

namespace {

struct Confinement {
    std::string folder;  // as given
    std::string root;    // canonical; empty while nothing is confined
    std::unordered_set<std::string> reported;
};

Confinement& Confined()
{
    static Confinement confinement;
    return confinement;
}

// Canonical folders by host folder: a game reads hundreds of files from a
// few dozen folders, and each full resolution costs a system call for every
// component. Bounded, since crafted data can spell one folder endlessly.
std::unordered_map<std::string, std::string>& CanonicalFolders()
{
    static std::unordered_map<std::string, std::string> folders;
    return folders;
}
constexpr std::size_t kMostCachedFolders = 4096;

std::optional<std::string> RealPath(const std::string& hostPath)
{
    const std::unique_ptr<char, decltype(&::free)> real(::realpath(hostPath.c_str(), nullptr), &::free);
    if (!real)
        return std::nullopt;
    return std::string(real.get());
}

std::string LastComponent(const std::string& hostPath)
{
    const std::size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

std::optional<std::string> CanonicalFolder(const std::string& hostFolder)
{
    auto& folders = CanonicalFolders();
    if (const auto found = folders.find(hostFolder); found != folders.end())
        return found->second;
    std::optional<std::string> real = RealPath(hostFolder);
    if (real) {
        if (folders.size() >= kMostCachedFolders)
            folders.clear();
        folders.emplace(hostFolder, *real);
    }
    return real;
}

bool Lies(const std::string& canonical, const std::string& folder)
{
    if (folder == "/")
        return true;
    return canonical.starts_with(folder) && (canonical.size() == folder.size() || canonical[folder.size()] == '/');
}

}  // namespace

namespace hostfiles {

std::optional<std::string> CanonicalHostPath(const std::string& hostPath)
{
    if (hostPath.empty())
        return std::nullopt;
    // A name that is no link, or not there yet (a file about to be made),
    // is where its folder is. A link is followed; a dangling one gives
    // nothing, since a write would follow it to wherever it points.
    struct stat info {};
    const bool present = ::lstat(hostPath.c_str(), &info) == 0;
    const std::string name = LastComponent(hostPath);
    if ((present && S_ISLNK(info.st_mode)) || name.empty() || name == "." || name == "..")
        return present ? RealPath(hostPath) : std::nullopt;
    const auto folder = CanonicalFolder(FolderOf(hostPath));
    if (!folder)
        return std::nullopt;
    return *folder == "/" ? "/" + name : *folder + "/" + name;
}

void ForgetCanonicalFolders() { CanonicalFolders().clear(); }

const std::string& ConfinedFolder() { return Confined().folder; }

bool MayUse(std::string_view gamePath, const std::string& hostPath)
{
    Confinement& confinement = Confined();
    if (confinement.root.empty())
        return true;
    const std::optional<std::string> canonical = CanonicalHostPath(hostPath);
    // A path whose folder is missing leads nowhere: it can be neither read
    // nor made, so it is as harmless as any missing file.
    if (!canonical) {
        struct stat info {};
        if (::lstat(hostPath.c_str(), &info) != 0)
            return true;
    } else if (Lies(*canonical, confinement.root)) {
        return true;
    }
    if (confinement.reported.insert(std::string(gamePath)).second)
        Report(gamePath,
               "leads outside the game folder (through \"..\" or a symbolic link); "
               "it is not used and counts as missing");
    return false;
}

}  // namespace hostfiles

std::optional<std::string> CanonicalPath(std::string_view gamePath)
{
    return hostfiles::CanonicalHostPath(ResolvePath(gamePath));
}

void ConfineFilesTo(std::string_view gameFolder)
{
    Confinement& confinement = Confined();
    confinement = Confinement{};
    hostfiles::ForgetCanonicalFolders();
    if (gameFolder.empty())
        return;
    confinement.folder = std::string(gameFolder);
    const std::string hostFolder = ResolvePath(gameFolder);
    confinement.root = RealPath(hostFolder).value_or(hostFolder);
}

}  // namespace platform

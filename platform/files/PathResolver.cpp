// Windows game paths to host paths: "\" becomes "/", doubled separators
// collapse, and each component is matched to an existing name in any letter
// case. Folder listings are cached; a miss re-reads a folder only when its
// modification time moved, so names made outside this layer still show up.
// A path that leads out of the confining game folder resolves to nothing.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CaseFolding.h"
#include "platform/files/Files.h"
#include "platform/files/HostFiles.h"

namespace platform {

namespace {

struct Listing {
    struct timespec modified {};
    // Folded name to the names on disk, sorted, so that a folder holding
    // two spellings resolves the same way every time.
    std::map<std::string, std::vector<std::string>> names;
};

std::unordered_map<std::string, Listing>& Listings()
{
    static std::unordered_map<std::string, Listing> listings;
    return listings;
}

std::optional<struct timespec> ModifiedTime(const std::string& folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return info.st_mtim;
}

bool SameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

const Listing* ReadListing(const std::string& folder)
{
    const auto modified = ModifiedTime(folder);
    if (!modified)
        return nullptr;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return nullptr;
    Listing listing;
    listing.modified = *modified;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            listing.names[Fold(name)].push_back(name);
    }
    ::closedir(dir);
    for (auto& [folded, names] : listing.names)
        std::sort(names.begin(), names.end());
    return &(Listings()[folder] = std::move(listing));
}

std::optional<std::string> FindInListing(const Listing& listing, const std::string& name)
{
    const auto it = listing.names.find(Fold(name));
    if (it == listing.names.end())
        return std::nullopt;
    const auto& names = it->second;
    if (std::find(names.begin(), names.end(), name) != names.end())
        return name;
    return names.front();
}

std::optional<std::string> FindName(const std::string& folder, const std::string& name)
{
    auto& listings = Listings();
    const auto cached = listings.find(folder);
    if (cached != listings.end()) {
        if (auto found = FindInListing(cached->second, name))
            return found;
        const auto modified = ModifiedTime(folder);
        if (modified && SameTime(*modified, cached->second.modified))
            return std::nullopt;
    }
    const Listing* listing = ReadListing(folder);
    if (!listing)
        return std::nullopt;
    return FindInListing(*listing, name);
}

std::string JoinHost(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// How much of a game path is the game folder, as the player named it.
std::size_t GameFolderLength(std::string_view gamePath)
{
    const std::string& folder = hostfiles::ConfinedFolder();
    if (folder.empty() || !gamePath.starts_with(folder))
        return 0;
    const bool whole = gamePath.size() == folder.size() || gamePath[folder.size()] == '\\' ||
                       gamePath[folder.size()] == '/' || folder.back() == '/';
    return whole ? folder.size() : 0;
}

// The host path for a game path, found by case alone: confinement is
// ResolvePath's business. The game folder at its start is a host path as it
// stands, a backslash in it part of a name; only the data's own part after
// it separates its folders by "\".
std::string MatchHostSpelling(std::string_view gamePath)
{
    const std::size_t folderLength = GameFolderLength(gamePath);
    std::string path(gamePath.substr(folderLength));
    std::replace(path.begin(), path.end(), '\\', '/');
    const bool fromTheRoot = folderLength == 0 && !path.empty() && path.front() == '/';
    std::string resolved = fromTheRoot ? std::string("/") : std::string(gamePath.substr(0, folderLength));
    bool matching = true;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        start = end + 1;
        if (component.empty())
            continue;
        std::string name = component;
        if (matching && component != "." && component != "..") {
            const auto found = FindName(resolved.empty() ? "." : resolved, component);
            if (found)
                name = *found;
            else
                matching = false;  // below a missing name nothing can match
        }
        resolved = JoinHost(resolved, name);
    }
    return resolved;
}

}  // namespace

std::string ResolvePath(std::string_view gamePath)
{
    std::string resolved = MatchHostSpelling(gamePath);
    return hostfiles::MayUse(gamePath, resolved) ? resolved : std::string();
}

std::string ShownPath(std::string_view gamePath) { return MatchHostSpelling(gamePath); }

void ForgetCachedListings()
{
    Listings().clear();
    hostfiles::ForgetCanonicalFolders();
}

namespace hostfiles {

std::string FolderOf(const std::string& hostPath)
{
    const std::size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return hostPath.substr(0, slash);
}

void ListingChanged(const std::string& hostFolder) { Listings().erase(hostFolder); }

}  // namespace hostfiles

}  // namespace platform

#include "frontend/GameFolder.h"

#include <filesystem>
#include <system_error>

#include "platform/CaseFolding.h"

namespace fs = std::filesystem;

namespace frontend {

namespace {

constexpr const char* kWhatAGameFolderHolds =
    "A game folder holds the folder Info with the game's lists (screens.txt, globalgameobjects.txt, "
    "globalsoundstates.txt, globalscriptstates.txt) and the files they name.";

enum class Info { Found, Missing, Unreadable };

bool IsDenied(const std::error_code& problem) { return problem == std::errc::permission_denied; }

// The folder Info, named in any letter case as the game reads names. The
// folder is taken as it stands, by host path: a backslash in its name is
// part of the name.
Info FindInfo(const fs::path& folder)
{
    std::error_code problem;
    // By its own name even in a folder that may be searched but not listed.
    if (fs::is_directory(folder / "Info", problem))
        return Info::Found;
    bool denied = IsDenied(problem);
    fs::directory_iterator entry(folder, problem);
    for (; !problem && entry != fs::directory_iterator(); entry.increment(problem)) {
        // Looked at anew, not as the listing says: a folder that may be
        // listed but not searched holds nothing the game can open.
        std::error_code kind;
        if (platform::EqualsNoCase(entry->path().filename().string(), "Info") && fs::is_directory(entry->path(), kind))
            return Info::Found;
        denied = denied || IsDenied(kind);
    }
    return denied || IsDenied(problem) ? Info::Unreadable : Info::Missing;
}

}  // namespace

std::optional<std::string> WhyNotAGameFolder(const std::string& programFolder)
{
    const std::string unreadable =
        "The folder \"" + programFolder + "\" cannot be read: you do not have permission to read it.";
    std::error_code problem;
    const bool folder = fs::is_directory(programFolder, problem);
    if (IsDenied(problem))
        return unreadable;
    if (!folder)
        return "There is no folder \"" + programFolder + "\". " + kWhatAGameFolderHolds;
    switch (FindInfo(programFolder)) {
    case Info::Found:
        return std::nullopt;
    case Info::Unreadable:
        return unreadable;
    case Info::Missing:
        break;
    }
    return "The folder \"" + programFolder + "\" is no game folder: it holds no folder Info. " + kWhatAGameFolderHolds;
}

}  // namespace frontend

#include "frontend/GameFolder.h"

#include <filesystem>

#include "platform/files/Files.h"

namespace frontend {

namespace {

constexpr const char* kWhatAGameFolderHolds =
    "A game folder holds the folder Info with the game's lists (screens.txt, globalgameobjects.txt, "
    "globalsoundstates.txt, globalscriptstates.txt) and the files they name.";

}  // namespace

std::optional<std::string> WhyNotAGameFolder(const std::string& programFolder)
{
    std::error_code problem;
    if (!std::filesystem::is_directory(programFolder, problem))
        return "There is no folder \"" + programFolder + "\". " + kWhatAGameFolderHolds;
    // Names are matched without regard to case, as the game reads them.
    if (!platform::DirectoryExists(programFolder + "\\Info"))
        return "The folder \"" + programFolder + "\" is no game folder: it holds no folder Info. " +
               kWhatAGameFolderHolds;
    return std::nullopt;
}

}  // namespace frontend

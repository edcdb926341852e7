/*
 * Finds the running program's folder by reading the /proc/self/exe link and taking that path's
 * parent.
 */
#include "platform/files/ProgramLocation.h"

#include <system_error>

namespace platform {

std::optional<std::filesystem::path> ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Any failure to read the link gives nothing, never a guessed folder.
    if (error)
        return std::nullopt;
    return program.parent_path();
}

}  // namespace platform

#pragma once
// Where the running program's own file lies. An installed program finds its
// parts from there (the decoder module, its default game), so that a prefix
// moved or installed anywhere still holds together.

#include <filesystem>
#include <optional>

namespace platform {

// The folder of the program's file, its links followed; nothing when the
// system does not say.
std::optional<std::filesystem::path> ProgramFolder();

}  // namespace platform

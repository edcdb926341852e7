#pragma once
// The program's version, as the build's project states it: what --version
// says and what a copy of a game made for the player is stamped with.

#include <string_view>

namespace platform {

std::string_view ProgramVersion();

}  // namespace platform

#pragma once
// The name of the player's copy of a game they cannot write: the game's
// whole path, so that two games never share a copy, whatever their folders
// are called. "/opt/alt/othergame" is copied to "opt-alt-othergame": each
// "/" between folders becomes "-", and every "%", "-", "." and "\" of the
// folders' own names, and every control byte, is written "%" and two
// hexadecimal digits, so that no two paths give one name and no name is
// hidden or taken for what is kept beside a copy (".NAME.lock",
// "NAME.partial-PID"). A name that would be longer than kLongestCopyName
// keeps its start and ends in "." and a digest of the whole path.

#include <cstddef>
#include <string>

namespace app {

inline constexpr std::size_t kLongestCopyName = 200;

// path: absolute, as the file system takes it.
std::string CopyNameOf(const std::string& path);

}  // namespace app

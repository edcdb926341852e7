#pragma once
// Comparisons without regard to letter case, the one folding every layer
// uses: game paths, the data's words, the trace's folder prefix, the tools'
// recipe paths. The game's data is plain ASCII, so only A to Z fold; other
// bytes compare as they are, whatever the locale.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

char FoldChar(char c);
std::string Fold(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// 0-based position of the first occurrence at or after from, or npos. An
// empty sought is found at from.
std::size_t FindNoCase(std::string_view text, std::string_view sought, std::size_t from = 0);
// Whether text holds sought anywhere (an empty sought always).
bool ContainsNoCase(std::string_view text, std::string_view sought);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace platform

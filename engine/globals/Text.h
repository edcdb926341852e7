#pragma once
// Comparisons without regard to case. The game's data is plain ASCII, so
// folding comes down to letter case; other bytes compare as they are.

#include <string>
#include <string_view>

namespace Text {

char FoldChar(char c);
std::string Fold(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Whether text holds sought anywhere (the data's keyword tests).
bool ContainsNoCase(std::string_view text, std::string_view sought);
// 0-based position of the first occurrence at or after from, or npos.
std::size_t FindNoCase(std::string_view text, std::string_view sought, std::size_t from = 0);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// Whether a word of the data is "nothing", its word for none.
bool IsNothing(std::string_view word);

}  // namespace Text

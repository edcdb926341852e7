#pragma once
// Comparisons without regard to letter case, the one folding every layer
// uses: game paths, the data's words, the trace's folder prefix, the tools'
// recipe paths. The game's data is plain ASCII, so only A to Z fold; other
// bytes compare as they are, whatever the locale.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Inline: every script line, message and table look-up of the game
// compares words so.
inline char FoldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
std::string Fold(std::string_view text);
inline bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldChar(a[i]) != FoldChar(b[i]))
            return false;
    return true;
}
// 0-based position of the first occurrence at or after from, or npos. An
// empty sought is found at from.
std::size_t FindNoCase(std::string_view text, std::string_view sought, std::size_t from = 0);
// Whether text holds sought anywhere (an empty sought always).
bool ContainsNoCase(std::string_view text, std::string_view sought);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace platform

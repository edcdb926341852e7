#include "platform/CaseFolding.h"

namespace platform {

char FoldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Fold(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = FoldChar(c);
    return folded;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldChar(a[i]) != FoldChar(b[i]))
            return false;
    return true;
}

std::size_t FindNoCase(std::string_view text, std::string_view sought, std::size_t from)
{
    if (sought.size() > text.size())
        return std::string_view::npos;
    for (std::size_t start = from; start + sought.size() <= text.size(); ++start)
        if (EqualsNoCase(text.substr(start, sought.size()), sought))
            return start;
    return std::string_view::npos;
}

bool ContainsNoCase(std::string_view text, std::string_view sought)
{
    return FindNoCase(text, sought) != std::string_view::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace platform

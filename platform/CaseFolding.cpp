#include "platform/CaseFolding.h"

namespace platform {

std::string Fold(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = FoldChar(c);
    return folded;
}

std::size_t FindNoCase(std::string_view text, std::string_view sought, std::size_t from)
{
    if (sought.size() > text.size())
        return std::string_view::npos;
    if (sought.empty())
        return from <= text.size() ? from : std::string_view::npos;
    // Only where the first letter matches is the rest compared.
    const char head = FoldChar(sought.front());
    const std::string_view rest = sought.substr(1);
    for (std::size_t start = from; start + sought.size() <= text.size(); ++start)
        if (FoldChar(text[start]) == head && EqualsNoCase(text.substr(start + 1, rest.size()), rest))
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

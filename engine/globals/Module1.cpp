/*
 * Text helpers that ignore case. They find the last occurrence of a text as a 1-based position,
 * take the text before or after the first occurrence, and remove or replace that occurrence. An
 * empty or missing sought text leaves the text as it was.
 */
#include "engine/globals/Module1.h"

#include "engine/globals/Text.h"

namespace Module1 {

// Answers the 1-based start of the last match, or 0 when there is none. For example,
// FindLast("abAB", "ab") tries start 2 first, matches "AB" and answers 3.
int FindLast(std::string_view text, std::string_view sought)
{
    if (sought.empty() || sought.size() > text.size())
        return 0;
    // Occurrences may overlap, so every start is tried from the end.
    for (std::size_t start = text.size() - sought.size() + 1; start-- > 0;)
        if (Text::EqualsNoCase(text.substr(start, sought.size()), sought))
            return static_cast<int>(start) + 1;
    return 0;
}

bool IsEmptyText(std::string_view text) { return text.empty(); }

std::string TextBefore(std::string_view text, std::string_view sought)
{
    if (sought.empty())
        return std::string(text);
    std::size_t at = Text::FindNoCase(text, sought);
    if (at == std::string_view::npos)
        return std::string(text);
    return std::string(text.substr(0, at));
}

std::string TextAfter(std::string_view text, std::string_view sought)
{
    if (sought.empty())
        return std::string(text);
    std::size_t at = Text::FindNoCase(text, sought);
    if (at == std::string_view::npos)
        return std::string(text);
    return std::string(text.substr(at + sought.size()));
}

std::string RemoveFirst(std::string_view text, std::string_view sought)
{
    if (sought.empty() || !Text::ContainsNoCase(text, sought))
        return std::string(text);
    // Both halves come from the same first occurrence, so RemoveFirst("aXbXc", "x") joins "a" and
    // "bXc" into "abXc".
    return TextBefore(text, sought) + TextAfter(text, sought);
}

std::string ReplaceFirst(std::string_view text, std::string_view sought, std::string_view replacement)
{
    // A replacement equal to the sought text apart from case changes nothing, so
    // ReplaceFirst("Foo", "foo", "FOO") keeps "Foo".
    if (sought.empty() || Text::EqualsNoCase(sought, replacement) || !Text::ContainsNoCase(text, sought))
        return std::string(text);
    return TextBefore(text, sought) + std::string(replacement) + TextAfter(text, sought);
}

}  // namespace Module1

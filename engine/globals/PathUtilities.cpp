/*
 * Splits and joins delimited words and rewrites data-file paths. GetRelativeDirectory,
 * ExpandDirectoryMacros and UseWmaExtension first call SplitAtAppPath, which matches the global
 * g_strAppPath without regard to case. They then work only on the rest, and the latter two put the
 * prefix back as written. GetBaseItemName strips tool and cursor words from item names.
 */
#include "engine/globals/PathUtilities.h"

#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Module1.h"
#include "engine/globals/Text.h"

namespace GlobalVariables {

std::vector<std::string> SplitWords(std::string_view text, std::string_view delimiter)
{
    std::vector<std::string> words;
    // An empty delimiter cannot split, so the whole text is one word, or none when the text is
    // empty.
    if (delimiter.empty()) {
        if (!text.empty())
            words.emplace_back(text);
        return words;
    }
    std::size_t start = 0;
    // Empty pieces are skipped: "a,,b" split on "," gives {"a","b"}, and ",a," gives {"a"}.
    while (start <= text.size()) {
        std::size_t at = text.find(delimiter, start);
        std::size_t end = at == std::string_view::npos ? text.size() : at;
        if (end > start)
            words.emplace_back(text.substr(start, end - start));
        if (at == std::string_view::npos)
            break;
        start = at + delimiter.size();
    }
    return words;
}

std::string JoinWords(const std::vector<std::string>& words, std::size_t first, std::string_view delimiter)
{
    std::string joined;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (!joined.empty())
            joined += delimiter;
        joined += words[i];
    }
    return joined;
}

AppPathSplit SplitAtAppPath(std::string_view path)
{
    if (!g_strAppPath.empty() && Text::StartsWithNoCase(path, g_strAppPath))
        return {path.substr(0, g_strAppPath.size()), path.substr(g_strAppPath.size())};
    // An empty view at the path's start, so callers can still prepend appPath.
    return {path.substr(0, 0), path};
}

std::string GetRelativeDirectory(std::string_view path)
{
    std::string_view rest = SplitAtAppPath(path).rest;
    // FindLast is 1-based, so taking lastBackslash characters keeps the last backslash:
    // "\Info\a.txt" gives 6 and "\Info\". No backslash gives 0, so the result is empty.
    int lastBackslash = Module1::FindLast(rest, "\\");
    return std::string(rest.substr(0, static_cast<std::size_t>(lastBackslash)));
}

namespace {

std::string PreviousDirectory(std::string_view currentDirectory)
{
    if (currentDirectory.empty())
        return {};
    // Drops the trailing backslash so that the search finds the one before it: "\Info\rooms\"
    // gives "\Info\".
    std::string_view withoutLast = currentDirectory.substr(0, currentDirectory.size() - 1);
    int lastBackslash = Module1::FindLast(withoutLast, "\\");
    return std::string(withoutLast.substr(0, static_cast<std::size_t>(lastBackslash)));
}

}  // namespace

std::string ExpandDirectoryMacros(std::string_view currentDirectory, std::string_view path)
{
    // A named split rather than a structured binding: clang 14 cannot capture bindings in a lambda.
    const AppPathSplit split = SplitAtAppPath(path);
    const std::string_view rest = split.rest;
    auto expand = [&](std::string_view macro, std::string_view directory) {
        return std::string(split.appPath) + std::string(directory) + Module1::RemoveFirst(rest, macro);
    };
    // Only the first macro found, in this order, is expanded. The directory goes right after the
    // prefix, followed by the rest with that macro's first occurrence removed:
    // "<CurrentDirectory>\a.bmp" with "\Info\rooms\" gives "\Info\rooms\a.bmp".
    if (Text::ContainsNoCase(rest, "<CurrentDirectory>\\"))
        return expand("<CurrentDirectory>\\", currentDirectory);
    if (Text::ContainsNoCase(rest, "<PreviousDirectory>\\"))
        return expand("<PreviousDirectory>\\", PreviousDirectory(currentDirectory));
    if (Text::ContainsNoCase(rest, "<GlobalDirectory>\\"))
        return expand("<GlobalDirectory>\\", "\\Info\\GlobalReferences\\");
    return std::string(path);
}

std::string GetBaseItemName(std::string_view name)
{
    // Removes the first "tool" and then the first "cursor", in any case.
    return Module1::RemoveFirst(Module1::RemoveFirst(name, "tool"), "cursor");
}

std::string UseWmaExtension(std::string_view path)
{
    auto [appPath, rest] = SplitAtAppPath(path);
    // Only the first ".wav" in the rest, in any case, becomes ".wma".
    return std::string(appPath) + Module1::ReplaceFirst(rest, ".wav", ".wma");
}

}  // namespace GlobalVariables

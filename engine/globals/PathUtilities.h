#pragma once
// Word splitting and the path helpers of module GlobalVariables. Data-file
// paths are Windows paths relative to the program folder g_strAppPath; the
// helpers act only on the part after g_strAppPath, so the name of the folder
// the game is installed in never changes what they do.

#include <string>
#include <string_view>
#include <vector>

namespace GlobalVariables {

// The non-empty parts of text between delimiters, in order.
std::vector<std::string> SplitWords(std::string_view text, std::string_view delimiter);
// The words from index first on, joined again by delimiter (the rest of a
// message after its leading words); empty when there are none.
std::string JoinWords(const std::vector<std::string>& words, std::size_t first, std::string_view delimiter);

std::string GetRelativeDirectory(std::string_view path);
std::string ExpandDirectoryMacros(std::string_view currentDirectory, std::string_view path);
std::string GetBaseItemName(std::string_view name);
std::string UseWmaExtension(std::string_view path);

// Splits a path into g_strAppPath (when it begins with it, in any case) and
// the rest.
struct AppPathSplit {
    std::string_view appPath;
    std::string_view rest;
};
AppPathSplit SplitAtAppPath(std::string_view path);

}  // namespace GlobalVariables

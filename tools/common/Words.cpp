/*
 * Splits a line into words at runs of spaces and tabs. Each word is a view into the line's own
 * text, so that text must outlive the result.
 */
#include "tools/common/Words.h"

#include <algorithm>

namespace tools {

std::vector<std::string_view> SplitAtBlanks(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos)
            return words;
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

}  // namespace tools

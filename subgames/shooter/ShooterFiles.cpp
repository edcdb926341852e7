#include "subgames/shooter/ShooterFiles.h"

#include <algorithm>

#include "engine/globals/Numbers.h"

namespace shooter {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::vector<std::string_view> Tokens(std::string_view text)
{
    std::vector<std::string_view> tokens;
    std::size_t start = text.find_first_not_of(kWhiteSpace);
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(kWhiteSpace, start), text.size());
        tokens.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(kWhiteSpace, end);
    }
    return tokens;
}

bool IsBlank(std::string_view line)
{
    return line.find_first_not_of(kWhiteSpace) == std::string_view::npos;
}

}  // namespace

std::vector<Formation> ReadFormations(std::string_view text)
{
    const std::vector<std::string_view> tokens = Tokens(text);
    std::vector<Formation> formations;
    Formation current;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == "*") {
            formations.push_back(std::move(current));
            current.clear();
            continue;
        }
        if (i + 1 == tokens.size())
            break;
        CoordObject point;
        point.X = Numbers::LeadingNumber(tokens[i]);
        point.Y = Numbers::LeadingNumber(tokens[++i]);
        current.push_back(point);
    }
    return formations;
}

std::vector<std::string> ReadCellList(platform::TextStream& stream)
{
    std::vector<std::string> lines;
    while (!stream.AtEndOfStream()) {
        std::string line = stream.ReadLine();
        if (!IsBlank(line))
            lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace shooter

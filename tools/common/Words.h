#pragma once
// The words of a line of a tool's recipe file: what lies between spaces and
// tabs, none empty.

#include <string_view>
#include <vector>

namespace tools {

std::vector<std::string_view> SplitAtBlanks(std::string_view line);

}  // namespace tools

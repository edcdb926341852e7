#pragma once
// The file of --random: the numbers the game's random source gives, in
// order, one decimal number 0 <= r < 1 a line ("0.25", ".5", "0"). Blank
// lines and lines starting with "#" are skipped, as in scripts.

#include <optional>
#include <string_view>
#include <vector>

#include "tools/replay/ReplayScript.h"

namespace replay {

struct RandomNumbers {
    std::vector<float> numbers;
    std::optional<ScriptError> error;  // the first bad line; no numbers then
};

// A file without a number is an error on its line 0.
RandomNumbers ParseRandomNumbers(std::string_view text);

}  // namespace replay

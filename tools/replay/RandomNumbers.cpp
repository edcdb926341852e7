#include "tools/replay/RandomNumbers.h"

#include <charconv>
#include <string>

namespace replay {

namespace {

// Digits with at most one decimal point: no sign, no exponent.
bool IsPlainDecimal(std::string_view text)
{
    bool point = false;
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// The number of the line, or the reason it is none.
std::optional<float> ReadNumber(std::string_view line, std::string& problem)
{
    // Starts at 2 so a line that is not a plain decimal, such as "-0.5" or "1e-3", lands in the >=
    // 1 refusal below with one message. The same happens when from_chars leaves the value
    // unchanged on a parse or range failure.
    double value = 2;
    if (IsPlainDecimal(line))
        std::from_chars(line.data(), line.data() + line.size(), value, std::chars_format::fixed);
    if (value >= 1) {
        problem = "not a number 0 <= r < 1: '" + std::string(line) + "'";
        return std::nullopt;
    }
    const auto single = static_cast<float>(value);
    // A double just under 1, such as 0.99999999, rounds to 1.0f, so r < 1 is checked again after
    // narrowing.
    if (single >= 1.0f) {
        problem = "rounds to 1 in single precision: '" + std::string(line) + "'";
        return std::nullopt;
    }
    return single;
}

}  // namespace

RandomNumbers ParseRandomNumbers(std::string_view text)
{
    RandomNumbers result;
    ForEachScriptLine(text, [&result](int lineNumber, std::string_view line) {
        std::string problem;
        if (const std::optional<float> number = ReadNumber(line, problem)) {
            result.numbers.push_back(*number);
            return true;
        }
        result.error = ScriptError{lineNumber, problem};
        // Clears the numbers so an error never comes with a partial list; the false ends the walk
        // at this line.
        result.numbers.clear();
        return false;
    });
    // Reached without an error only when every line was blank or a comment.
    if (!result.error && result.numbers.empty())
        result.error = ScriptError{0, "holds no number"};
    return result;
}

}  // namespace replay

#pragma once
// The tools' command lines, read one way: options first ("--name", or
// "--name VALUE"), then the other words. A tool lists its options in a
// table; each option takes its value (or nothing, for a switch) and may
// refuse it with a reason.
//
// Rules every tool gets:
// - The first word that does not start with "--" ends the options; it and
//   every word after it are the tool's other words, as they stand.
// - An option not in the table: "unknown argument 'NAME'".
// - An option that takes a value, last on the line or followed by an empty
//   word: "NAME needs a value".
// - A tool that takes no other words refuses the first: "unknown argument
//   'WORD'".

#include <charconv>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

enum class Takes { Nothing, Value };

struct Option {
    std::string_view name;  // with its dashes: "--game"
    Takes takes = Takes::Value;
    // Gets the value (empty for a switch); answers the reason when it is
    // refused, or nothing.
    std::function<std::optional<std::string>(const std::string& value)> take;
};

struct Parsed {
    std::vector<std::string> rest;  // the words after the options
    std::string error;              // empty when every option was taken
    bool ok() const { return error.empty(); }
};

enum class OtherWords { Refused, Kept };

Parsed Parse(const std::vector<std::string>& words, std::span<const Option> options, OtherWords others);

// The words of main's argv after the program's name.
std::vector<std::string> WordsOf(int argc, char** argv);

// A whole number in decimal, the whole word, from least to most.
template <class Integer>
std::optional<Integer> WholeNumber(std::string_view text, Integer least, Integer most)
{
    Integer value{};
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

// Options that store their value as it is, or set a flag.
Option StoreText(std::string_view name, std::string& target);
Option SetFlag(std::string_view name, bool& target);

}  // namespace tools

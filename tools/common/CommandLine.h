#pragma once
// The tools' command lines, read one way: through the platform's reader
// (platform/commandline/CommandLine.h, whose rules every tool gets), the
// options given to a table. A tool lists its options in the table; each
// option takes its value (or nothing, for a switch) and may refuse it with a
// reason. A tool that takes no other words refuses the first: "unknown
// argument 'WORD'". Parse is for the build tools, which tell their own usage:
// it offers no --help or --version; an installed tool reads its line with
// FormOf and platform::ReadProgramCommandLine.

#include <charconv>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/commandline/CommandLine.h"

namespace tools {

enum class Takes { Nothing, Value };

struct Option {
    std::string_view name;  // with its dashes: "--game"
    Takes takes = Takes::Value;
    // Gets the value (empty for a switch); answers the reason when it is
    // refused, or nothing.
    std::function<std::optional<std::string>(const std::string& value)> take;
    std::string_view valueName = {};  // as --help shows the value (default "VALUE")
    std::string_view help = {};       // one line for --help
    platform::OptionFor meantFor = platform::OptionFor::Everyone;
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

// A tool's command line as its --help shows it.
struct Program {
    std::string_view name;
    std::string_view summary;
    OtherWords others = OtherWords::Refused;
    std::string_view otherWords = {};  // as the usage line shows them
    std::string_view otherWordsHelp = {};
};

platform::CommandLineForm FormOf(const Program& program, std::span<const Option> options);

// Gives each option read to its table entry, in the order given; answers the
// first refusal.
std::optional<std::string> Take(const platform::CommandLineWords& read, std::span<const Option> options);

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
Option StoreText(std::string_view name, std::string& target, std::string_view valueName = {},
                 std::string_view help = {});
Option SetFlag(std::string_view name, bool& target, std::string_view help = {});

}  // namespace tools

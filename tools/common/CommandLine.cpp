/*
 * Turns a tool's option table into the platform's command-line form, lets the platform reader
 * split the words, and gives each option read to its table entry's take function. Parse, for the
 * build tools, turns help off and answers the reader's error or the first refusal, keeping the
 * other words only when both pass. StoreText and SetFlag make entries whose take writes into a
 * caller's variable held by reference, so that variable must outlive every parse that uses the
 * table.
 */
#include "tools/common/CommandLine.h"

#include <algorithm>

namespace tools {

namespace {

// Linear search by exact name; answers nullptr when no entry matches.
const Option* Find(std::span<const Option> options, std::string_view name)
{
    const auto it = std::find_if(options.begin(), options.end(), [name](const Option& o) { return o.name == name; });
    return it == options.end() ? nullptr : &*it;
}

}  // namespace

platform::CommandLineForm FormOf(const Program& program, std::span<const Option> options)
{
    platform::CommandLineForm form;
    form.program = program.name;
    form.summary = program.summary;
    for (const Option& option : options) {
        // An option taking a value shows its valueName, or "VALUE" when it has none; a switch
        // shows no value.
        std::string valueName(option.valueName.empty() ? "VALUE" : option.valueName);
        form.options.push_back({std::string(option.name), option.takes == Takes::Value ? valueName : "",
                                std::string(option.help), option.meantFor});
    }
    form.otherWords = program.otherWords;
    form.otherWordsHelp = program.otherWordsHelp;
    // Kept lets any number of other words through; Refused allows none, so the reader refuses the
    // first.
    form.mostOtherWords = program.others == OtherWords::Kept ? platform::kAnyNumberOfWords : 0;
    return form;
}

std::optional<std::string> Take(const platform::CommandLineWords& read, std::span<const Option> options)
{
    // Each name read comes from the form built from the same table, so options must be the table
    // that was given to FormOf.
    for (const auto& [name, value] : read.options)
        if (auto refusal = Find(options, name)->take(value))
            return refusal;
    return std::nullopt;
}

Parsed Parse(const std::vector<std::string>& words, std::span<const Option> options, OtherWords others)
{
    // No name or summary is given, since Parse shows no help.
    platform::CommandLineForm form = FormOf({{}, {}, others}, options);
    form.help = platform::HelpOptions::None;
    const platform::CommandLineWords read = platform::ReadCommandLineWords(words, form);
    Parsed parsed;
    if (!read.ok())
        parsed.error = read.error;
    else if (auto refusal = Take(read, options))
        parsed.error = std::move(*refusal);
    else
        parsed.rest = read.rest;
    return parsed;
}

std::vector<std::string> WordsOf(int argc, char** argv)
{
    // An argc of 0 or 1 gives no words.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

Option StoreText(std::string_view name, std::string& target, std::string_view valueName, std::string_view help)
{
    return {name, Takes::Value,
            [&target](const std::string& value) -> std::optional<std::string> {
                target = value;
                return std::nullopt;
            },
            valueName, help};
}

Option SetFlag(std::string_view name, bool& target, std::string_view help)
{
    return {name,
            Takes::Nothing,
            [&target](const std::string&) -> std::optional<std::string> {
                target = true;
                return std::nullopt;
            },
            {},
            help};
}

}  // namespace tools

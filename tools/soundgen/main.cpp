// tumblewick-soundgen: writes synthesised sounds as .wma files.
//
//   tumblewick-soundgen [--rate N] [--bitrate N] [--stereo] OUT.wma PART...
//   PART: tone:HZ:SECONDS[:AMPLITUDE] | chirp:FROM:TO:SECONDS[:AMPLITUDE] | silence:SECONDS
//
// The parts follow one another; the amplitude defaults to 0.5.
//
//   tumblewick-soundgen [--rate N] [--bitrate N] --recipes RECIPES.txt GAME_FOLDER
//
// writes every sound of a recipe file (RecipeFile.h) into a game folder.

#include <cstdlib>
#include <fstream>
#include <limits>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/common/CommandLine.h"
#include "tools/soundgen/RecipeWriter.h"

namespace {

// Used for a tone or chirp part that has no amplitude field.
constexpr double kDefaultAmplitude = 0.5;

struct Options {
    // Sample rate in hertz; every part is generated at this rate.
    int rate = 44100;
    // Passed to the encoder by both modes; --bitrate overrides it.
    int bitRate = soundgen::kDefaultBitRate;
    bool stereo = false;
    // Set by --recipes to choose the recipe-file mode instead of the parts mode.
    bool recipes = false;
};

// Splits on every colon and keeps empty fields, so "a::b" gives three fields and "" gives one
// empty field. The result is therefore never empty, which lets Part read p[0] without a check.
std::vector<std::string> SplitColons(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1)
        parts.push_back(text.substr(start, colon - start));
    // Adds the text after the last colon, or the whole text if there is no colon.
    parts.push_back(text.substr(start));
    return parts;
}

double Number(const std::string& text)
{
    std::size_t used = 0;
    // std::stod throws on empty or non-numeric text, or when the value is out of range.
    const double value = std::stod(text, &used);
    // Refuses trailing characters, so "440hz" is an error rather than 440.
    if (used != text.size())
        throw std::invalid_argument("not a number: " + text);
    return value;
}

soundgen::Samples Part(const std::string& spec, int rate)
{
    const std::vector<std::string> p = SplitColons(spec);
    // For "tone:440:1", p has three fields, so index 3 is missing and the amplitude is 0.5.
    auto amplitudeAt = [&](std::size_t i) { return p.size() > i ? Number(p[i]) : kDefaultAmplitude; };
    // Field counts are checked before any field is read, so a missing field cannot be indexed.
    if (p[0] == "tone" && (p.size() == 3 || p.size() == 4))
        return soundgen::Tone(Number(p[1]), Number(p[2]), amplitudeAt(3), rate);
    if (p[0] == "chirp" && (p.size() == 4 || p.size() == 5))
        return soundgen::Chirp(Number(p[1]), Number(p[2]), Number(p[3]), amplitudeAt(4), rate);
    if (p[0] == "silence" && p.size() == 2)
        return soundgen::Silence(Number(p[1]), rate);
    throw std::invalid_argument("unknown part: " + spec);
}

int Usage()
{
    std::cerr << "usage: tumblewick-soundgen [--rate N] [--bitrate N] [--stereo] OUT.wma PART...\n"
                 "  PART: tone:HZ:SECONDS[:AMPLITUDE] | chirp:FROM:TO:SECONDS[:AMPLITUDE] | silence:SECONDS\n"
                 "   or: tumblewick-soundgen [--rate N] [--bitrate N] --recipes RECIPES.txt GAME_FOLDER\n";
    // Exit code 2 marks a command-line problem; 1 is used for read, parse or write failures.
    return 2;
}

int WriteParts(const Options& options, const std::vector<std::string>& args)
{
    const std::string& out = args[0];
    // Starts empty, with one channel or two for --stereo; each part is then added in command-line
    // order.
    soundgen::Samples sound{options.rate, options.stereo ? 2 : 1, {}};
    for (std::size_t i = 1; i < args.size(); ++i)
        soundgen::Append(sound, Part(args[i], options.rate));
    // WriteWma signals success with an empty string and failure with a message.
    if (std::string error = soundgen::WriteWma(out, sound, options.bitRate); !error.empty()) {
        std::cerr << "tumblewick-soundgen: " << out << ": " << error << "\n";
        return 1;
    }
    return EXIT_SUCCESS;
}

int WriteRecipes(const Options& options, const std::string& recipePath, const std::string& gameFolder)
{
    std::ifstream in(recipePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Checks the input file stream, so a file that could not be opened is reported here.
    if (!in) {
        std::cerr << "tumblewick-soundgen: cannot read " << recipePath << "\n";
        return 1;
    }
    const soundgen::RecipeFile recipes = soundgen::ParseRecipes(text.str());
    // Every parse error is printed before giving up, so one run lists all of them.
    for (const soundgen::RecipeError& error : recipes.errors)
        std::cerr << recipePath << ": " << soundgen::DescribeError(error) << "\n";
    if (!recipes.ok())
        return 1;
    // Returns one message for each failure; an empty list means everything was written.
    const auto errors = soundgen::WriteRecipeSounds(recipes, gameFolder, {options.rate, options.bitRate});
    for (const std::string& error : errors)
        std::cerr << "tumblewick-soundgen: " << error << "\n";
    return errors.empty() ? EXIT_SUCCESS : 1;
}

}  // namespace

// An option that stores a whole number above zero.
tools::Option Positive(std::string_view name, int& target)
{
    return {name, tools::Takes::Value, [name, &target](const std::string& value) -> std::optional<std::string> {
                // The allowed range is 1 to INT_MAX, so zero, negative numbers and values that do
                // not fit in an int are all rejected.
                const auto number = tools::WholeNumber(value, 1, std::numeric_limits<int>::max());
                if (!number)
                    return std::string(name) + " needs a whole number above zero, not '" + value + "'";
                // target is held by reference, so the variable must outlive the option table; here
                // it is a field of main's Options.
                target = *number;
                return std::nullopt;
            }};
}

int main(int argc, char** argv)
{
    Options options;
    const tools::Option table[] = {
        tools::SetFlag("--stereo", options.stereo),
        tools::SetFlag("--recipes", options.recipes),
        Positive("--rate", options.rate),
        Positive("--bitrate", options.bitRate),
    };
    // Words that are not options are kept in parsed.rest as positional arguments.
    const tools::Parsed parsed = tools::Parse(tools::WordsOf(argc, argv), table, tools::OtherWords::Kept);
    if (!parsed.ok()) {
        std::cerr << "tumblewick-soundgen: " << parsed.error << "\n";
        return Usage();
    }
    const std::vector<std::string>& rest = parsed.rest;
    try {
        if (options.recipes) {
            // Recipe mode takes exactly a recipe file and a game folder, and it does not accept
            // --stereo.
            if (rest.size() != 2 || options.stereo)
                return Usage();
            return WriteRecipes(options, rest[0], rest[1]);
        }
        if (rest.size() < 2)
            return Usage();
        return WriteParts(options, rest);
    } catch (const std::exception& error) {
        std::cerr << "tumblewick-soundgen: " << error.what() << "\n";
        return Usage();
    }
}

#pragma once
// A program's command line, read by Qt's parser before any window is made,
// so that --help, --version and a wrong word need no display. Every program
// reads its words one way:
// - Options come first: "--name", "--name VALUE" or "--name=VALUE"; "-h"
//   and "-v" are the one-letter names of --help and --version, which every
//   program has unless its form says otherwise.
// - The first word that is not an option ends them, and so does "--"; the
//   words after are the program's other words, as they stand.
// - An option the program does not have: "unknown argument 'WORD'"; so is
//   an other word past the most the program takes.
// - An option that takes a value, last on the line or given an empty one:
//   "NAME needs a value"; a switch given one ("--quiet=1"): "NAME takes no
//   value".
// This header shows no Qt type.

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Who an option is for. The test hooks (a run that acts as on another
// system or on a failing disk) are read as every option is, but --help
// lists them apart, under a heading that says they are for tests.
enum class OptionFor { Everyone, Tests };

struct CommandLineOption {
    std::string name;       // with its dashes: "--game"
    std::string valueName;  // the value as --help shows it ("DIR"); empty for a switch
    std::string help;       // one line for --help
    OptionFor meantFor = OptionFor::Everyone;
};

enum class HelpOptions { Offered, None };

inline constexpr std::size_t kAnyNumberOfWords = std::numeric_limits<std::size_t>::max();

// What a program's command line may hold, and what --help says of it.
struct CommandLineForm {
    std::string program;  // the program's name, as the usage line shows it
    std::string summary;  // what the program does, one sentence
    std::vector<CommandLineOption> options;
    std::string otherWords;      // the other words as the usage line shows them: "[GAME_FOLDER]"
    std::string otherWordsHelp;  // what they are
    std::size_t mostOtherWords = 0;
    HelpOptions help = HelpOptions::Offered;  // None: a build tool with a usage of its own
};

enum class CommandLineAsk { Run, Help, Version };

struct CommandLineWords {
    CommandLineAsk ask = CommandLineAsk::Run;
    std::vector<std::pair<std::string, std::string>> options;  // name with its dashes and value, in the order given
    std::vector<std::string> rest;                             // the other words
    std::string error;                                         // empty when the line was taken
    bool ok() const { return error.empty(); }
};

// Reads the words after the program's name (main's argv from 1 on).
CommandLineWords ReadCommandLineWords(const std::vector<std::string>& words, const CommandLineForm& form);

// What --help prints, and what a refused line prints after its reason.
std::string CommandLineHelp(const CommandLineForm& form);
// What --version prints: the program's name and the version.
std::string CommandLineVersion(const CommandLineForm& form);

struct ProgramCommandLine {
    CommandLineWords words;
    std::optional<int> endStatus;  // the program ends at once with it
};

// For main: reads its command line. --help and --version are answered on
// standard output (status 0); a refused line is told with the usage on
// standard error (status 2).
ProgramCommandLine ReadProgramCommandLine(int argc, char** argv, const CommandLineForm& form);

// Tells a line the program refuses after reading it (two options that do not
// go together, say) as a refused line is told; answers the status to end with.
int RefuseCommandLine(const CommandLineForm& form, const std::string& reason);

}  // namespace platform

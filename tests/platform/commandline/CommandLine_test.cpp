// Every program's command line read one way by Qt's parser: options first,
// --help and --version answered, the test hooks listed apart, each refusal
// named in the program's words, the other words handed on byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/commandline/CommandLine.h"

namespace {

using platform::CommandLineAsk;
using Words = std::vector<std::string>;
using Options = std::vector<std::pair<std::string, std::string>>;

platform::CommandLineForm Form(std::size_t mostOtherWords)
{
    return {"tool",   "Does things.", {{"--game", "DIR", "The game."}, {"--quiet", "", "Says less."}},
            "[FILE]", "A file.",      mostOtherWords};
}

TEST(CommandLineWords, TakesOptionsInTheirOrderThenTheOtherWordsAsTyped)
{
    struct Case {
        Words words;
        Options options;
        Words rest;
    };
    const Case cases[] = {
        {{"--game", "a", "--quiet", "--game=b", "x.txt"},
         {{"--game", "a"}, {"--quiet", ""}, {"--game", "b"}},
         {"x.txt"}},
        // The first other word ends the options; so does "--".
        {{"x.txt", "--game", "a"}, {}, {"x.txt", "--game", "a"}},
        {{"--quiet", "--", "--game"}, {{"--quiet", ""}}, {"--game"}},
        // A value is the next word, whatever it looks like.
        {{"--game", "-h"}, {{"--game", "-h"}}, {}},
        // Bytes that are no text in any locale reach the program unchanged.
        {{"caf\xe9", "\xff\xfe"}, {}, {"caf\xe9", "\xff\xfe"}},
    };
    for (const Case& c : cases) {
        const auto read = platform::ReadCommandLineWords(c.words, Form(platform::kAnyNumberOfWords));
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.ask, CommandLineAsk::Run);
        EXPECT_EQ(read.options, c.options) << c.words.front();
        EXPECT_EQ(read.rest, c.rest) << c.words.front();
    }
}

TEST(CommandLineWords, AnswersHelpBeforeVersionAndOnlyWhereTheFormOffersThem)
{
    const struct {
        Words words;
        CommandLineAsk ask;
    } cases[] = {
        {{"--help"}, CommandLineAsk::Help},
        {{"-h"}, CommandLineAsk::Help},
        {{"--version"}, CommandLineAsk::Version},
        {{"-v", "--game", "a"}, CommandLineAsk::Version},
        {{"--version", "--help"}, CommandLineAsk::Help},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ReadCommandLineWords(c.words, Form(1)).ask, c.ask) << c.words.front();

    platform::CommandLineForm own = Form(1);
    own.help = platform::HelpOptions::None;
    EXPECT_EQ(platform::ReadCommandLineWords({"--help"}, own).error, "unknown argument '--help'");
}

// A test hook is read as any option, but --help lists it apart, after the
// others, under a heading that says it is for tests.
TEST(CommandLineHelp, ListsTheOptionsForTestsApartAfterTheOthers)
{
    platform::CommandLineForm form = Form(1);
    form.options.push_back({"--fail-files", "NAMES", "These files fail.", platform::OptionFor::Tests});
    const std::string help = platform::CommandLineHelp(form);
    const std::size_t heading = help.find("\nFor tests only");
    ASSERT_NE(heading, std::string::npos) << help;
    EXPECT_LT(help.find("--game <DIR>"), heading) << help;
    EXPECT_EQ(help.find("--fail-files"), help.find("\n  --fail-files <NAMES>  These files fail.\n", heading) + 3)
        << help;

    const auto read = platform::ReadCommandLineWords({"--fail-files", "a,b", "x"}, form);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.options, (Options{{"--fail-files", "a,b"}}));
}

TEST(CommandLineWords, NamesWhatItRefuses)
{
    const struct {
        Words words;
        std::string error;
    } cases[] = {
        {{"--games", "demo"}, "unknown argument '--games'"},
        {{"-x"}, "unknown argument '-x'"},
        {{"--quiet", "--bogus=1"}, "unknown argument '--bogus=1'"},
        {{"--quiet", "--game"}, "--game needs a value"},
        {{"--game="}, "--game needs a value"},
        {{"--game", "", "a"}, "--game needs a value"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        {{"a", "b"}, "unknown argument 'b'"},
        // Words of dashes name no option, however they are cut.
        {{"---"}, "unknown argument '---'"},
        {{"-----"}, "unknown argument '-----'"},
        {{"---game", "a"}, "unknown argument '---game'"},
        {{"-="}, "unknown argument '-='"},
        {{"--="}, "unknown argument '--='"},
        {{"--=x"}, "unknown argument '--=x'"},
        {{"--quiet", "---="}, "unknown argument '---='"},
    };
    for (const auto& c : cases) {
        const auto read = platform::ReadCommandLineWords(c.words, Form(1));
        EXPECT_EQ(read.error, c.error) << c.words.front();
        EXPECT_TRUE(read.options.empty() && read.rest.empty()) << c.words.front();
    }
}

}  // namespace

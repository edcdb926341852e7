// The tools' command lines: options first, each taken or refused with the
// reason the tool prints, then the other words as they stand.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/CommandLine.h"

namespace {

// Tests for tools::Parse and tools::WholeNumber. Table binds each option to a field of a Line.
// Parse sets those fields and keeps the words from the first non-option onward in rest, or returns
// the error text the tool prints. WholeNumber reads a whole word as a number only within its
// bounds.
struct Line {
    std::string game;
    std::string level;
    bool quiet = false;
};

std::vector<tools::Option> Table(Line& line)
{
    // The callback returns the refusal message; std::nullopt means the value was taken and stored.
    auto level = [&line](const std::string& value) -> std::optional<std::string> {
        if (value != "easy" && value != "hard")
            return "--level takes easy or hard, not '" + value + "'";
        line.level = value;
        return std::nullopt;
    };
    // Each option writes into the caller's line, so that Line must outlive the parse.
    return {tools::StoreText("--game", line.game),
            {"--level", tools::Takes::Value, level},
            tools::SetFlag("--quiet", line.quiet)};
}

TEST(CommandLine, TakesOptionsThenKeepsTheOtherWords)
{
    Line line;
    const auto parsed = tools::Parse({"--game", "demo", "--quiet", "--level", "hard", "out.wma", "--game", "x"},
                                     Table(line), tools::OtherWords::Kept);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(line.game, "demo");
    EXPECT_EQ(line.level, "hard");
    EXPECT_TRUE(line.quiet);
    // The first other word ends the options: what follows is the tool's.
    EXPECT_EQ(parsed.rest, (std::vector<std::string>{"out.wma", "--game", "x"}));
}

TEST(CommandLine, NamesWhatItRefuses)
{
    struct Case {
        std::vector<std::string> words;
        tools::OtherWords others;
        std::string error;
    };
    // An empty word after --game gets the same refusal as a missing one. With OtherWords::Refused,
    // a leftover word is an unknown argument.
    const Case cases[] = {
        {{"--games", "demo"}, tools::OtherWords::Kept, "unknown argument '--games'"},
        {{"--quiet", "--game"}, tools::OtherWords::Kept, "--game needs a value"},
        {{"--game", "", "folder"}, tools::OtherWords::Kept, "--game needs a value"},
        {{"--level", "medium"}, tools::OtherWords::Kept, "--level takes easy or hard, not 'medium'"},
        {{"--game", "demo", "stray"}, tools::OtherWords::Refused, "unknown argument 'stray'"},
    };
    for (const Case& c : cases) {
        Line line;
        const auto parsed = tools::Parse(c.words, Table(line), c.others);
        EXPECT_EQ(parsed.error, c.error) << c.words.front();
        // A refused line gives no leftover words.
        EXPECT_TRUE(parsed.rest.empty()) << c.words.front();
    }
}

TEST(CommandLine, WholeNumbersAreWholeWordsWithinTheirRange)
{
    EXPECT_EQ(tools::WholeNumber<std::int64_t>("120", 1, 10080), 120);
    // The upper bound is inclusive: UINT64_MAX is accepted when it is the maximum.
    EXPECT_EQ(tools::WholeNumber<std::uint64_t>("18446744073709551615", 0, UINT64_MAX), UINT64_MAX);
    // The whole text must be digits: a leading space, trailing letters, an exponent and a sign are
    // all refused. 0 and 10081 lie just outside 1 to 10080.
    for (const char* text : {"", "12x", " 12", "0", "10081", "-5", "1e3"})
        EXPECT_EQ(tools::WholeNumber<std::int64_t>(text, 1, 10080), std::nullopt) << text;
}

}  // namespace

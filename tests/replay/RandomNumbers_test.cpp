// The file of --random: one number 0 <= r < 1 a line, as scripts skip lines.
#include "tools/replay/RandomNumbers.h"

#include <gtest/gtest.h>

namespace {

using replay::ParseRandomNumbers;

TEST(RandomNumbers, ReadsOneNumberALineSkippingBlanksAndComments)
{
    // The comment line and the blank line are skipped, the CRLF ending and the spaces around .25
    // are dropped, and a number may start with its dot.
    const auto parsed = ParseRandomNumbers("# the deal\r\n0.5\n\n  .25  \n0\n0.999999\n");
    ASSERT_FALSE(parsed.error);
    EXPECT_EQ(parsed.numbers, (std::vector<float>{0.5f, 0.25f, 0.0f, 0.999999f}));
}

TEST(RandomNumbers, TheFirstBadLineIsNamed)
{
    struct Case {
        const char* text;
        int line;
    };
    for (const Case& c : {Case{"0.5\n1\n", 2}, Case{"1.0\n", 1}, Case{"0.99999999\n", 1}, Case{"-0.1\n", 1},
                          Case{"0.5\n# x\nabc\n", 3}, Case{"0.5 0.25\n", 1}, Case{"1e-3\n", 1}, Case{".\n", 1},
                          Case{"0..5\n", 1}, Case{"", 0}, Case{"# only\n\n", 0}}) {
        const auto parsed = ParseRandomNumbers(c.text);
        ASSERT_TRUE(parsed.error) << c.text;
        EXPECT_EQ(parsed.error->line, c.line) << c.text;
        EXPECT_TRUE(parsed.numbers.empty());
    }
    // 0.99999999 is below 1 but becomes 1.0f as a float, so its message speaks of single
    // precision.
    EXPECT_NE(ParseRandomNumbers("0.99999999\n").error->message.find("single precision"), std::string::npos);
}

}  // namespace

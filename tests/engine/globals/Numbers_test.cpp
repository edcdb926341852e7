// The leading-number reader of the settings files.
#include "engine/globals/Numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// LeadingNumber reads the longest number at the start after spaces: one optional sign, digits and
// an optional point with fraction. An exponent, a comma, a second sign, a space after the sign and
// words such as inf or nan stop the reading, and text with no leading number reads as 0.
TEST(Numbers, LeadingNumber)
{
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c :
         {Case{"12abc", 12}, Case{"abc", 0}, Case{"", 0}, Case{"  2.5 m", 2.5}, Case{"-3", -3}, Case{"+4x", 4},
          Case{".5", 0.5}, Case{"7.", 7}, Case{"1,5", 1}, Case{"- 3", 0}, Case{"--3", 0}, Case{"1e3", 1},
          Case{"0.000", 0}, Case{"Info", 0}, Case{"inf", 0}, Case{"-infinity", 0}, Case{"nan", 0}}) {
        EXPECT_EQ(Numbers::LeadingNumber(c.text), c.value) << "'" << c.text << "'";
    }
    // 400 nines lie beyond the double range and are expected to clamp to the largest finite value
    // of their sign; a vanishingly small fraction reads as 0, and RoundToInt16 of the clamp gives
    // 32767.
    const std::string huge = std::string(400, '9');
    EXPECT_EQ(Numbers::LeadingNumber(huge), std::numeric_limits<double>::max());
    EXPECT_EQ(Numbers::LeadingNumber("-" + huge), std::numeric_limits<double>::lowest());
    EXPECT_EQ(Numbers::LeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(Numbers::RoundToInt16(Numbers::LeadingNumber(huge)), 32767);
}

}  // namespace

/*
 * Checks how the point system parses its messages. Addclass makes a class, while addpoints and
 * removepoints take name and amount pairs split by underscores. Classes renders the totals as
 * name=points in the order the classes were made. Each case starts from a fresh object, compares
 * the final list, and expects handling to leave isValid false.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/PointSystemObject.h"

namespace {

struct PointCase {
    const char* what;
    std::vector<std::string> messages;
    std::vector<std::string> classes;  // name=points, in the order made
};

std::vector<std::string> Classes(const PointSystemObject& points)
{
    std::vector<std::string> shown;
    for (const PointItem& item : points.PointItems())
        shown.push_back(item.m_strPointClassName + "=" + std::to_string(item.m_nPoints));
    return shown;
}

}  // namespace

TEST(PointSystemObject, ChangesTotalsByClass)
{
    // Amounts round half to even, so 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. Totals are clamped
    // to the 16-bit range: 32000 + 32000 stops at 32767, and removing -32768 adds 32768, which
    // also stops at 32767.
    const PointCase cases[] = {
        {"addclass then points in another case", {"addclass_bonus", "addpoints_BONUS_5"}, {"bonus=5"}},
        {"new classes in pair order", {"addpoints_a_5_b_3"}, {"a=5", "b=3"}},
        {"lone last name ignored", {"addpoints_a_1", "addpoints_a_5_b"}, {"a=6"}},
        {"later pair sees the earlier one", {"addpoints_a_1_a_2"}, {"a=3"}},
        {"remove makes a negative class", {"removepoints_c_4"}, {"c=-4"}},
        {"remove from an existing class", {"addpoints_c_10", "REMOVEPOINTS_C_4"}, {"c=6"}},
        {"no pairs", {"addpoints", "removepoints_x"}, {}},
        {"doubled underscores", {"__addpoints__a___5__"}, {"a=5"}},
        {"amounts rounded half to even", {"addpoints_a_2.5_b_3.5_c_-0.5"}, {"a=2", "b=4", "c=0"}},
        {"words that only begin alike", {"addpointsx_a_5", "addclasses_b", "removepoint_c_1"}, {}},
        {"addclass ignores further words", {"addclass_a_5_b"}, {"a=0"}},
        // Mended cases.
        {"duplicate addclass keeps the class", {"addpoints_a_7", "addclass_A", "addclass_a"}, {"a=7"}},
        {"addclass without a name", {"addclass", "addclass__"}, {}},
        {"amount not a number skips the pair", {"addpoints_a_x_b_2", "addpoints_c_5abc", "addpoints_d_"}, {"b=2"}},
        {"totals hold at the upper limit", {"addpoints_a_32000", "addpoints_a_32000_b_99999"}, {"a=32767", "b=32767"}},
        {"totals hold at the lower limit",
         {"removepoints_a_32000", "removepoints_a_32000_b_-32768"},
         {"a=-32768", "b=32767"}},
        {"a message without words", {"", "___"}, {}},
    };
    for (const PointCase& test : cases) {
        PointSystemObject points;
        for (const std::string& message : test.messages) {
            bool isValid = false;
            points.HandleMessage(message, nullptr, false, isValid);
            // In play mode the answer is expected to stay false for every message, whether handled
            // or not.
            EXPECT_FALSE(isValid) << test.what;
        }
        EXPECT_EQ(Classes(points), test.classes) << test.what;
    }
}

TEST(PointSystemObject, VerifyModeChangesTotalsAndLeavesTheAnswer)
{
    PointSystemObject points;
    // Verify mode is expected to change the totals yet leave isValid as the caller set it,
    // whichever value that was, so the two runs of addpoints_a_1 give a=2.
    for (bool answer : {false, true}) {
        bool isValid = answer;
        points.HandleMessage("addpoints_a_1", nullptr, true, isValid);
        EXPECT_EQ(isValid, answer);
    }
    EXPECT_EQ(Classes(points), std::vector<std::string>{"a=2"});
}

TEST(PointSystemObject, FactoryCreatorMakesAPointSystem)
{
    // The factory's product is expected to be a PointSystemObject that handles messages through
    // the GameObject interface.
    GameObjectPtr made = CreatePointSystemObject();
    ASSERT_NE(std::dynamic_pointer_cast<PointSystemObject>(made), nullptr);
    bool isValid = false;
    made->HandleMessage("addpoints_score_3", nullptr, false, isValid);
    EXPECT_EQ(Classes(*std::dynamic_pointer_cast<PointSystemObject>(made)), std::vector<std::string>{"score=3"});
}

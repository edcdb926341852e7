/*
 * Tests SplineState, which reads a spline section from a text stream and then hands out one point
 * per call along straight segments between the listed coordinates. Parameterised walks give the
 * expected point after each call, and say when the spline should count as done. Refused sections
 * must return a non-empty message and leave the spline at the origin. Each test reads the section
 * with ProcessDirective before asking for points.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/SplineState.h"
#include "platform/files/Files.h"

namespace {

using Point = std::pair<int, int>;

// The nine lines after a "spline" line.
std::string Section(const std::string& loopWord, const std::string& step, const std::string& xs, const std::string& ys)
{
    // Line three is the loop word, four the name, five the step, six and seven the x and y lists.
    // The other four lines are filler whose content these tests do not check.
    return "a\nb\n" + loopWord + "\nname\n" + step + "\n" + xs + "\n" + ys + "\nc\nd\n";
}

SplineState ReadSpline(const std::string& text)
{
    SplineState spline;
    auto stream = platform::MemoryTextStream(text);
    // An empty answer means the section was accepted.
    EXPECT_EQ(spline.ProcessDirective(*stream), "");
    return spline;
}

struct WalkCase {
    const char* name;
    const char* loopWord;
    const char* step;
    const char* xs;
    const char* ys;
    std::vector<Point> points;  // answers of the successive calls
    int doneAfter;              // calls after which the spline is done; 0: never in the walk
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class SplineWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(SplineWalk, HandsOutTheExpectedPoints)
{
    const WalkCase& c = GetParam();
    SplineState spline = ReadSpline(Section(c.loopWord, c.step, c.xs, c.ys));
    for (std::size_t call = 0; call < c.points.size(); ++call) {
        const CoordObject& point = spline.GetNextCoords();
        EXPECT_EQ(Point(static_cast<int>(point.X), static_cast<int>(point.Y)), c.points[call]) << "call " << call + 1;
        // With doneAfter 0, done must stay false on every call.
        bool expectDone = c.doneAfter != 0 && static_cast<int>(call) + 1 >= c.doneAfter;
        EXPECT_EQ(spline.IsSplineDone(), expectDone) << "call " << call + 1;
    }
}

// Straight moves 3 per call: 3, 6, 9, then 12, past the end at 10. It is done after four calls and
// stays put. Looping with "LOOP" jumps back to 0 and is never done, while a loop word like "x"
// walks once. On a slanted segment the step is taken in x and y follows the slope: (0,0) to
// (10,-20) moves 2 and 4 per call.
INSTANTIATE_TEST_SUITE_P(
    Walks, SplineWalk,
    testing::Values(
        WalkCase{"Straight", "nonloop", "3", "0 10", "0 0", {{3, 0}, {6, 0}, {9, 0}, {12, 0}, {12, 0}, {12, 0}}, 4},
        WalkCase{"Looping", "LOOP", "3", "0 10", "0 0", {{3, 0}, {6, 0}, {9, 0}, {0, 0}, {3, 0}, {6, 0}}, 0},
        WalkCase{"DiagonalUp", "x", "2", "0 10", "0 -20", {{2, -4}, {4, -8}, {6, -12}, {8, -16}, {10, -20}}, 5},
        WalkCase{"LeftAndDown", "x", "2", "0 -10", "0 20", {{-2, 4}, {-4, 8}, {-6, 12}, {-8, 16}, {-10, 20}}, 5},
        WalkCase{"Vertical", "x", "5", "5 5", "0 12", {{5, 5}, {5, 10}, {5, 15}, {5, 15}}, 3},
        // y 2.5 rounds to 2, halves to even.
        WalkCase{"HalvesToEven", "x", "2", "0 4", "0 5", {{2, 2}, {4, 5}}, 2},
        // The first segment overshoots the corner to x 12; the vertical one
        // that follows must still end although x never comes back to 10.
        WalkCase{"OvershotCorner",
                 "x",
                 "3",
                 "0 10 10",
                 "0 0 20",
                 {{3, 0},
                  {6, 0},
                  {9, 0},
                  {12, 0},
                  {12, 3},
                  {12, 6},
                  {12, 9},
                  {12, 12},
                  {12, 15},
                  {12, 18},
                  {12, 21},
                  {12, 21}},
                 11},
        WalkCase{"TwoSegments", "x", "5", "0 10 20", "0 10 10", {{5, 5}, {10, 10}, {15, 10}, {20, 10}}, 4}),
    [](const testing::TestParamInfo<WalkCase>& param) { return param.param.name; });

struct BadSection {
    const char* name;
    std::string text;
};

void PrintTo(const BadSection& c, std::ostream* out) { *out << c.name; }

// x 0 1 2 ... along y 0: one more point than a 16-bit segment index reaches.
std::string TooManyPoints()
{
    std::string xs;
    std::string ys;
    // i runs from 0 to 32768 inclusive, so both lists hold 32769 points.
    for (int i = 0; i <= 32768; ++i) {
        xs += std::to_string(i) + " ";
        ys += "0 ";
    }
    return Section("x", "1", xs, ys);
}

class SplineRefused : public testing::TestWithParam<BadSection> {};

TEST_P(SplineRefused, ReportsAProblem)
{
    SplineState spline;
    auto stream = platform::MemoryTextStream(GetParam().text);
    // A non-empty string is the reader's message about the problem.
    EXPECT_NE(spline.ProcessDirective(*stream), "");
    // A refused spline never moves.
    const CoordObject& point = spline.GetNextCoords();
    EXPECT_EQ(point.X, 0);
    EXPECT_EQ(point.Y, 0);
}

// Refused sections: fewer than two points; x and y lists of different lengths; a coordinate or
// step that is not a number; a step that is zero, negative or rounds to zero (0.4); a section cut
// off after the x list; and too many points.
INSTANTIATE_TEST_SUITE_P(Sections, SplineRefused,
                         testing::Values(BadSection{"OnePoint", Section("x", "3", "5", "5")},
                                         BadSection{"NoPoints", Section("x", "3", "", "")},
                                         BadSection{"UnequalLists", Section("x", "3", "0 10 20", "0 0")},
                                         BadSection{"CoordinateNotANumber", Section("x", "3", "0 ten", "0 0")},
                                         BadSection{"StepNotANumber", Section("x", "fast", "0 10", "0 0")},
                                         BadSection{"StepZero", Section("x", "0", "0 10", "0 0")},
                                         BadSection{"StepNegative", Section("x", "-2", "0 10", "0 0")},
                                         BadSection{"StepRoundsToZero", Section("x", "0.4", "0 10", "0 0")},
                                         BadSection{"CutShort", "a\nb\nloop\nname\n3\n0 10\n"},
                                         BadSection{"MorePointsThanASegmentIndexCounts", TooManyPoints()}),
                         [](const testing::TestParamInfo<BadSection>& param) { return param.param.name; });

TEST(SplineState, StartsAtTheFirstPointRounded)
{
    // Step 2.5 is stored as 2, half to even, and "loop" turns looping on.
    SplineState spline = ReadSpline(Section("loop", "2.5", "1.5 10", "2.5 0"));
    EXPECT_EQ(spline.GetStepSize(), 2);
    EXPECT_TRUE(spline.GetLoopSpline());
    EXPECT_EQ(spline.GetName(), "name");
    EXPECT_EQ(spline.GetSegmentIndex(), 0);
}

TEST(CoordObject, SetParamsStoresBothCoordinates)
{
    CoordObject point;
    point.SetParams(-3, 7);
    EXPECT_EQ(point.X, -3.0);
    EXPECT_EQ(point.Y, 7.0);
}

}  // namespace

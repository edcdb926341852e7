/*
 * Checks that Region::Contains counts all four edges as inside, including for a region shrunk to
 * one point.
 */
#include <gtest/gtest.h>

#include "engine/model/Region.h"

namespace {

TEST(Region, EveryEdgeBelongsToTheRegion)
{
    Region region;
    region.LetX1(10);
    region.LetY1(20);
    region.LetX2(30);
    region.LetY2(40);
    struct Case {
        int x, y;
        bool inside;
    };
    // Corners and the centre are inside; one step past any edge is outside.
    for (const Case& c : {Case{10, 20, true}, Case{30, 40, true}, Case{20, 30, true}, Case{9, 30, false},
                          Case{31, 30, false}, Case{20, 19, false}, Case{20, 41, false}})
        EXPECT_EQ(region.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;

    Region point;
    point.LetX1(5);
    point.LetY1(5);
    point.LetX2(5);
    point.LetY2(5);
    EXPECT_TRUE(point.Contains(5, 5));
    EXPECT_FALSE(point.Contains(5, 6));
    EXPECT_FALSE(point.Contains(4, 5));
}

}  // namespace

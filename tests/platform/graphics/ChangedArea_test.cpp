/*
 * Checks how ChangedArea gathers added rectangles. Empty ones are dropped, and ones that overlap
 * or share an edge are joined into their bounding box. The rest are kept apart until one more than
 * kMaxRects separate rectangles collapses everything into a single box.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/ChangedArea.h"

namespace platform {
namespace {

std::vector<SurfaceRect> AfterAdding(const std::vector<SurfaceRect>& rects)
{
    ChangedArea area;
    for (const SurfaceRect& rect : rects)
        area.Add(rect);
    // Copies the result into a vector so whole lists, order included, compare with EXPECT_EQ.
    return {area.Rects().begin(), area.Rects().end()};
}

TEST(ChangedAreaTest, MergesWhatOverlapsOrTouchesAndKeepsTheRestApart)
{
    struct Case {
        const char* name;
        std::vector<SurfaceRect> added;
        std::vector<SurfaceRect> expected;
    };
    // The empty rectangles have zero width, or a right edge left of the left edge, and leave the
    // list empty.
    const Case cases[] = {
        {"empty rectangles add nothing", {{5, 5, 5, 9}, {3, 3, 1, 8}}, {}},
        {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 15, 12}}, {{0, 0, 15, 12}}},
        {"touching", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
        {"inside", {{0, 0, 10, 10}, {2, 2, 4, 4}}, {{0, 0, 10, 10}}},
        // The box of the first two reaches the third.
        {"chained", {{0, 0, 10, 10}, {40, 0, 50, 10}, {9, 0, 41, 2}}, {{0, 0, 50, 10}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfterAdding(c.added), c.expected) << c.name;
}

TEST(ChangedAreaTest, ManyApartBecomeTheirBoundingBox)
{
    std::vector<SurfaceRect> dots;
    // kMaxRects + 1 dots of 2 by 2, ten apart across and five apart down, so no two overlap or
    // touch.
    for (int i = 0; i <= static_cast<int>(ChangedArea::kMaxRects); ++i)
        dots.push_back({i * 10, i * 5, i * 10 + 2, i * 5 + 2});
    EXPECT_EQ(AfterAdding(std::vector<SurfaceRect>(dots.begin(), dots.end() - 1)).size(), ChangedArea::kMaxRects);
    const int last = static_cast<int>(ChangedArea::kMaxRects);
    // One dot past the limit turns the list into one box, from the first dot's corner at 0,0 to
    // the far corner of the last dot.
    EXPECT_EQ(AfterAdding(dots), (std::vector<SurfaceRect>{{0, 0, last * 10 + 2, last * 5 + 2}}));
}

}  // namespace
}  // namespace platform

// The corner test of the sub-games: the engine's test, but at y = -1 the box
// alone, with its edges, and only for an object with a picture.
#include "subgames/common/PointTest.h"

#include <gtest/gtest.h>

#include "engine/globals/GlobalVariables.h"
#include "support/FakeGameObject.h"

namespace {

// An object at (10, 20), 30 by 40, whose own test answers `answer`.
class Box final : public FakeGameObject {
public:
    Box()
    {
        Letxpos(10);
        Letypos(20);
        Letwidth(30);
        Letheight(40);
    }
    GdiHandle GetPictureHandle() override { return picture; }
    bool AreWeOnTheObject(std::int16_t, std::int16_t) override
    {
        ++asked;
        return answer;
    }
    GdiHandle picture = 7;
    bool answer = true;
    int asked = 0;
};

TEST(PointTest, AtYMinusOneTheBoxDecidesWithItsEdges)
{
    GlobalVariables::g_bUseDirectX = false;
    struct Case {
        std::int16_t ypos, x;
        GdiHandle picture;
        bool on;
    };
    // x from 10 to 40 lies in the box; its rows from ypos to ypos + 40.
    for (const Case& c :
         {Case{-41, 10, 7, true}, Case{-41, 40, 7, true}, Case{-41, 9, 7, false}, Case{-41, 41, 7, false},
          Case{-1, 25, 7, true}, Case{-42, 25, 7, false}, Case{0, 25, 7, false}, Case{-20, 25, 0, false}}) {
        Box box;
        box.Letypos(c.ypos);
        box.picture = c.picture;
        EXPECT_EQ(IsPointOnObject(box, c.x, -1), c.on) << "ypos " << c.ypos << " x " << c.x << " picture " << c.picture;
        EXPECT_EQ(box.asked, 0);
    }
}

TEST(PointTest, ElsewhereTheEngineDecides)
{
    Box box;
    box.answer = false;
    EXPECT_FALSE(IsPointOnObject(box, 20, 30));
    box.answer = true;
    EXPECT_TRUE(IsPointOnObject(box, 500, 500));
    EXPECT_EQ(box.asked, 2);
}

}  // namespace

// The sub-games through the replay harness, on a fixture game: a room whose
// patient starts a sub-game screen of each play-area kind, each with its area,
// "Play1" (hidden until the area shows it), a stop button and a way back; the
// puzzle's screen also has the buttons its area hides and one that ends it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/replay/SubgameFixture.h"

namespace {

using fixturegame::Lines;
using fixturegame::PixelOf;
using subgamefixture::kPlay;
using subgamefixture::kScreen;

class SubgameGame : public subgamefixture::SubgameFixtureTest {
protected:
    void SetUp() override { CopyAndPaint(); }
};

struct Subgame {
    const char* screen;
    int region;
};

TEST_F(SubgameGame, EachPlayAreaShowsPlay1WhichStartsItAndTheStopButtonShowsItAgain)
{
    for (const Subgame& game : {Subgame{"shooterscreen", 0}, Subgame{"puzzlescreen", 1}, Subgame{"bricksscreen", 2},
                                Subgame{"clicksscreen", 3}}) {
        SCOPED_TRACE(game.screen);
        ASSERT_EQ(Run(EnterSubgame(game.region) + "snapshot entered.bmp\n"
                                                  "click 400 300\nwait 100\nsnapshot started.bmp\n"  // Play1
                                                  "click 150 500\nwait 100\nsnapshot stopped.bmp\n"  // stop
                                                  "click 650 500\nwait 100\n"),                      // back
                  0);
        EXPECT_EQ(Problems(), Lines{});
        // The pointer is drawn at the clicks; (360, 260) lies on Play1 and off it.
        EXPECT_EQ(PixelOf(Snapshot("entered.bmp"), 360, 260), kPlay);
        // The puzzle's dealt tiles lie over Play1's place.
        if (std::string(game.screen) != "puzzlescreen") {
            EXPECT_EQ(PixelOf(Snapshot("started.bmp"), 360, 260), kScreen);
        }
        EXPECT_NE(PixelOf(Snapshot("started.bmp"), 360, 260), kPlay);
        EXPECT_EQ(PixelOf(Snapshot("stopped.bmp"), 360, 260), kPlay);

        const std::string screen = game.screen;
        Lines expected = {"screen introscreen", "message cs_floor1room1", "screen floor1room1",
                          "message subgame_" + screen, "message cs_" + screen};
        if (screen == "puzzlescreen")
            expected.insert(expected.end(),
                            {"message hideobj_HOK1", "message hideobj_EOK1", "message hideobj_Scoring1"});
        expected.insert(expected.end(), {"screen " + screen, "message cursor_hand", "message hideobj_Play1"});
        if (screen == "puzzlescreen")
            expected.push_back("message hideobj_Scoring1");  // the stop hides it again
        expected.insert(expected.end(),
                        {"message subgamedone", "message cs_floor1room1", "screen floor1room1", "message cursor_hand"});
        EXPECT_EQ(Road(), expected);
    }
}

TEST_F(SubgameGame, EndingThePuzzleReportsOneLossAndThePatientAnswers)
{
    ASSERT_EQ(Run(EnterSubgame(1) + "click 400 300\n"              // Play1
                                    "click 400 500\nwait 100\n"),  // the end button
              0);
    EXPECT_EQ(Problems(), Lines{});
    EXPECT_EQ(
        Road(),
        (Lines{"screen introscreen", "message cs_floor1room1", "screen floor1room1", "message subgame_puzzlescreen",
               "message cs_puzzlescreen", "message hideobj_HOK1", "message hideobj_EOK1", "message hideobj_Scoring1",
               "screen puzzlescreen", "message cursor_hand", "message hideobj_Play1", "message subgame_lost",
               "message subgamedone", "message cs_floor1room1", "screen floor1room1", "message cursor_hand",
               "message cs_lostscreen", "screen lostscreen", "message cursor_hand"}));
}

TEST_F(SubgameGame, ABadRandomNumbersFileEndsTheRunNamingItsLine)
{
    struct Case {
        const char* text;
        const char* named;
    };
    for (const Case& bad :
         {Case{"0.5\n# a comment\n\n1.5\n", "random.txt:4: "}, Case{"0.25\n0.999999999\n", "random.txt:2: "},
          Case{"-0.5\n", "random.txt:1: "}, Case{"# nothing but a comment\n", "random.txt:0: "}}) {
        SCOPED_TRACE(bad.text);
        folder.Put("random.txt", bad.text);
        EXPECT_EQ(Run("wait 100\n", "", "--random '" + folder.Path() + "/random.txt'"), 2);
        EXPECT_NE(Errors().find(bad.named), std::string::npos) << Errors();
        EXPECT_FALSE(GameHas("GameRunning.txt"));
    }
    EXPECT_EQ(Run("wait 100\n", "", "--random '" + folder.Path() + "/none.txt'"), 2);
    EXPECT_NE(Errors().find("none.txt"), std::string::npos) << Errors();

    folder.Put("random.txt", "0.5\n.25\n0\n");
    EXPECT_EQ(Run("wait 100\n", "", "--random '" + folder.Path() + "/random.txt'"), 0);
}

}  // namespace

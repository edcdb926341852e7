// The click game through the replay harness, on the fixture game's
// click-game screen "clicksscreen": its cell files sit in
// Info\clicksscreen\ (one good cell file, six bad ones alike), with the
// pictures and sounds of SubgameMedia.h. Eight random draws place every
// good cell at one point and every bad cell at another (four draws a cell:
// its two steps, its x and its y).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/replay/SubgameMedia.h"
#include "tests/replay/FixtureGame.h"

namespace {

using fixturegame::Lines;
using fixturegame::PixelOf;

constexpr std::uint32_t kScreen = 0x0000A0;
using subgamemedia::kBad;
using subgamemedia::kGood;

struct Point {
    int x, y;
};
// Multiples of 100 across and 150 down, so that the draws are exact; clear
// of the screen's buttons.
constexpr Point kA = {100, 150};
constexpr Point kB = {400, 450};

class ClickGameReplay : public fixturegame::FixtureGameTest {
protected:
    void SetUp() override
    {
        CopyGame("subgame-game");
        fixturegame::PaintPictures(Game(), subgamemedia::kPictureSizes, {{"clicksscreen", {kScreen}}});
        subgamemedia::AddClickGameCells(folder);
    }

    // Good cells with steps h and v at a, bad ones with steps -h and -v at
    // b; a step s comes from the draw (s + 4) / 8 across, (s + 5) / 10 down.
    void Draws(Point a, Point b, int h = 0, int v = 0)
    {
        auto cell = [](Point p, int across, int down) {
            return std::to_string((across + 4) / 8.0) + "\n" + std::to_string((down + 5) / 10.0) + "\n" +
                   std::to_string(p.x / 800.0) + "\n" + std::to_string(p.y / 600.0) + "\n";
        };
        folder.Put("random.txt", cell(a, h, v) + cell(b, -h, -v));
    }
    int Play(const std::string& script) { return Run(script, "", "--random '" + folder.Path() + "/random.txt'"); }

    // Into the room, a click on the patient's region that starts the click
    // game, then a click on "Play1".
    static std::string Started() { return "wait 100\nclick 400 300\nclick 550 300\nwait 100\nclick 400 300\n"; }
    static std::string ClickOn(Point p)
    {
        return "click " + std::to_string(p.x + 1) + " " + std::to_string(p.y + 1) + "\n";
    }

    // The fixture game has no music; without FFmpeg no sound plays at all.
    Lines Problems() const
    {
        Lines lines = TraceLines({"warn", "box"});
        std::erase_if(lines, [](const std::string& line) {
            return line == "warn /Info/doodle.wma: is missing; it stays silent"
#ifndef TW_WITH_FFMPEG
                   || line.find(".wma: is missing") != std::string::npos
#endif
                ;
        });
        return lines;
    }
    // The road from the start of the game on, with the cells' sounds.
    Lines FromTheStart() const
    {
        Lines lines = TraceLines({"message", "screen", "sound"});
        const auto start = std::find(lines.begin(), lines.end(), "message hideobj_Play1");
        return Lines(start == lines.end() ? lines.end() : start + 1, lines.end());
    }
    static Lines Sounds(int count, const std::string& name)
    {
#ifdef TW_WITH_FFMPEG
        return Lines(static_cast<std::size_t>(count), "sound \\Info\\clicksscreen\\" + name + ".wma");
#else
        (void)count;
        (void)name;
        return {};
#endif
    }
    static Lines Then(Lines first, const Lines& second)
    {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    }
};

const Lines kBackToTheRoom = {"message subgamedone", "message cs_floor1room1", "screen floor1room1",
                              "message cursor_hand"};

TEST_F(ClickGameReplay, OneClickEndsTheGameOnceAndThePatientAnswers)
{
    struct Case {
        const char* what;
        Point clicked;
        int sounds;
        const char* sound;
        const char* result;
        const char* answer;
    };
    // On the bad cells: all fifteen go, and the next tick wins. On the good
    // cells: the fifth of them takes the last life, and nothing follows.
    for (const Case& c : {Case{"bad cells", kB, 15, "hit", "subgame_won", "wonscreen"},
                          Case{"good cells", kA, 5, "owww", "subgame_lost", "lostscreen"}}) {
        SCOPED_TRACE(c.what);
        Draws(kA, kB);
        ASSERT_EQ(Play(Started() + ClickOn(c.clicked) + "wait 200\n"), 0);
        EXPECT_EQ(Problems(), Lines{});
        Lines expected = Sounds(c.sounds, c.sound);
        expected.push_back(std::string("message ") + c.result);
        expected = Then(expected, kBackToTheRoom);
        expected = Then(expected, {std::string("message cs_") + c.answer, std::string("screen ") + c.answer,
                                   "message cursor_hand"});
        EXPECT_EQ(FromTheStart(), expected);
    }
}

TEST_F(ClickGameReplay, AtHardTheCellsDriftEvery75Ms)
{
    folder.Put("game/DifficultyLevel.txt", "Hard\r\n");
    Draws(kA, kB, 2, 3);  // good cells down and right, bad cells up and left
    ASSERT_EQ(Play(Started() + "snapshot start.bmp\nwait 750\nsnapshot drifted.bmp\n"), 0);
    EXPECT_EQ(Problems(), Lines{});
    const std::string start = Snapshot("start.bmp");
    EXPECT_EQ(PixelOf(start, kA.x, kA.y), kGood);
    EXPECT_EQ(PixelOf(start, kB.x, kB.y), kBad);

    // Ten ticks in 750 ms: each top-left corner has moved ten steps.
    const std::string drifted = Snapshot("drifted.bmp");
    const Point good = {kA.x + 10 * 2, kA.y + 10 * 3};
    const Point bad = {kB.x - 10 * 2, kB.y - 10 * 3};
    EXPECT_EQ(PixelOf(drifted, good.x, good.y), kGood);
    EXPECT_EQ(PixelOf(drifted, good.x - 1, good.y), kScreen);
    EXPECT_EQ(PixelOf(drifted, good.x, good.y - 1), kScreen);
    EXPECT_EQ(PixelOf(drifted, bad.x, bad.y), kBad);
    EXPECT_EQ(PixelOf(drifted, bad.x - 1, bad.y), kScreen);
    EXPECT_EQ(PixelOf(drifted, bad.x, bad.y - 1), kScreen);
}

}  // namespace

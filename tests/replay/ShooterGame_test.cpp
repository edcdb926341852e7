// The shooter through the replay harness, on the sub-game fixture's shooter
// screen: a formation of two enemies at y 500 (anchors x 100 and 400), cells
// 20 by 20, the "hit" and "fire" sounds of its own, and the random numbers
// from --random.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/replay/FixtureGame.h"

namespace {

using fixturegame::Lines;
using fixturegame::PixelOf;

constexpr std::uint32_t kScreen = 0x0000A0;
constexpr std::uint32_t kEnemy = 0xE02020;
constexpr int kEnemyRow = 510;

class ShooterGame : public fixturegame::FixtureGameTest {
protected:
    void SetUp() override
    {
        CopyGame("subgame-game");
        fixturegame::PaintPictures(Game(),
                                   {{"screen-anim", 800, 600, 1},
                                    {"button-anim", 100, 100, 2},
                                    {"small-anim", 20, 20, 1},
                                    {"patient-anim", 400, 100, 1}},
                                   {{"Play1", {0x00FF00, 0x00FF00}},
                                    {"shooterscreen", {kScreen}},
                                    {"enemy", {kEnemy}},
                                    {"ship", {0x20E020}},
                                    {"shot", {0xF0F020}}});
    }

    // Into the room, the shooter's region of the patient, then Play1.
    static std::string Started() { return "wait 100\nclick 400 300\nclick 250 300\nwait 100\nclick 400 300\n"; }

    int RunWithDraws(const std::string& script, const std::string& draws)
    {
        folder.Put("draws.txt", draws + "\n");
        return Run(script, "", "--random '" + folder.Path() + "/draws.txt'");
    }

    // The fixture game has no music; a build without sound decoding reports
    // every sound file missing.
    Lines Problems() const
    {
        Lines lines = TraceLines({"warn", "box"});
        std::erase_if(lines, [](const std::string& line) {
            return line == "warn /Info/doodle.wma: is missing; it stays silent" ||
                   (!kSounds && line.find("stays silent") != std::string::npos);
        });
        return lines;
    }
    long Sounds(const std::string& name) const
    {
        const Lines sounds = TraceLines({"sound"});
        return std::count_if(sounds.begin(), sounds.end(),
                             [&name](const std::string& line) { return line.ends_with(name + ".wma"); });
    }

    // The left edge of enemy 2 on its row (enemy 1 swings behind the stop
    // button).
    static int EnemyLeft(const std::string& snapshot)
    {
        for (int x = 390; x < 600; ++x)
            if (PixelOf(snapshot, x, kEnemyRow) == kEnemy)
                return x;
        return -1;
    }

#ifdef TW_WITH_FFMPEG
    static constexpr bool kSounds = true;
#else
    static constexpr bool kSounds = false;
#endif
};

// The path from the room to the shooter and its start.
const Lines kIntoTheShooter = {
    "screen introscreen",       "message cs_floor1room1", "screen floor1room1",  "message subgame_shooterscreen",
    "message cs_shooterscreen", "screen shooterscreen",   "message cursor_hand", "message hideobj_Play1"};

Lines Then(Lines road, const Lines& more)
{
    road.insert(road.end(), more.begin(), more.end());
    return road;
}

TEST_F(ShooterGame, ShotsUnderEachEnemyHitThemAllAndThePatientAnswersTheWin)
{
    // Draws "0": formation 1, speeds 3, line 2, and no enemy ever fires.
    // Enemy 1 swings from 100 to 250, enemy 2 from 400 to 550: a shot every
    // five ticks where each passes meets it.
    std::string script = Started() + "move 180 300\n";
    for (int i = 0; i < 40; ++i)
        script += "click 180 300\nwait 300\n";
    script += "move 480 300\n";
    for (int i = 0; i < 40; ++i)
        script += "click 480 300\nwait 300\n";
    ASSERT_EQ(RunWithDraws(script, "0"), 0);
    EXPECT_EQ(Problems(), Lines{});
    const Lines won = {"message subgame_won", "message subgamedone",  "message cs_floor1room1", "screen floor1room1",
                       "message cursor_hand", "message cs_wonscreen", "screen wonscreen",       "message cursor_hand"};
    EXPECT_EQ(Road(), Then(kIntoTheShooter, won));
    if (kSounds) {
        EXPECT_GE(Sounds("fire"), 2);
        EXPECT_EQ(Sounds("hit"), 2);
    }
}

TEST_F(ShooterGame, EnemiesFiringAtEveryChanceHitTheShipTwiceForOneLoss)
{
    // Draws "0.005": 150 r rounds to 1, so every visible enemy fires while a
    // shot is free; enemy 2's shots fall on the ship at x 400.
    ASSERT_EQ(RunWithDraws(Started() + "wait 3000\n", "0.005"), 0);
    EXPECT_EQ(Problems(), Lines{});
    const Lines lost = {"message subgame_lost", "message subgamedone", "message cs_floor1room1",
                        "screen floor1room1",   "message cursor_hand", "message cs_lostscreen",
                        "screen lostscreen",    "message cursor_hand"};
    EXPECT_EQ(Road(), Then(kIntoTheShooter, lost));
    if (kSounds) {
        EXPECT_EQ(Sounds("hit"), 2);
    }
}

TEST_F(ShooterGame, TheEnemiesSwingAtTheTicksOfTheDifficulty)
{
    struct Case {
        const char* difficulty;
        int intervalMs;
    };
    constexpr int kWaitMs = 1500;
    for (const Case& c : {Case{"normal", 60}, Case{"Hard", 50}}) {
        SCOPED_TRACE(c.difficulty);
        folder.Put("game/DifficultyLevel.txt", std::string(c.difficulty) + "\r\n");
        ASSERT_EQ(RunWithDraws(Started() + "wait " + std::to_string(kWaitMs) + "\nsnapshot swing.bmp\n", "0"), 0);
        EXPECT_EQ(Problems(), Lines{});
        // Shown at 400 + 3 (n - 1) after n running ticks.
        const int left = EnemyLeft(Snapshot("swing.bmp"));
        ASSERT_GT(left, 400);
        const int ticks = (left - 400) / 3 + 1;
        EXPECT_EQ((left - 400) % 3, 0);
        EXPECT_LE(std::abs(ticks - kWaitMs / c.intervalMs), 1) << "left edge " << left;
    }
}

}  // namespace

// The shooter's play area: its cells from the two files and the draws, the
// placing, the firing, the hits, the lives and the one result.
#include "subgames/shooter/PlayAreaObject_Shtr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Trace.h"
#include "tests/subgames/shooter/ShooterFixture.h"

namespace {

using shootertest::Lines;

const Lines kFourLineList = {"\\Info\\area\\ship\\data.txt", "\\Info\\area\\enemy\\data.txt",
                             "\\Info\\area\\enemy2\\data.txt", "\\Info\\area\\shot\\data.txt"};

// The names a started area holds, in order: the enemies, then the ten shots shot1 to shot10, then
// the ship cell111 last.
Lines WithShotsAndShip(Lines enemies)
{
    for (int b = 1; b <= 10; ++b)
        enemies.push_back("shot" + std::to_string(b));
    enemies.push_back("cell111");
    return enemies;
}

class Shooter : public shootertest::ShooterTest {
protected:
    // The y of a click is fixed at 300. The tests below show that only x counts: a shot starts at
    // the pointer's x on the ship's row.
    static void Click(PlayAreaObject_Shtr& area, std::int16_t x) { area.UpdateGameObject(x, 300, "mouseclick"); }
    // "startgame" shows the shots never fired too; they hide themselves on
    // their second update. The ship is then at (400, 535), 40 by 40.
    static void Settle(PlayAreaObject_Shtr& area) { Ticks(area, 2); }

    struct Anchor {
        std::int16_t x, y;
        bool operator==(const Anchor&) const = default;
    };
    // Gathers the goal of each shooter cell that is not marked good, in the order the area holds
    // its cells.
    static std::vector<Anchor> Anchors(const PlayAreaObject_Shtr& area)
    {
        std::vector<Anchor> anchors;
        for (const auto& cell : area.Cells())
            if (const auto ship = std::dynamic_pointer_cast<CellObject_Shooter>(cell); ship && !ship->IsGoodCell())
                anchors.push_back({ship->GetXGoal(), ship->GetYGoal()});
        return anchors;
    }
    std::shared_ptr<CellObject_Shooter> Ship(const PlayAreaObject_Shtr& area, const std::string& name) const
    {
        return CellNamed<CellObject_Shooter>(area, name);
    }
};

TEST_F(Shooter, TheDrawsChooseTheFormationEachEnemysLineAndTheSpeeds)
{
    // Points are x y pairs, and each star ends a formation. Here there are two formations, the
    // second of three enemies.
    Formations("100 50 300 50 * 100 40 250 90 400 40 *");
    WriteLines("Info/area/cells.txt", kFourLineList);
    // The formation, then per enemy its speed and its line, then the ship's speed.
    Draws({0.5f, 0.25f, 0.5f, 0.75f, 0.75f, 0.0f, 0.0f, 0.9f});
    auto area = Started(false);

    EXPECT_EQ(NamesOf(*area), WithShotsAndShip({"cell21", "cell32", "cell23"}));
    // Three enemies, ten shots and the ship.
    EXPECT_EQ(area->Cells().size(), 14u);
    EXPECT_EQ(area->FormationNumber(), 2);
    EXPECT_EQ(Anchors(*area), (std::vector<Anchor>{{100, 40}, {250, 90}, {400, 40}}));
    struct Expected {
        const char* name;
        std::int16_t speed, width;
    };
    for (const Expected& e : {Expected{"cell21", 4, 40}, Expected{"cell32", 4, 30}, Expected{"cell23", 3, 40},
                              Expected{"cell111", 5, 40}}) {
        SCOPED_TRACE(e.name);
        ASSERT_NE(Ship(*area, e.name), nullptr);
        EXPECT_EQ(Ship(*area, e.name)->Speed(), e.speed);
        EXPECT_EQ(Ship(*area, e.name)->Getwidth(), e.width);  // line 3 is the narrower enemy
        // Every cell, ship included, has the odds 150 once turned on.
        EXPECT_EQ(Ship(*area, e.name)->FireOdds(), 150);
    }
    const auto player = Ship(*area, "cell111");
    EXPECT_TRUE(player->IsGoodCell());
    EXPECT_EQ(player->GetXGoal(), 400);
    EXPECT_EQ(player->GetYGoal(), 535);
    EXPECT_TRUE(Shot(*area, 1)->IsGoodCell());
    EXPECT_EQ(Shot(*area, 10)->Getwidth(), 4);
    // Right after starting, no cell is shown yet.
    for (const auto& cell : area->Cells())
        EXPECT_FALSE(cell->GetVisible()) << cell->GetObjectName();
    EXPECT_EQ(Warnings(), Lines{});
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Shooter, TheFirstAndLastFormationsComeHalfAsOftenAndEveryEnemyLineEquallyOften)
{
    struct Case {
        const char* formations;
        bool fourLines;
        float formationDraw, lineDraw;
        std::int16_t formation;
        Lines enemies;
    };
    const std::vector<Case> cases = {
        {"1 1 * 2 2 * 3 3 *", false, 0.24f, 0.99f, 1, {"cell21"}},
        {"1 1 * 2 2 * 3 3 *", false, 0.25f, 0.0f, 2, {"cell21"}},
        {"1 1 * 2 2 * 3 3 *", false, 0.75f, 0.0f, 2, {"cell21"}},
        {"1 1 * 2 2 * 3 3 *", false, 0.76f, 0.0f, 3, {"cell21"}},
        {"1 1 2 2 *", false, 0.99f, 0.99f, 1, {"cell21", "cell22"}},
        {"1 1 *", true, 0.0f, 0.5f, 1, {"cell21"}},
        {"1 1 *", true, 0.0f, 0.51f, 1, {"cell31"}},
        {"1 1 *", true, 0.0f, 0.99f, 1, {"cell31"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formations) + " formation draw " + std::to_string(c.formationDraw) + " line draw " +
                     std::to_string(c.lineDraw));
        Formations(c.formations);
        if (c.fourLines)
            WriteLines("Info/area/cells.txt", kFourLineList);
        Draws({c.formationDraw, 0.0f, c.lineDraw});
        auto area = Started(false);
        EXPECT_EQ(area->FormationNumber(), c.formation);
        EXPECT_EQ(NamesOf(*area), WithShotsAndShip(c.enemies));
    }
}

TEST_F(Shooter, TheFormationFile)
{
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
        std::vector<Anchor> anchors;
        std::size_t warnings, boxes;
    };
    // Half to even: 100.5 gives 100, 101.5 gives 102, -0.5 gives 0 and "-7.5e" gives -8. A
    // byte-order mark is skipped. Points after the last star are dropped. "* 100 40 *" makes the
    // first formation empty, and the draw 0 picks it, so there are no enemies and no warning.
    const std::vector<Case> cases = {
        {"one line", "100 40 200.5 60 * 300 70 *", {{100, 40}, {200, 60}}, 0, 0},
        {"halves to the even pixel", "100.5 40 101.5 -0.5 *", {{100, 40}, {102, 0}}, 0, 0},
        {"saved with line ends", "100 40\r\n200 60 *\r\n300 70 *\r\n", {{100, 40}, {200, 60}}, 0, 0},
        {"saved with a byte-order mark",
         "\xEF\xBB\xBF"
         "100 40 *",
         {{100, 40}},
         0,
         0},
        {"tabs and runs of white space", "\t100\t 40  \n\n200\t60\t*", {{100, 40}, {200, 60}}, 0, 0},
        {"what follows the last star, an incomplete point too", "100 40 * 300 70 400", {{100, 40}}, 0, 0},
        {"tokens read as their leading numbers", "12abc 40x abc -7.5e *", {{12, 40}, {0, -8}}, 0, 0},
        {"words the number reader takes for infinity are no numbers", "Info 40 12 nan *", {{0, 40}, {12, 0}}, 0, 0},
        {"an empty formation", "* 100 40 *", {}, 0, 0},
        {"no star: no formation, told", "100 40 200 60", {}, 1, 0},
        {"an empty file: no formation, told", "", {}, 1, 0},
        {"no file: its box", nullptr, {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case stands for a run of its own, where its mistake is new.
        platform::ForgetReportedMistakes();
        if (c.text)
            Formations(c.text);
        else
            Remove("Info/shooterdata.txt");
        Draws({0.0f});
        // Load sets the area up, and TurnOn reads the files. The trace is cleared between the two,
        // so only what TurnOn reports is counted.
        auto area = Load(std::make_shared<PlayAreaObject_Shtr>());
        trace.lines.clear();
        const std::size_t boxesBefore = Boxes().size();
        area->TurnOn();
        EXPECT_EQ(Anchors(*area), c.anchors);
        // Besides its enemies, each area holds the ten shots and the ship.
        EXPECT_EQ(area->Cells().size(), c.anchors.size() + 11);
        ASSERT_EQ(Warnings().size(), c.warnings);
        if (c.warnings) {
            EXPECT_NE(Warnings()[0].find("shooterdata.txt"), std::string::npos) << Warnings()[0];
        }
        ASSERT_EQ(Boxes().size() - boxesBefore, c.boxes);
        if (c.boxes) {
            EXPECT_NE(Boxes().back().text.find("shooterdata.txt not found"), std::string::npos);
        }
        // An area with no enemies reports the win on the first tick after "startgame", right after
        // showing its play object.
        if (c.anchors.empty()) {
            Send(*area, "startgame");
            area->UpdateGameData();
            EXPECT_EQ(screen->messages, (Lines{"showobj_Play1", "subgame_won"}));
        }
        screen->messages.clear();
    }
}

// Builds a formation text of count copies of piece.
std::string Repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// A formation file past its bounds keeps what lies within them and says
// what it left out; a draw near 1 chooses the last formation kept.
TEST_F(Shooter, TheFormationFileIsReadNoFurtherThanItsBounds)
{
    struct Case {
        const char* what;
        std::string text;
        std::int16_t formations;
        std::size_t enemies;
        const char* told;
    };
    // 150 points keep only the first 100. Of 300 formations, 256 are kept, and the draw 0.999
    // picks the 256th. After 20000 numbers, reading stops past 16384 tokens, before the second
    // formation's star, so one formation is left. The 65600 spaces push "30 40 *" past 64 KiB, so
    // it is never read.
    const std::vector<Case> cases = {
        {"a formation of more enemies than a screen shows", Repeated("10 20 ", 150) + "*", 1, 100,
         "shooterdata.txt: has a formation of more than 100 enemies"},
        {"more formations than the bound", Repeated("10 20 * ", 300), 256, 1,
         "shooterdata.txt: holds more than 256 formations"},
        {"more numbers than the bound", "10 20 * " + Repeated("1 ", 20000) + "*", 1, 1,
         "shooterdata.txt: holds more than 16384 numbers and stars"},
        {"longer than 64 KiB", "10 20 * " + std::string(65600, ' ') + "30 40 *", 1, 1,
         "shooterdata.txt: is longer than 64 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ForgetReportedMistakes();
        Formations(c.text);
        Draws({0.999f});
        auto area = Load(std::make_shared<PlayAreaObject_Shtr>());
        trace.lines.clear();
        area->TurnOn();
        EXPECT_EQ(area->FormationNumber(), c.formations);
        EXPECT_EQ(Anchors(*area).size(), c.enemies);
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_NE(Warnings()[0].find(c.told), std::string::npos) << Warnings()[0];
    }
}

// A 200-line list: the ship first, enemies, the shots' file at index 101 and, last, a path to no
// file. Only the first 102 lines are read, so the missing path opens no box.
TEST_F(Shooter, ACellListOfMoreLinesThanAFormationCanUseIsCutAndTold)
{
    Lines list(200, "\\Info\\area\\enemy\\data.txt");
    list.front() = "\\Info\\area\\ship\\data.txt";
    list[101] = "\\Info\\area\\shot\\data.txt";
    list.back() = "\\Info\\area\\nowhere\\data.txt";
    WriteLines("Info/area/cells.txt", list);
    auto area = Load(std::make_shared<PlayAreaObject_Shtr>());
    trace.lines.clear();
    area->TurnOn();
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("cells.txt: holds more than 102 cell data files"), std::string::npos) << Warnings()[0];
    // Line 102 serves as the shots' file: the last line of the file is not read.
    EXPECT_EQ(Shot(*area, 1)->Getwidth(), 4);
    EXPECT_EQ(Boxes().size(), 0u);
}

TEST_F(Shooter, ACellListThatCannotServeMakesNoCellsIsToldOnceAndTheFirstTickWins)
{
    struct Case {
        const char* what;
        Lines cellList;  // empty: no file
        const char* line6;
        const char* named;  // in the one warning; nullptr: a box
        std::size_t cells;
    };
    const std::vector<Case> cases = {
        {"missing", {}, "<CurrentDirectory>\\settings.txt", nullptr, 0},
        {"two paths among blank lines",
         {"", "\\Info\\area\\ship\\data.txt", "  ", "", "\\Info\\area\\shot\\data.txt", ""},
         "<CurrentDirectory>\\settings.txt",
         "cells.txt",
         0},
        {"absent: the data file names no settings", {"unused"}, "nothing", "data.txt", 0},
        {"blank lines among three paths are skipped",
         {"\\Info\\area\\ship\\data.txt", "", "\\Info\\area\\enemy\\data.txt", "\t", "\\Info\\area\\shot\\data.txt",
          ""},
         "<CurrentDirectory>\\settings.txt",
         "",
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.cellList.empty())
            Remove("Info/area/cells.txt");
        else
            WriteLines("Info/area/cells.txt", c.cellList);
        WriteAreaData(c.line6);
        auto area = Load(std::make_shared<PlayAreaObject_Shtr>());
        trace.lines.clear();
        const std::size_t boxesBefore = Boxes().size();
        area->TurnOn();
        EXPECT_EQ(area->Cells().size(), c.cells);
        EXPECT_EQ(area->GetChildren()->Count(), c.cells);
        if (!c.named) {
            EXPECT_EQ(Warnings(), Lines{});
            ASSERT_EQ(Boxes().size() - boxesBefore, 1u);
            EXPECT_NE(Boxes().back().text.find("cells.txt not found"), std::string::npos);
        } else if (*c.named) {
            ASSERT_EQ(Warnings().size(), 1u);
            EXPECT_NE(Warnings()[0].find(c.named), std::string::npos) << Warnings()[0];
            EXPECT_EQ(Boxes().size(), boxesBefore);
        } else {
            EXPECT_EQ(Warnings(), Lines{});
        }
        // Even after a click and two ticks, an area without cells sends "subgame_won" only once.
        if (c.cells == 0) {
            Send(*area, "startgame");
            Click(*area, 400);
            area->UpdateGameData();
            area->UpdateGameData();
            EXPECT_EQ(screen->messages, (Lines{"showobj_Play1", "subgame_won"}));
        }
        screen->messages.clear();
    }
}

// Without a cell list the report names the file that should have named one;
// a game-settings file that is missing shows its box and nothing more.
TEST_F(Shooter, WithoutACellListTheReportNamesTheRealCauseOrTheBoxAlone)
{
    struct Case {
        const char* what;
        const char* line6;
        Lines settings;       // empty: no file
        const char* warning;  // nullptr: none
        const char* box;      // nullptr: none
    };
    const Case cases[] = {
        {"no game-settings file", "<CurrentDirectory>\\settings.txt", {}, nullptr, "settings.txt not found"},
        {"no cell list on line 4",
         "<CurrentDirectory>\\settings.txt",
         {"a game", "3", "1", "", "-", "-"},
         "settings.txt: names no cell list for the shooter on line 4",
         nullptr},
        {"the data file names no settings", "nothing", {}, "data.txt: names no game-settings file on line 6", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.settings.empty())
            Remove("Info/area/settings.txt");
        else
            WriteLines("Info/area/settings.txt", c.settings);
        WriteAreaData(c.line6);
        const std::size_t boxesBefore = Boxes().size();
        trace.lines.clear();
        auto area = Load(std::make_shared<PlayAreaObject_Shtr>());
        area->TurnOn();
        EXPECT_TRUE(area->Cells().empty());
        if (c.warning) {
            ASSERT_EQ(Warnings().size(), 1u);
            EXPECT_NE(Warnings()[0].find(c.warning), std::string::npos) << Warnings()[0];
        } else {
            EXPECT_EQ(Warnings(), Lines{});
        }
        ASSERT_EQ(Boxes().size() - boxesBefore, c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_NE(Boxes().back().text.find(c.box), std::string::npos) << Boxes().back().text;
        }
    }
}

// Four running ticks with a click on each fire nothing. The click after the fifth fires. A second
// click before another tick fires nothing, and so does one after four more ticks. The click after
// the tenth tick fires the second shot.
TEST_F(Shooter, AClickFiresOnlyAfterFiveRunningTicksAndThenEveryFifth)
{
    auto area = Started();
    for (int tick = 1; tick <= 4; ++tick) {
        area->UpdateGameData();
        Click(*area, 321);
        EXPECT_EQ(SoundsPlayed("fire"), 0) << "after running tick " << tick;
    }
    EXPECT_EQ(VisibleShots(*area), 0u);
    area->UpdateGameData();
    Click(*area, 321);
    EXPECT_EQ(SoundsPlayed("fire"), 1);
    ASSERT_TRUE(Shot(*area, 1)->GetVisible());
    EXPECT_TRUE(Shot(*area, 1)->IsGoodCell());
    EXPECT_EQ(Shot(*area, 1)->GetXGoal(), 321);  // the pointer's x, the ship's row
    EXPECT_EQ(Shot(*area, 1)->GetYGoal(), 535);
    // This click comes before any further tick, so it fires nothing.
    Click(*area, 321);
    Ticks(*area, 4);
    Click(*area, 321);
    EXPECT_EQ(VisibleShots(*area), 1u);
    area->UpdateGameData();
    Click(*area, 321);
    EXPECT_EQ(VisibleShots(*area), 2u);
    EXPECT_EQ(SoundsPlayed("fire"), 2);
}

TEST_F(Shooter, TheMoveSetsTheShipsGoalWhichItReachesAtTheNextTick)
{
    auto area = Started();
    // The pointer's y of 100 is ignored: the ship keeps its row at 535.
    area->UpdateGameObject(650, 100, "mouseover");
    const auto player = Ship(*area, "cell111");
    EXPECT_EQ(player->GetXGoal(), 650);
    EXPECT_EQ(player->GetYGoal(), 535);
    area->UpdateGameData();
    EXPECT_EQ(player->Getxpos(), 650);
    EXPECT_EQ(player->Getypos(), 535);
}

TEST_F(Shooter, AtMostTenShotsFly)
{
    auto area = Started();
    Settle(*area);
    for (int i = 0; i < 11; ++i)
        area->EnemyFire(static_cast<std::int16_t>(20 * i), 100);
    EXPECT_EQ(VisibleShots(*area), 10u);
    EXPECT_EQ(Shot(*area, 10)->GetXGoal(), 180);  // the eleventh found none free
    EXPECT_FALSE(Shot(*area, 10)->IsGoodCell());
    // Settle plus three ticks makes five running ticks. A click is allowed to fire then, yet with
    // every shot in flight nothing is fired.
    Ticks(*area, 3);
    Click(*area, 400);
    EXPECT_EQ(SoundsPlayed("fire"), 0);
}

TEST_F(Shooter, OneShotHitsTwoOverlappingEnemiesAndTheNextTickIsWon)
{
    // Both enemies have the same point, so a single shot overlaps both of them.
    Formations("100 480 100 480 *");
    auto area = Started();
    Ticks(*area, 5);
    const auto first = Ship(*area, "cell21");
    // 20 pixels right of the enemy's shown x is the middle of a 40-pixel-wide enemy.
    Click(*area, static_cast<std::int16_t>(first->Getxpos() + 20));
    int tick = 0;
    while (first->GetVisible() && tick < 10) {
        area->UpdateGameData();
        ++tick;
    }
    EXPECT_EQ(tick, 5);  // shown at 535, 523, 511, 499: inside the enemies' rows at the fifth test
    EXPECT_FALSE(Ship(*area, "cell22")->GetVisible());
    EXPECT_EQ(SoundsPlayed("hit"), 2);
    // Both hits come in the same tick. The win waits for the next tick.
    EXPECT_EQ(Shot(*area, 1)->GetCurrentState(), "bad");
    EXPECT_EQ(screen->messages, Lines{});
    area->UpdateGameData();
    EXPECT_EQ(screen->messages, Lines{"subgame_won"});
}

TEST_F(Shooter, AnEnemysShotCostsOneLifeAndTheSecondHitLosesOnce)
{
    auto area = Started();
    Settle(*area);
    area->EnemyFire(405, 500);
    // Bottoms at 510, 522, 534, then 546 on the ship; 558 and 570 would hit again.
    Ticks(*area, 4);
    // The life is taken on the fifth tick, not the fourth.
    EXPECT_EQ(area->Lives(), 2);
    area->UpdateGameData();
    EXPECT_EQ(area->Lives(), 1);
    EXPECT_EQ(SoundsPlayed("hit"), 1);
    // The shot that hit is hidden, and it takes no second life on later ticks.
    Ticks(*area, 3);
    EXPECT_EQ(area->Lives(), 1);
    EXPECT_FALSE(Shot(*area, 1)->GetVisible());

    area->EnemyFire(405, 500);
    Ticks(*area, 5);
    // The second loss of a life ends the game: "subgame_lost" is sent once and every cell is
    // removed.
    EXPECT_EQ(screen->messages, Lines{"subgame_lost"});
    EXPECT_TRUE(area->Cells().empty());
}

TEST_F(Shooter, TheLastLifeLostInATickWithoutEnemiesSendsOnlyTheLoss)
{
    auto area = Started();
    Settle(*area);
    // Leaves the ship one life, so this hit is the last one.
    area->DecrementLife(1);
    area->EnemyFire(405, 500);
    Ticks(*area, 4);
    // Hiding the one enemy leaves none in the same tick that takes the last life, and only the
    // loss is sent, not a win.
    Ship(*area, "cell21")->LetVisible(false);
    area->UpdateGameData();
    EXPECT_EQ(screen->messages, Lines{"subgame_lost"});
}

TEST_F(Shooter, AShotAboveTheFieldDoesNotHitTheShipBelowIt)
{
    auto area = Started();
    Settle(*area);
    area->EnemyFire(405, -11);  // its bottom edge at y -1 on the next test
    Ticks(*area, 2);
    // After two ticks the shot has moved down 12 to y 1. It is still far above the ship at 535, so
    // no life is lost.
    EXPECT_EQ(Shot(*area, 1)->Getypos(), 1);
    EXPECT_EQ(area->Lives(), 2);
    EXPECT_EQ(SoundsPlayed("hit"), 0);
}

TEST_F(Shooter, CellsLeftAfterAcceptedCellKeepTheirRoles)
{
    Formations("100 40 300 40 *");
    {
        SCOPED_TRACE("the ship taken");
        auto area = Started();
        // Accepting a selected cell removes it: 13 cells become 12.
        Send(*area, "selectcell111");
        Send(*area, "acceptedcell");
        ASSERT_EQ(area->Cells().size(), 12u);
        // Without the ship, clicks fire nothing and an enemy's shot costs no life.
        Ticks(*area, 5);
        Click(*area, 400);
        EXPECT_EQ(VisibleShots(*area), 0u);
        EXPECT_EQ(SoundsPlayed("fire"), 0);
        area->EnemyFire(405, 500);
        Ticks(*area, 10);
        EXPECT_EQ(area->Lives(), 2);
        // The first update shows the anchor, and each later one adds speed 3, so fifteen ticks
        // give 100 + 3 × 14.
        EXPECT_EQ(Ship(*area, "cell21")->Getxpos(), 100 + 3 * 14);  // the enemies swing on
        EXPECT_EQ(screen->messages, Lines{});
    }
    {
        SCOPED_TRACE("an enemy taken");
        auto area = Started();
        Send(*area, "selectcell21");
        Send(*area, "acceptedcell");
        ASSERT_EQ(area->Cells().size(), 12u);
        Ticks(*area, 5);
        Click(*area, 400);
        area->UpdateGameData();
        ASSERT_TRUE(Shot(*area, 1)->GetVisible());
        EXPECT_EQ(Shot(*area, 1)->Getypos(), 535);  // a player's shot still, flying up
        EXPECT_TRUE(Ship(*area, "cell22")->GetVisible());
        // Six updates put cell22 at 300 + 3 × 5.
        EXPECT_EQ(Ship(*area, "cell22")->Getxpos(), 300 + 3 * 5);
        EXPECT_EQ(screen->messages, Lines{});
    }
}

}  // namespace

// The click game's play area on cells with real data files: 40 by 40
// pictures, a sound each ("owww" for the good cells, "hit" for the bad) and
// a state named after the data file each cell loaded. The draws are
// scripted, so every cell's steps and place are known.
#include "subgames/clickgame/PlayAreaObject_Bob.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/globals/GlobalVariables.h"
#include "engine/logic/TimerCallbacks.h"
#include "platform/time/ScriptedRandom.h"
#include "subgames/clickgame/CellDataFiles.h"
#include "subgames/clickgame/CellObject_Bobbler.h"
#include "support/FakeGameObject.h"
#include "tests/platform/BmpFixtures.h"
#include "tests/subgames/StandInGame.h"

namespace {

using subgametest::Lines;

// The sub-game screen: its name gives the cells' folder; it writes down the
// messages that reach it.
class ClicksScreen final : public FakeGameObject {
public:
    ClicksScreen() { LetObjectName("clicks"); }
    void HandleMessage(const std::string& message, const GameObjectPtr&, bool, bool&) override
    {
        messages.push_back(message);
    }
    Lines messages;
};

struct Place {
    int x, y;
};

// Draws that give each cell in turn steps 0 and the place; x must be a
// multiple of 100 and y of 150, so that the draws are exact.
std::vector<float> StillCellsAt(const std::vector<Place>& places)
{
    std::vector<float> draws;
    for (const Place& place : places)
        draws.insert(draws.end(), {0.5f, 0.5f, place.x / 800.0f, place.y / 600.0f});
    return draws;
}

constexpr Place kA = {100, 150};
constexpr Place kB = {600, 450};
// Good cells at A and bad cells at B, cells added later alike.
const std::vector<float> kGoodAtABadAtB = StillCellsAt({kA, kB});

class ClickGame : public subgametest::SubgameTest {
protected:
    void SetUp() override
    {
        SubgameTest::SetUp();
        const std::vector<std::uint32_t> red(40 * 40, 0xE00000);
        folder.Put("Info/clicks/picture.bmp", bmpfixtures::Bmp24(40, 40, red));
        WriteLines("Info/clicks/anim.txt", {"\\Info\\clicks\\picture.bmp", "\\Info\\clicks\\frames.txt", "still", "100",
                                            "nonloop", "nothing", "still", "statedone"});
        WriteLines("Info/clicks/frames.txt", {"still", "nothing", "stable", "stable", "0", "0", "40", "40", "-"});
        for (const char* sound : {"owww", "hit"}) {
            WriteLines(std::string("Info/clicks/") + sound + ".txt",
                       {sound, std::string("\\Info\\clicks\\") + sound + ".wav", "nonloop", "-"});
            folder.Put(std::string("Info/clicks/") + sound + ".wma", "x");
            decoder.Lasts(std::string(sound) + ".wma", 0.2);
        }
        for (const std::string file :
             {"gooddata", "cell1data", "cell2data", "cell3data", "cell4data", "cell5data", "cell6data"}) {
            WriteLines("Info/clicks/" + file + "-states.txt", {"default", "nothing", "still", "nothing", "-", "-", file,
                                                               "nothing", "nothing", "nothing", "-", "-"});
            WriteLines("Info/clicks/" + file + ".txt",
                       {"\\Info\\clicks\\" + file + "-states.txt", "\\Info\\clicks\\anim.txt",
                        file == "gooddata" ? "\\Info\\clicks\\owww.txt" : "\\Info\\clicks\\hit.txt", "nothing", "-"});
        }
    }
    void TearDown() override
    {
        platform::SetRandom(installed);
        SubgameTest::TearDown();
    }

    // An area loaded under the screen and turned on with these draws, then
    // started; the screen's messages and the trace so far cleared.
    std::shared_ptr<PlayAreaObject_Bob> Started(const std::vector<float>& draws)
    {
        random = std::make_unique<platform::ScriptedRandom>(draws);
        platform::SetRandom(random.get());
        auto area = std::make_shared<PlayAreaObject_Bob>();
        std::int16_t width = 0;
        std::int16_t height = 0;
        area->LoadObject("playareabobbler", "playarea", folder.Path() + "\\Info\\area\\data.txt", 0, clicks, width,
                         height, "nothing", area, "", 0);
        area->TurnOn();
        Send(*area, "startgame");
        clicks->messages.clear();
        trace.lines.clear();
        return area;
    }

    static void Send(PlayAreaObject_Bob& area, const std::string& message)
    {
        bool isValid = false;
        area.HandleMessage(message, nullptr, false, isValid);
    }
    static void ClickAt(PlayAreaObject_Bob& area, Place place)
    {
        area.UpdateGameObject(static_cast<std::int16_t>(place.x + 1), static_cast<std::int16_t>(place.y + 1),
                              "mouseclick");
    }
    void Tick(PlayAreaObject_Bob& area) { SubgameTest::Tick(area.GameUpdateTimerID()); }

    // The sounds played, "owww" or "hit" each.
    Lines Sounds() const
    {
        Lines sounds;
        for (const std::string& line : trace.lines)
            if (line.starts_with("sound "))
                sounds.push_back(line.find("owww") != std::string::npos ? "owww" : "hit");
        return sounds;
    }
    static int VisibleCount(const PlayAreaObject_Bob& area, const std::string& type)
    {
        int count = 0;
        for (const auto& cell : area.Cells())
            count += cell->GetObjectType() == type && cell->GetVisible();
        return count;
    }
    static CellObject_Bobbler& CellNumber(const PlayAreaObject_Bob& area, std::size_t n)
    {
        return dynamic_cast<CellObject_Bobbler&>(*area.Cells().at(n - 1));
    }
    static void HideGoodCells(const PlayAreaObject_Bob& area)
    {
        for (const auto& cell : area.Cells())
            if (cell->GetObjectType() == "good")
                cell->LetVisible(false);
    }

    std::shared_ptr<ClicksScreen> clicks = std::make_shared<ClicksScreen>();
    std::unique_ptr<platform::ScriptedRandom> random;
    platform::Random* installed = &platform::GetRandom();
};

TEST_F(ClickGame, TurningOnBuildsThirtyCellsFromTheDrawsInTheScreensFolder)
{
    // Cell 1: steps from 0 and 0.75, place from 0.25 and 0.25; then all
    // cells still at (400, 300).
    auto area = Started({0.0f, 0.75f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(area->Cells().size(), 30u);
    EXPECT_EQ(area->CellsMade(), 30);
    EXPECT_EQ(area->GameState(), 1);
    EXPECT_EQ(area->Lives(), 5);
    const CellObject_Bobbler& first = CellNumber(*area, 1);
    EXPECT_EQ(first.GetHDisposition(), -4);
    EXPECT_EQ(first.GetVDisposition(), 2);
    EXPECT_EQ(CellNumber(*area, 1).Getxpos(), 200);
    EXPECT_EQ(CellNumber(*area, 1).Getypos(), 150);
    EXPECT_EQ(CellNumber(*area, 2).Getxpos(), 400);
    EXPECT_EQ(CellNumber(*area, 2).Getypos(), 300);
    for (std::size_t n = 1; n <= 30; ++n) {
        CellObject_Bobbler& cell = CellNumber(*area, n);
        EXPECT_EQ(cell.GetObjectName(), "cell" + std::to_string(n));
        EXPECT_EQ(cell.GetObjectType(), n % 2 == 1 ? "good" : "bad");
        EXPECT_TRUE(cell.GetVisible());
        EXPECT_EQ(cell.Getwidth(), 40);  // the first frame's size
    }
    // The inner object holds the same cells in the same order.
    const auto children = area->BaseObject()->GetChildren();
    ASSERT_EQ(children->Count(), 30u);
    EXPECT_EQ(children->At(29), area->Cells().at(29));
}

TEST_F(ClickGame, OneClickOnThirtyStackedCellsLosesTheGameAtTheFifthGoodCell)
{
    auto area = Started({0.5f});  // every cell still at (400, 300)
    ClickAt(*area, {400, 300});
    // The walk: cell1 good (4 lives, cells 31 to 33 made, at the point but
    // not examined), cell2 bad and hidden, ... cell9 takes the last life.
    EXPECT_EQ(Sounds(), (Lines{"owww", "hit", "owww", "hit", "owww", "hit", "owww", "hit", "owww"}));
    EXPECT_EQ(area->Lives(), 0);
    EXPECT_EQ(area->CellsMade(), 42);
    EXPECT_EQ(clicks->messages, (Lines{"showobj_Play1", "subgame_lost"}));
    EXPECT_TRUE(area->Cells().empty());
    EXPECT_EQ(area->BaseObject()->GetChildren()->Count(), 0u);

    // Nothing after the result.
    ClickAt(*area, {400, 300});
    Tick(*area);
    Send(*area, "startgame");
    ClickAt(*area, {400, 300});
    EXPECT_EQ(clicks->messages, (Lines{"showobj_Play1", "subgame_lost"}));
    EXPECT_EQ(Sounds().size(), 9u);
}

TEST_F(ClickGame, TheLastLifeAddsNoCellsToTheEndedGame)
{
    // Cell 1 alone at A, so each click costs one life; 42 cells of draws,
    // so a second TurnOn builds the same field again.
    std::vector<Place> places(42, kB);
    places[0] = kA;
    auto area = Started(StillCellsAt(places));
    for (int i = 0; i < 4; ++i)
        ClickAt(*area, kA);
    EXPECT_EQ(area->Lives(), 1);
    EXPECT_EQ(area->CellsMade(), 42);

    // Turned on again without being rebuilt: 30 cells made, the one life left.
    area->TurnOn();
    Send(*area, "startgame");
    clicks->messages.clear();
    ClickAt(*area, kA);
    EXPECT_EQ(area->Lives(), 0);
    EXPECT_EQ(area->CellsMade(), 30);
    EXPECT_EQ(clicks->messages, (Lines{"showobj_Play1", "subgame_lost"}));
}

TEST_F(ClickGame, EveryVisibleCellUnderThePointIsHandledInListOrder)
{
    // Cells 1 (good), 2 (bad) and 3 (good) at A, the others at B; the cells
    // added take the draws from the start again, so 31 to 33 land at A too.
    std::vector<Place> places(30, kB);
    places[0] = places[1] = places[2] = kA;
    auto area = Started(StillCellsAt(places));
    ClickAt(*area, kA);
    EXPECT_EQ(Sounds(), (Lines{"owww", "hit", "owww"}));
    EXPECT_EQ(area->Lives(), 3);
    EXPECT_EQ(area->CellsMade(), 36);
    ASSERT_EQ(area->Cells().size(), 36u);
    EXPECT_FALSE(CellNumber(*area, 2).GetVisible());
    EXPECT_TRUE(CellNumber(*area, 1).GetVisible());  // a good cell stays, to cost a life again
    EXPECT_TRUE(CellNumber(*area, 31).GetVisible());
    EXPECT_EQ(clicks->messages, Lines{});

    // Each cell loaded the file of its number from the screen's folder.
    for (std::size_t n = 1; n <= 36; ++n) {
        const auto side = n <= 30 && n % 2 == 1 ? CellSide::Good : CellSide::Bad;
        std::string file = CellDataFileName(static_cast<std::int16_t>(n), side).substr(1);
        file.resize(file.size() - 4);
        EXPECT_NE(CellNumber(*area, n).QueryObjState(file), nullptr) << "cell " << n << " " << file;
        EXPECT_EQ(CellNumber(*area, n).GetObjectType(), side == CellSide::Good ? "good" : "bad");
    }

    // The next click finds the good cells again and cells 31 to 33; the two
    // good cells bring cells 37 to 42 (39 made when the second comes).
    trace.lines.clear();
    ClickAt(*area, kA);
    EXPECT_EQ(Sounds(), (Lines{"owww", "owww", "hit", "hit", "hit"}));
    EXPECT_EQ(area->Lives(), 1);
    EXPECT_EQ(area->CellsMade(), 42);
}

TEST_F(ClickGame, TheTickEndsTheGameByTheVisibleCells)
{
    struct Case {
        const char* what;
        bool clickBadCellsAway;
        bool hideGoodCells;
        Lines messages;
    };
    for (const Case& c : {Case{"bad cells clicked away", true, false, {"showobj_Play1", "subgame_won"}},
                          Case{"no cell visible at all", true, true, {"showobj_Play1", "subgame_won"}},
                          Case{"good cells hidden from outside", false, true, {"showobj_Play1", "subgame_lost"}},
                          Case{"both kinds visible", false, false, {}}}) {
        SCOPED_TRACE(c.what);
        auto area = Started(kGoodAtABadAtB);
        if (c.clickBadCellsAway)
            ClickAt(*area, kB);
        if (c.hideGoodCells)
            HideGoodCells(*area);
        EXPECT_EQ(clicks->messages, Lines{});  // a click never ends a game as won
        Tick(*area);
        EXPECT_EQ(clicks->messages, c.messages);
        Tick(*area);
        EXPECT_EQ(clicks->messages, c.messages);  // one result
    }
}

TEST_F(ClickGame, TicksMoveEveryCellHiddenOrNot)
{
    // Every cell starts with steps -4 and -5 at (400, 300); the first tick
    // moves them before the second notices anything.
    auto area = Started({0.0f, 0.0f, 0.5f, 0.5f});
    CellNumber(*area, 2).LetVisible(false);
    Tick(*area);
    for (const std::size_t n : {1u, 2u, 30u}) {
        EXPECT_EQ(CellNumber(*area, n).Getxpos(), 396) << "cell " << n;
        EXPECT_EQ(CellNumber(*area, n).Getypos(), 295) << "cell " << n;
    }
}

TEST_F(ClickGame, StopAndStartBringBackTheBadCellsButNotTheLives)
{
    // Cell 1 alone at A, the other good cells at C, the bad cells at B.
    constexpr Place kC = {400, 300};
    std::vector<Place> places;
    for (int n = 1; n <= 30; ++n)
        places.push_back(n == 1 ? kA : n % 2 == 1 ? kC : kB);
    auto area = Started(StillCellsAt(places));
    ClickAt(*area, kA);  // a life, and cells 31 to 33 at A, B and C
    ClickAt(*area, kB);  // 16 bad cells
    EXPECT_EQ(VisibleCount(*area, "bad"), 2);
    Send(*area, "stopgame");
    EXPECT_EQ(clicks->messages, Lines{"showobj_Play1"});
    EXPECT_EQ(VisibleCount(*area, "good"), 0);

    // Stopped: no tick ends it, no click counts, nothing moves.
    trace.lines.clear();
    const std::int16_t x = CellNumber(*area, 1).Getxpos();
    Tick(*area);
    ClickAt(*area, kA);
    EXPECT_EQ(Sounds(), Lines{});
    EXPECT_EQ(CellNumber(*area, 1).Getxpos(), x);

    Send(*area, "startgame");
    EXPECT_EQ(VisibleCount(*area, "bad"), 18);
    EXPECT_EQ(VisibleCount(*area, "good"), 15);
    EXPECT_EQ(area->Lives(), 4);
    EXPECT_EQ(area->CellsMade(), 33);
    Tick(*area);
    EXPECT_EQ(clicks->messages, Lines{"showobj_Play1"});
}

TEST_F(ClickGame, PointerMovesNeverChangeTheGame)
{
    auto area = Started(kGoodAtABadAtB);
    area->UpdateGameObject(kA.x + 1, kA.y + 1, "mouseover");
    area->UpdateGameObject(kB.x + 1, kB.y + 1, "mouseover");
    EXPECT_EQ(Sounds(), Lines{});
    EXPECT_EQ(area->Lives(), 5);
    EXPECT_EQ(VisibleCount(*area, "bad"), 15);
}

TEST_F(ClickGame, TheGameTimerRunsEvery75MsAtHardAnd100MsElse)
{
    for (const auto& [difficulty, interval] :
         {std::pair{"Hard", 75}, std::pair{"hard", 75}, std::pair{"Normal", 100}, std::pair{"Easy", 100}}) {
        GlobalVariables::g_strDifficulty = difficulty;
        auto area = Started({0.5f});
        const auto live = timers.m_live.find(area->GameUpdateTimerID());
        ASSERT_NE(live, timers.m_live.end());
        EXPECT_EQ(live->second.intervalMs, interval) << difficulty;
        area->TurnOff();
    }
}

}  // namespace

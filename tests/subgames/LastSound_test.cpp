// The sound of the event that ends a game is heard to its end: the end drops
// the cells, but a sound a cell has started plays on. One table for the four
// games, won and lost (the puzzle's tiles are also taken away at a stop),
// each played to its end on cells of one plain kind whose sounds last 139 ms
// of the virtual clock; the table looks at the players, not at the trace.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/ScriptedRandom.h"
#include "subgames/bricks/PlayAreaObject_Bkr.h"
#include "subgames/clickgame/PlayAreaObject_Bob.h"
#include "subgames/puzzle/PlayAreaObject_Square.h"
#include "subgames/shooter/PlayAreaObject_Shtr.h"
#include "support/HeardSounds.h"
#include "tests/platform/BmpFixtures.h"
#include "tests/subgames/bricks/BrickGameTest.h"
#include "tests/subgames/StandInGame.h"

namespace {

using brickstest::NamedScreen;
using subgametest::Lines;

constexpr int kCellSize = 20;
constexpr std::int64_t kSoundMs = 139;
constexpr int kMostTicks = 400;

// The rows below play the games through the fixture, so it is open to them.
class LastSound : public subgametest::SubgameTest {
public:
    void SetUp() override
    {
        SubgameTest::SetUp();
        platform::SetMedia(&listening);
        previousRandom = &platform::GetRandom();
        Draws({0.0f});
        WriteCommonCell();
        for (int n = 1; n <= 5; ++n)
            WriteCellData("Info/bricks/cell" + std::to_string(n) + "data.txt");
        WriteCellData("Info/bricks/balldata.txt");
        WriteCellData("Info/bricks/paddledata.txt");
        WriteCellData("Info/clicks/gooddata.txt");
        for (int n = 1; n <= 6; ++n)
            WriteCellData("Info/clicks/cell" + std::to_string(n) + "data.txt");
        // The shooter's cell list (the player, an enemy, the shots) and one
        // enemy near the bottom.
        WriteLines("Info/area/cells.txt",
                   {"\\Info\\cells\\data.txt", "\\Info\\cells\\data.txt", "\\Info\\cells\\data.txt"});
        folder.Put("Info/shooterdata.txt", "100 480 *");
        // The puzzle: 3 by 3 tiles of the same cell, one second to play.
        WriteLines("Info/puzzle/data.txt", {"\\Info\\area\\states.txt", "nothing", "nothing", "nothing", "-",
                                            "<CurrentDirectory>\\square.txt"});
        Lines square = {"\\Info\\cells\\data.txt", "1", "3", "100", "250", "150"};
        for (int k = 1; k <= 8; ++k)
            square.push_back("p" + std::to_string(k));
        WriteLines("Info/puzzle/square.txt", square);
    }
    void TearDown() override
    {
        platform::SetRandom(previousRandom);
        SubgameTest::TearDown();
    }

    // One cell for every game: a plain picture, the states the games enter
    // and the four sounds they play.
    void WriteCommonCell()
    {
        folder.Put(
            "Info/cells/picture.bmp",
            bmpfixtures::Bmp24(kCellSize, kCellSize, std::vector<std::uint32_t>(kCellSize * kCellSize, 0x3060C0)));
        Lines states;
        for (const std::string state : {"default", "bad", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"})
            states.insert(states.end(), {state, "nothing", "still", "nothing", "-", "-"});
        WriteLines("Info/cells/states.txt", states);
        WriteLines("Info/cells/anim.txt", {"\\Info\\cells\\picture.bmp", "\\Info\\cells\\frames.txt", "still", "100",
                                           "loop", "nothing", "f1", "statedone"});
        WriteLines("Info/cells/frames.txt", {"f1", "nothing", "stable", "stable", "0", "0", std::to_string(kCellSize),
                                             std::to_string(kCellSize), "-"});
        Lines sounds;
        for (const std::string sound : {"hit", "owww", "bounce", "fire"}) {
            sounds.insert(sounds.end(), {sound, "\\Info\\sounds\\" + sound + ".wav", "nonloop", "-"});
            folder.Put("Info/sounds/" + sound + ".wma", "x");
            decoder.Lasts(sound + ".wma", kSoundMs / 1000.0);
        }
        WriteLines("Info/cells/sounds.txt", sounds);
        WriteCellData("Info/cells/data.txt");
    }
    void WriteCellData(const std::string& relative) const
    {
        WriteLines(relative, {"\\Info\\cells\\states.txt", "\\Info\\cells\\anim.txt", "\\Info\\cells\\sounds.txt",
                              "nothing", "-"});
    }

    void Draws(std::vector<float> numbers)
    {
        random = std::make_unique<platform::ScriptedRandom>(std::move(numbers));
        platform::SetRandom(random.get());
    }

    // An area of the kind under a sub-game screen of that name, turned on
    // and started.
    template <class Area>
    std::shared_ptr<Area> Started(const std::string& screenName, const std::string& dataFile = "area")
    {
        auto area = std::make_shared<Area>();
        sub->LetObjectName(screenName);
        std::int16_t width = 0;
        std::int16_t height = 0;
        area->LoadObject("playarea", "playarea", folder.Path() + "\\Info\\" + dataFile + "\\data.txt", 0, sub, width,
                         height, "nothing", area, "unused", 0);
        area->TurnOn();
        bool isValid = false;
        area->HandleMessage("startgame", nullptr, false, isValid);
        return area;
    }

    // A game tick, the clock moving first as the game timer would.
    void Tick(PlayAreaFrame& area, std::int64_t ms)
    {
        headless.Clock().Advance(ms);
        area.UpdateGameData();
    }

    soundtest::ListeningMedia listening{*media};
    std::shared_ptr<NamedScreen> sub = std::make_shared<NamedScreen>();
    platform::Random* previousRandom = nullptr;
    std::unique_ptr<platform::ScriptedRandom> random;
};

// The shooter's ship of that side: the player (good) or the first enemy.
std::shared_ptr<CellObject_Shooter> Ship(const PlayAreaObject_Shtr& area, bool good)
{
    for (const auto& cell : area.Cells())
        if (const auto ship = std::dynamic_pointer_cast<CellObject_Shooter>(cell); ship && ship->IsGoodCell() == good)
            return ship;
    return nullptr;
}

// How a row plays its game to the end; answers the area.
using Play = std::function<std::shared_ptr<PlayAreaFrame>(LastSound&)>;

struct Row {
    const char* game;
    const char* end;
    // What the sub-game screen last hears from the area.
    const char* result;
    // The file of the last sound the game starts.
    const char* lastSound;
    Play play;
};

// The third lost ball: the ball's "hit".
std::shared_ptr<PlayAreaFrame> BrickGameLost(LastSound& test)
{
    auto area = test.Started<PlayAreaObject_Bkr>("bricks");
    area->DecrementLife(2);
    area->Ball()->Letxpos(400);
    area->Ball()->Letypos(590);
    test.Tick(*area, 75);
    return area;
}

// The last brick's "bounce", a tick before the win.
std::shared_ptr<PlayAreaFrame> BrickGameWon(LastSound& test)
{
    auto area = test.Started<PlayAreaObject_Bkr>("bricks");
    for (const auto& brick : area->Cells())
        brick->LetVisible(brick->GetObjectName() == "cell1");
    area->Ball()->Letxpos(155);  // on brick 1, at (150, 0)
    area->Ball()->Letypos(5);
    test.Tick(*area, 75);
    test.Tick(*area, 75);
    return area;
}

// Every cell still at the place of its kind: a click on the good cells'
// place takes five lives at once, five "owww"; one on the bad cells' place
// hides them all, each with a "hit", and the next tick wins.
std::vector<float> StillGoodAndBadCells()
{
    return {0.5f, 0.5f, 100 / 800.0f, 150 / 600.0f, 0.5f, 0.5f, 600 / 800.0f, 450 / 600.0f};
}

std::shared_ptr<PlayAreaFrame> ClickGameLost(LastSound& test)
{
    test.Draws(StillGoodAndBadCells());
    auto area = test.Started<PlayAreaObject_Bob>("clicks");
    area->UpdateGameObject(101, 151, "mouseclick");
    return area;
}

std::shared_ptr<PlayAreaFrame> ClickGameWon(LastSound& test)
{
    test.Draws(StillGoodAndBadCells());
    auto area = test.Started<PlayAreaObject_Bob>("clicks");
    area->UpdateGameObject(601, 451, "mouseclick");
    test.Tick(*area, 100);
    return area;
}

// The player's shots at the one enemy until one hits it: its "hit", and the
// next tick wins.
std::shared_ptr<PlayAreaFrame> ShooterWon(LastSound& test)
{
    test.Draws({0.0f});
    auto area = test.Started<PlayAreaObject_Shtr>("shooterscreen");
    const auto enemy = Ship(*area, false);
    for (int tick = 0; tick < kMostTicks && !area->HasEnded(); ++tick) {
        if (enemy->GetVisible())
            area->UpdateGameObject(static_cast<std::int16_t>(enemy->Getxpos() + kCellSize / 2), 300, "mouseclick");
        test.Tick(*area, 60);
    }
    return area;
}

// An enemy's shot on the player with one life left: the player's "hit".
std::shared_ptr<PlayAreaFrame> ShooterLost(LastSound& test)
{
    test.Draws({0.0f});
    auto area = test.Started<PlayAreaObject_Shtr>("shooterscreen");
    area->DecrementLife(1);
    test.Tick(*area, 60);
    test.Tick(*area, 60);  // the shots shown by the start hide again
    const auto player = Ship(*area, true);
    area->EnemyFire(static_cast<std::int16_t>(player->Getxpos() + 5), 480);
    for (int tick = 0; tick < kMostTicks && !area->HasEnded(); ++tick)
        test.Tick(*area, 60);
    return area;
}

// A tile pressed ("owww") at every tick until the time is up.
std::shared_ptr<PlayAreaFrame> PuzzleLost(LastSound& test)
{
    test.Draws({0.0f});
    auto area = test.Started<PlayAreaObject_Square>("puzzlescreen", "puzzle");
    test.Tick(*area, 10);
    for (int tick = 0; tick < kMostTicks && !area->HasEnded(); ++tick) {
        const auto tile = area->Tiles().front();
        tile->UpdateGameObject(static_cast<std::int16_t>(tile->Getxpos() + 5),
                               static_cast<std::int16_t>(tile->Getypos() + 5), "mousedown");
        test.Tick(*area, 10);
    }
    return area;
}

// A tile pressed, and the game stopped at once: the tiles are taken away.
std::shared_ptr<PlayAreaFrame> PuzzleStopped(LastSound& test)
{
    test.Draws({0.0f});
    auto area = test.Started<PlayAreaObject_Square>("puzzlescreen", "puzzle");
    test.Tick(*area, 10);
    const auto tile = area->Tiles().front();
    tile->UpdateGameObject(static_cast<std::int16_t>(tile->Getxpos() + 5),
                           static_cast<std::int16_t>(tile->Getypos() + 5), "mousedown");
    bool isValid = false;
    area->HandleMessage("stopgame", nullptr, false, isValid);
    EXPECT_TRUE(area->Tiles().empty());
    return area;
}

TEST_F(LastSound, TheSoundOfTheEventThatEndsAGameIsHeardToItsEnd)
{
    const Row rows[] = {
        {"brick game", "lost", "subgame_lost", "hit.wma", BrickGameLost},
        {"brick game", "won", "subgame_won", "bounce.wma", BrickGameWon},
        {"click game", "lost", "subgame_lost", "owww.wma", ClickGameLost},
        {"click game", "won", "subgame_won", "hit.wma", ClickGameWon},
        {"shooter", "lost", "subgame_lost", "hit.wma", ShooterLost},
        {"shooter", "won", "subgame_won", "hit.wma", ShooterWon},
        {"puzzle", "lost", "subgame_lost", "owww.wma", PuzzleLost},
        {"puzzle", "stopped", "hideobj_Scoring1", "owww.wma", PuzzleStopped},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.game) + " " + row.end);
        sub->messages.clear();
        const std::size_t before = listening.Sounds().size();
        const std::shared_ptr<PlayAreaFrame> area = row.play(*this);
        ASSERT_FALSE(sub->messages.empty());
        EXPECT_EQ(sub->messages.back(), row.result);
        ASSERT_GT(listening.Sounds().size(), before) << "no sound was played";
        const std::shared_ptr<const soundtest::HeardSound> last = listening.Sounds().back();
        EXPECT_EQ(last->file, row.lastSound);

        // No sound the game played is stopped: each plays to its end, or
        // until the game itself plays another on the same cell. The cells
        // are gone meanwhile.
        headless.Clock().Advance(kSoundMs - 1);
        for (std::size_t i = before; i < listening.Sounds().size(); ++i) {
            const soundtest::HeardSound& sound = *listening.Sounds()[i];
            if (sound.cutMs) {
                EXPECT_EQ(sound.cutBy, soundtest::Cut::Replaced)
                    << sound.file << " stopped after " << *sound.cutMs - sound.startMs << " ms";
            }
        }
        headless.Clock().Advance(1000);
        EXPECT_EQ(last->HeardMs(headless.Clock().NowMs()), kSoundMs);
        EXPECT_FALSE(last->cutMs);
        area->Release(false);
    }
}

}  // namespace

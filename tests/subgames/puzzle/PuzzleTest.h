#pragma once
// The puzzle's fixture: a 3 by 3 board of pitch 100 from (250, 150), a time
// limit of 60 s, tiles whose states p1 to p8 show the pieces and whose script
// tells the area "tilescript" on every mouse action it sees, scripted random
// draws, and helpers that deal, click and tick.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/Random.h"
#include "platform/time/ScriptedRandom.h"
#include "platform/headless/VirtualClock.h"
#include "subgames/puzzle/PlayAreaObject_Square.h"
#include "tests/subgames/StandInGame.h"

namespace puzzletest {

using subgametest::Lines;

// The draws that deal pieces 1 to 8 in order on a 3 by 3 board.
inline const std::vector<float> kInOrder = {0, 0.125F, 0.25F, 0.375F, 0.5F, 0.625F, 0.75F, 0.875F};

class PuzzleTest : public subgametest::SubgameTest {
protected:
    void SetUp() override
    {
        SubgameTest::SetUp();
        WriteAreaData("<CurrentDirectory>\\square.txt");
        WriteSettings("60", "3");
        Lines states;
        for (int k = 1; k <= 8; ++k)
            states.insert(states.end(), {"p" + std::to_string(k), "nothing", "nothing", "tell", "-", "-"});
        WriteLines("Info/area/tile/states.txt", states);
        WriteLines("Info/area/tile/scripts.txt", {"tell", "<CurrentDirectory>\\tell.txt", "-"});
        WriteLines("Info/area/tile/tell.txt", {"mtp tilescript"});
        WriteLines("Info/area/tile/data.txt",
                   {"<CurrentDirectory>\\states.txt", "nothing", "nothing", "<CurrentDirectory>\\scripts.txt", "-"});
        original = &platform::GetRandom();
        clock = &headless.Clock();
    }
    void TearDown() override
    {
        platform::SetRandom(original);
        platform::SetClock(&headless.Clock());
        SubgameTest::TearDown();
    }

    void WriteSettings(const std::string& limit, const std::string& size, const Lines& names = PieceNames()) const
    {
        Lines lines = {"<CurrentDirectory>\\tile\\data.txt", limit, size, "100", "250", "150"};
        lines.insert(lines.end(), names.begin(), names.end());
        WriteLines("Info/area/square.txt", lines);
    }
    static Lines PieceNames()
    {
        Lines names;
        for (int k = 1; k <= 8; ++k)
            names.push_back("p" + std::to_string(k));
        return names;
    }

    // The game's random numbers from now on, in order, then again.
    void Draws(std::vector<float> numbers)
    {
        scripted = std::make_unique<platform::ScriptedRandom>(std::move(numbers));
        platform::SetRandom(scripted.get());
    }

    std::shared_ptr<PlayAreaObject_Square> TurnedOn()
    {
        auto area = Load(std::make_shared<PlayAreaObject_Square>());
        area->TurnOn();
        screen->messages.clear();
        return area;
    }
    // Turned on and dealt with these draws; every tile shown at home.
    std::shared_ptr<PlayAreaObject_Square> Dealt(const std::vector<float>& draws = kInOrder)
    {
        auto area = TurnedOn();
        Draws(draws);
        Send(area, "startgame");
        Ticks(area, 1);
        return area;
    }

    static void Send(const std::shared_ptr<PlayAreaObject_Square>& area, const std::string& message)
    {
        bool isValid = true;
        area->HandleMessage(message, nullptr, false, isValid);
        EXPECT_TRUE(isValid);
    }

    // Game ticks, the virtual clock moving 10 ms before each, as the 1 ms
    // timer ticks on this platform.
    void Ticks(const std::shared_ptr<PlayAreaObject_Square>& area, int count)
    {
        for (int i = 0; i < count; ++i) {
            clock->Advance(10);
            area->UpdateGameData();
        }
    }

    // The tile at board position p (from 1), by the piece it shows.
    static std::shared_ptr<CellObject_Square> TileAt(const PlayAreaObject_Square& area, int p)
    {
        const std::string name = "p" + std::to_string(area.Board()[static_cast<std::size_t>(p - 1)]);
        for (const auto& tile : area.Tiles())
            if (tile->GetCurrentState() == name)
                return tile;
        return nullptr;
    }
    // A press on the middle of the tile at board position p.
    static void Press(PlayAreaObject_Square& area, int p, const std::string& action = "mousedown")
    {
        const auto tile = TileAt(area, p);
        ASSERT_TRUE(tile) << "no tile at " << p;
        PressTile(*tile, action);
    }
    static void PressTile(CellObject_Square& tile, const std::string& action = "mousedown")
    {
        tile.UpdateGameObject(static_cast<std::int16_t>(tile.Getxpos() + 5),
                              static_cast<std::int16_t>(tile.Getypos() + 5), action);
    }

    // The game's time from now on.
    void UseClock(platform::VirtualClock& other)
    {
        clock = &other;
        platform::SetClock(clock);
    }

    platform::VirtualClock* clock = nullptr;
    platform::Random* original = nullptr;
    std::unique_ptr<platform::ScriptedRandom> scripted;
};

}  // namespace puzzletest

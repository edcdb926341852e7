/*
 * A test fixture for the shooter subgame. SetUp writes the files a shooter loads into the test
 * folder: four cell folders, two sound files, a cell list and a formation file. It also swaps the
 * global random source for a scripted one, and TearDown puts the old source back. Started loads a
 * PlayAreaObject_Shtr, turns it on and optionally sends "startgame". It then clears the screen
 * messages and the trace, so a test sees only what follows. The static helpers find cells by name,
 * run game ticks and send messages, while SoundsPlayed and Warnings filter the recorded trace
 * lines.
 */
#pragma once
// The shooter on a small program folder: a ship 40 by 40, enemies 40 by 20
// (line 3 of the cell list: 30 by 20), shots 4 by 10, each a plain opaque
// picture with the states "default" and "bad" and the sounds "hit" and
// "fire"; a formation file; and scripted random numbers.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/Random.h"
#include "platform/time/ScriptedRandom.h"
#include "subgames/shooter/PlayAreaObject_Shtr.h"
#include "tests/platform/BmpFixtures.h"
#include "tests/subgames/StandInGame.h"

namespace shootertest {

using subgametest::Lines;

class ShooterTest : public subgametest::SubgameTest {
protected:
    void SetUp() override
    {
        SubgameTest::SetUp();
        // The global source is saved before Draws replaces it, so that TearDown can restore it.
        previousRandom = &platform::GetRandom();
        // Every test starts with a one-value script of 0; a test calls Draws again to script its
        // own numbers.
        Draws({0.0f});
        WriteCell("ship", 40, 40);
        WriteCell("enemy", 40, 20);
        WriteCell("enemy2", 30, 20);
        WriteCell("shot", 4, 10);
        for (const char* sound : {"hit", "fire"}) {
            // Each sound gets a one-byte file, and the decoder reports it as lasting 0.01.
            folder.Put("Info/sounds/" + std::string(sound) + ".wma", "x");
            decoder.Lasts(std::string(sound) + ".wma", 0.01);
        }
        // The cell list beside the area's settings, its first line through
        // the area's own folder.
        WriteLines("Info/area/cells.txt", {"<CurrentDirectory>\\ship\\data.txt", "\\Info\\area\\enemy\\data.txt",
                                           "\\Info\\area\\shot\\data.txt"});
        // The default formation file; a test rewrites it through Formations before it loads the
        // area.
        Formations("100 40 *");
    }
    void TearDown() override
    {
        // The global is restored before the fixture's ScriptedRandom is destroyed, so it never
        // points at a freed object.
        platform::SetRandom(previousRandom);
        SubgameTest::TearDown();
    }

    void Draws(std::vector<float> numbers)
    {
        // Assigning the new source frees the previous one, so the global is re-pointed on the next
        // line before anything draws again.
        random = std::make_unique<platform::ScriptedRandom>(std::move(numbers));
        platform::SetRandom(random.get());
    }
    void Formations(const std::string& text) const { folder.Put("Info/shooterdata.txt", text); }
    // A file that is already missing is not an error here, because std::filesystem::remove then
    // just returns false.
    void Remove(const std::string& relative) const { std::filesystem::remove(folder.Path() + "/" + relative); }

    // A cell folder below the area's: one frame of a plain colour.
    void WriteCell(const std::string& name, int width, int height) const
    {
        // dir is the path that folder.Put takes, while macro is the same folder written the way
        // the data files name it, with backslashes from the root.
        const std::string dir = "Info/area/" + name + "/";
        const std::string macro = "\\Info\\area\\" + name + "\\";
        WriteLines(dir + "data.txt", {macro + "states.txt", macro + "anim.txt", macro + "sounds.txt", "nothing", "-"});
        // Two states, "default" and "bad", each written as six lines.
        WriteLines(dir + "states.txt", {"default", "nothing", "still", "nothing", "-", "-", "bad", "nothing", "still",
                                        "nothing", "-", "-"});
        WriteLines(dir + "anim.txt",
                   {macro + "picture.bmp", macro + "frames.txt", "still", "100", "loop", "nothing", "f1", "statedone"});
        WriteLines(dir + "frames.txt",
                   {"f1", "nothing", "stable", "stable", "0", "0", std::to_string(width), std::to_string(height), "-"});
        WriteLines(dir + "sounds.txt", {"hit", "\\Info\\sounds\\hit.wav", "nonloop", "-", "fire",
                                        "\\Info\\sounds\\fire.wav", "nonloop", "-"});
        // One frame, f1, spans the whole picture from (0, 0), and every pixel has the same colour.
        folder.Put(dir + "picture.bmp",
                   bmpfixtures::Bmp24(width, height, std::vector<std::uint32_t>(width * height, 0x3060C0)));
    }

    // A shooter loaded, turned on and (unless told otherwise) started.
    std::shared_ptr<PlayAreaObject_Shtr> Started(bool start = true)
    {
        auto area = Load(std::make_shared<PlayAreaObject_Shtr>());
        area->TurnOn();
        if (start) {
            bool isValid = false;
            // The validity flag that HandleMessage reports is ignored.
            area->HandleMessage("startgame", nullptr, false, isValid);
        }
        screen->messages.clear();
        trace.lines.clear();
        return area;
    }

    static Lines NamesOf(const PlayAreaObject_Shtr& area)
    {
        Lines names;
        for (const auto& cell : area.Cells())
            names.push_back(cell->GetObjectName());
        return names;
    }
    template <class Cell>
    static std::shared_ptr<Cell> CellNamed(const PlayAreaObject_Shtr& area, const std::string& name)
    {
        // The first cell with that name wins. A cell of the wrong type gives null, just as a
        // missing name does.
        for (const auto& cell : area.Cells())
            if (cell->GetObjectName() == name)
                return std::dynamic_pointer_cast<Cell>(cell);
        return nullptr;
    }
    static std::shared_ptr<CellObject_Shot> Shot(const PlayAreaObject_Shtr& area, int b)
    {
        return CellNamed<CellObject_Shot>(area, "shot" + std::to_string(b));
    }
    static std::size_t VisibleShots(const PlayAreaObject_Shtr& area)
    {
        std::size_t visible = 0;
        // Only shot1 to shot10 are counted, and a missing shot counts as not visible.
        for (int b = 1; b <= 10; ++b)
            visible += Shot(area, b) && Shot(area, b)->GetVisible() ? 1 : 0;
        return visible;
    }

    static void Ticks(PlayAreaObject_Shtr& area, int count)
    {
        for (int i = 0; i < count; ++i)
            area.UpdateGameData();
    }
    static void Send(PlayAreaObject_Shtr& area, const std::string& message)
    {
        bool isValid = false;
        area.HandleMessage(message, nullptr, false, isValid);
    }

    // Sounds played since the last clear, by file name ("hit", "fire").
    long SoundsPlayed(const std::string& sound) const
    {
        return std::count_if(trace.lines.begin(), trace.lines.end(), [&sound](const std::string& line) {
            // The trace records sounds by their .wma name, so "hit" matches any line ending in
            // "hit.wma".
            return line.starts_with("sound ") && line.ends_with(sound + ".wma");
        });
    }
    Lines Warnings() const
    {
        Lines warnings;
        for (const std::string& line : trace.lines)
            if (line.starts_with("warn "))
                warnings.push_back(line);
        return warnings;
    }

    platform::Random* previousRandom = nullptr;
    std::unique_ptr<platform::ScriptedRandom> random;
};

}  // namespace shootertest

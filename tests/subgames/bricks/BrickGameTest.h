#pragma once
// The fixture of the brick game's tests: the screen "bricks" (a named object
// that writes down the messages reaching it) and its cell files in
// "\Info\bricks\", each a plain opaque box. Brick file n is 10 + n pixels
// square, so a brick's size tells which file it was loaded from; the ball
// and the paddle are 20 by 20. Bricks sound "brickbounce.wma", the ball
// "ballbounce.wma" and "hit.wma", so the trace tells them apart.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/ForwardingObject.h"
#include "subgames/bricks/PlayAreaObject_Bkr.h"
#include "tests/platform/BmpFixtures.h"
#include "tests/subgames/StandInGame.h"

namespace brickstest {

using subgametest::Lines;

// A sub-game screen with a name, writing down each message.
class NamedScreen final : public ForwardingObject {
public:
    void HandleMessage(const std::string& message, const GameObjectPtr&, bool, bool&) override
    {
        messages.push_back(message);
    }
    Lines messages;
};

class BrickGameTest : public subgametest::SubgameTest {
protected:
    void SetUp() override
    {
        SubgameTest::SetUp();
        bricksScreen->LetObjectName("bricks");
        for (const char* sound : {"brickbounce", "ballbounce", "hit"}) {
            folder.Put(std::string("Info/sounds/") + sound + ".wma", "x");
            decoder.Lasts(std::string(sound) + ".wma", 0.05);
        }
        for (int n = 1; n <= 5; ++n)
            WriteCell("cell" + std::to_string(n) + "data.txt", 10 + n, {{"bounce", "brickbounce"}});
        WriteCell("balldata.txt", 20, {{"bounce", "ballbounce"}, {"hit", "hit"}});
        WriteCell("paddledata.txt", 20, {});
    }

    struct Sound {
        const char* name;
        const char* file;
    };
    // A cell file of \Info\bricks\ for a square box of that size.
    void WriteCell(const std::string& dataFile, int size, const std::vector<Sound>& sounds) const
    {
        const std::string stem = dataFile.substr(0, dataFile.find('.'));
        const std::string at = "\\Info\\bricks\\" + stem;
        WriteLines("Info/bricks/" + dataFile, {at + "states.txt", at + "anim.txt",
                                               sounds.empty() ? "nothing" : at + "sounds.txt", "nothing", "-"});
        WriteLines("Info/bricks/" + stem + "states.txt", {"default", "nothing", "still", "nothing", "-", "-"});
        WriteLines("Info/bricks/" + stem + "anim.txt",
                   {at + ".bmp", at + "frames.txt", "still", "100", "nonloop", "nothing", "still", "statedone"});
        WriteLines("Info/bricks/" + stem + "frames.txt",
                   {"still", "nothing", "stable", "stable", "0", "0", std::to_string(size), std::to_string(size), "-"});
        Lines soundLines;
        for (const Sound& sound : sounds)
            soundLines.insert(soundLines.end(),
                              {sound.name, std::string("\\Info\\sounds\\") + sound.file + ".wma", "noloop", "nothing"});
        if (!sounds.empty())
            WriteLines("Info/bricks/" + stem + "sounds.txt", soundLines);
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size), 0x804020);
        folder.Put("Info/bricks/" + stem + ".bmp", bmpfixtures::Bmp24(size, size, pixels));
    }

    // The area loaded under the screen and turned on, waiting for "startgame".
    std::shared_ptr<PlayAreaObject_Bkr> TurnedOn()
    {
        auto area = std::make_shared<PlayAreaObject_Bkr>();
        std::int16_t width = 0;
        std::int16_t height = 0;
        area->LoadObject("playareablinker", "playarea", folder.Path() + "\\Info\\area\\data.txt", 0, bricksScreen,
                         width, height, "nothing", area, "unused", 0);
        area->TurnOn();
        return area;
    }
    std::shared_ptr<PlayAreaObject_Bkr> Started()
    {
        auto area = TurnedOn();
        Send(*area, "startgame");
        bricksScreen->messages.clear();
        trace.lines.clear();
        return area;
    }

    static void Send(GameObject& area, const std::string& message)
    {
        bool isValid = false;
        area.HandleMessage(message, nullptr, false, isValid);
    }

    // The sounds played since the last look, by file name, and forgets them.
    Lines SoundsPlayed()
    {
        Lines sounds;
        for (const std::string& line : trace.lines)
            if (line.starts_with("sound "))
                sounds.push_back(line.substr(line.find_last_of("\\/") + 1));
        trace.lines.clear();
        return sounds;
    }

    std::shared_ptr<NamedScreen> bricksScreen = std::make_shared<NamedScreen>();
};

}  // namespace brickstest

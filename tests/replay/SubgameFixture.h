#pragma once
// The sub-game fixture game (tests/fixtures/subgame-game) made ready to play:
// its pictures painted in plain colours (by object folder name, the rest
// grey), the puzzle's tiles, the brick game's and the click game's cells;
// with the way into one of its sub-game screens and its problems read from
// the trace.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/replay/BrickCells.h"
#include "tests/replay/FixtureGame.h"
#include "tests/replay/PuzzleTiles.h"
#include "tests/replay/SubgameMedia.h"

namespace subgamefixture {

using fixturegame::Lines;

constexpr std::uint32_t kPlay = 0x00FF00;
constexpr std::uint32_t kScreen = 0x0000A0;

// The pictures painted and the puzzle's tiles made, for tests of one game.
inline void Prepare(const std::filesystem::path& game, const fixturegame::Colours& colours)
{
    fixturegame::PaintPictures(game, subgamemedia::kPictureSizes, colours);
    puzzletiles::Prepare(game);
}

class SubgameFixtureTest : public fixturegame::FixtureGameTest {
protected:
    // The colours of more objects, by folder name, beside the screens' and
    // Play1's.
    void CopyAndPaint(const fixturegame::Colours& more = {})
    {
        CopyGame("subgame-game");
        fixturegame::Colours colours = {{"Play1", {kPlay, kPlay}},
                                        {"shooterscreen", {kScreen}},
                                        {"puzzlescreen", {kScreen}},
                                        {"bricksscreen", {kScreen}},
                                        {"clicksscreen", {kScreen}}};
        colours.insert(more.begin(), more.end());
        Prepare(Game(), colours);
        ASSERT_EQ(brickcells::MakeCells(Game()), "");
        subgamemedia::AddClickGameCells(folder);
    }

    // From the intro into the room, then a click on the patient's region
    // (0 to 3, left to right) that starts one sub-game.
    static std::string EnterSubgame(int region)
    {
        return "wait 100\nclick 400 300\nclick " + std::to_string(250 + 100 * region) + " 300\nwait 100\n";
    }

    // The fixture game has no music, so the one warning that says so is not a problem.
    Lines Problems() const
    {
        Lines lines = TraceLines({"warn", "box"});
        std::erase(lines, std::string("warn /Info/doodle.wma: is missing; it stays silent"));
        return lines;
    }
};

}  // namespace subgamefixture

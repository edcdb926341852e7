#pragma once
// The sub-game fixture game made ready to play: its pictures painted in plain
// colours (by object folder name, the rest grey) and its puzzle's tiles.

#include <filesystem>

#include "tests/replay/FixtureGame.h"
#include "tests/replay/PuzzleTiles.h"

namespace subgamefixture {

inline void Prepare(const std::filesystem::path& game, const fixturegame::Colours& colours)
{
    fixturegame::PaintPictures(game,
                               {{"screen-anim", 800, 600, 1},
                                {"button-anim", 100, 100, 2},
                                {"small-anim", 20, 20, 1},
                                {"patient-anim", 400, 100, 1}},
                               colours);
    puzzletiles::Prepare(game);
}

}  // namespace subgamefixture

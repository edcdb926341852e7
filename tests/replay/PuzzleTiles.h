#pragma once
// The tiles of the sub-game fixture's puzzle: their picture, eight frames of
// 90 by 90 (piece k in colour kPieceColours[k-1]), and their sound "owww",
// taken from the example game as built (a game built without FFmpeg has
// none).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/replay/FixtureGame.h"

namespace puzzletiles {

inline constexpr std::array<std::uint32_t, 8> kPieceColours = {0xE00000, 0xE08000, 0xE0E000, 0x00E000,
                                                               0x00E0E0, 0x0000E0, 0x8000E0, 0xE000E0};
inline const char* const kTileFolder = "Info/screens/puzzlescreen/playarea/tile";

inline void Prepare(const std::filesystem::path& game)
{
    fixturegame::PaintPictures(game, {{"tile-anim", 90, 90, 8}},
                               {{"tile", std::vector<std::uint32_t>(kPieceColours.begin(), kPieceColours.end())}});
    const std::filesystem::path sound =
        std::filesystem::path(TW_EXAMPLE_GAME_DIR) / "Info/screens/introscreen/lamp/click.wma";
    if (std::filesystem::exists(sound))
        std::filesystem::copy_file(sound, game / kTileFolder / "owww.wma",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace puzzletiles

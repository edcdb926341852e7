#pragma once
// The sizes of the sub-game fixture game's pictures, and the pictures and
// sounds of its click game's cells (Info\clicksscreen\): 40 by 40 cells,
// green when good and red when bad, and the sounds "owww" and "hit" (made
// only where sounds decode).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/BmpFixtures.h"
#include "tests/platform/TempFolder.h"
#include "tests/replay/FixtureGame.h"

#ifdef TW_WITH_FFMPEG
#include "tools/soundgen/Synth.h"
#include "tools/soundgen/WmaFile.h"
#endif

namespace subgamemedia {

// By animation file, as fixturegame::PaintPictures takes them.
inline const std::vector<fixturegame::PictureSize> kPictureSizes = {{"screen-anim", 800, 600, 1},
                                                                    {"button-anim", 100, 100, 2},
                                                                    {"small-anim", 20, 20, 1},
                                                                    {"patient-anim", 400, 100, 1}};

constexpr std::uint32_t kGood = 0x00C000;
constexpr std::uint32_t kBad = 0xC00000;
constexpr int kCellSize = 40;

// The click game's cell media into the game copied to the folder's "game".
inline void AddClickGameCells(const platform::testing::TempFolder& folder)
{
    for (const auto& [name, colour] : {std::pair{"good", kGood}, std::pair{"bad", kBad}})
        folder.Put(std::string("game/Info/clicksscreen/") + name + ".bmp",
                   bmpfixtures::Bmp24(kCellSize, kCellSize, std::vector<std::uint32_t>(kCellSize * kCellSize, colour)));
#ifdef TW_WITH_FFMPEG
    for (const char* sound : {"owww", "hit"})
        EXPECT_EQ(soundgen::WriteWma(folder.Path() + "/game/Info/clicksscreen/" + sound + ".wma",
                                     soundgen::Tone(440.0, 0.1, 0.5, 22050)),
                  "");
#endif
}

}  // namespace subgamemedia

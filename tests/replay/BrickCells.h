#pragma once
// The brick screen's cells in the sub-game fixture (the folder
// Info/bricksscreen/cells): their pictures in plain colours and, where FFmpeg is built in,
// their sounds "bounce" and "hit". Every test that enters the brick screen
// makes them first.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/BmpFixtures.h"

#ifdef TW_WITH_FFMPEG
#include "tools/soundgen/Synth.h"
#include "tools/soundgen/WmaFile.h"
#endif

namespace brickcells {

namespace fs = std::filesystem;

constexpr std::uint32_t kBrick = 0x00A0FF;
constexpr std::uint32_t kBall = 0xFF2020;
constexpr std::uint32_t kPaddle = 0xFFFF00;

inline fs::path CellFolder(const fs::path& game) { return game / "Info" / "bricksscreen" / "cells"; }

inline void Paint(const fs::path& game, const std::string& name, int width, int height, std::uint32_t colour)
{
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), colour);
    std::ofstream(CellFolder(game) / (name + ".bmp"), std::ios::binary) << bmpfixtures::Bmp24(width, height, pixels);
}

// Bricks of size by size pixels; the frames file says 20 by 20 until then.
inline void MakeBricks(const fs::path& game, int size)
{
    std::ofstream(CellFolder(game) / "brick-frames.txt") << "still\r\nnothing\r\nstable\r\nstable\r\n0\r\n0\r\n"
                                                         << size << "\r\n"
                                                         << size << "\r\n-\r\n";
    Paint(game, "brick", size, size, kBrick);
}

// Answers an error text, empty when all went well.
inline std::string MakeCells(const fs::path& game)
{
    Paint(game, "brick", 20, 20, kBrick);
    Paint(game, "ball", 20, 20, kBall);
    Paint(game, "paddle", 100, 20, kPaddle);
#ifdef TW_WITH_FFMPEG
    for (const char* sound : {"bounce", "hit"}) {
        const std::string error = soundgen::WriteWma((CellFolder(game) / (std::string(sound) + ".wma")).string(),
                                                     soundgen::Tone(440.0, 0.05, 0.5, 44100));
        if (!error.empty())
            return error;
    }
#endif
    return "";
}

}  // namespace brickcells

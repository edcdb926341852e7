#pragma once
// The puzzle's settings file: the tiles' data file, the time limit, the
// board's size, pitch and top-left corner, then the piece names. Read apart
// from the play area so that a file that makes no board is told once, at
// load, and the reader can be fuzzed on its own.
//
//   line 1          data file of every tile, kept as written
//   lines 2 to 6    time limit (s), board size n, pitch, x and y of the
//                   top-left tile: the number each line starts with, 0 when
//                   none, rounded half to even
//   line 7 onwards  piece names, piece 1 first, to the end of the file,
//                   blank lines too; compared exactly with a tile's state;
//                   no more than the largest board has places

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/Files.h"

// The field is 600 pixels high: a board of more rows has tiles smaller than
// a child can pick out, and each tile is an object with a picture of its
// own. Its positions and piece numbers fit 16 bits with room to spare.
inline constexpr std::int16_t kLargestSquareBoard = 16;
inline constexpr std::size_t kMostPieceNames = std::size_t{kLargestSquareBoard} * kLargestSquareBoard;
// The most of the file read: far more than the largest board's settings take.
inline constexpr std::size_t kLongestSquareSettingsRead = 64 * 1024;

struct SquareSettings {
    std::string strTileDataFile;
    std::int32_t nTimeLimit = 0;
    std::int16_t nBoardSize = 0;
    std::int16_t nPitch = 0;
    std::int16_t nOriginX = 0;
    std::int16_t nOriginY = 0;
    std::vector<std::string> cPieceNames;
};

struct SquareSettingsRead {
    SquareSettings settings;
    // Why these settings make no board; empty when they make one.
    std::string problem;
    // The file names more than kMostPieceNames pieces; those were not read.
    bool namesLeftOut = false;
};

SquareSettingsRead ReadSquareSettings(platform::TextStream& stream);

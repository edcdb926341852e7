// The puzzle's settings file: read from the input, then, when it makes a
// board, a deal on it from draws taken from the input's bytes. Settings that
// are accepted must make a board whose positions fit in 16 bits, with a
// name for every piece and no name twice; every deal must hold each piece
// once and be one that can be solved.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/time/ScriptedRandom.h"
#include "subgames/puzzle/SquareDeal.h"
#include "subgames/puzzle/SquareSettings.h"

namespace {

constexpr int kLargestDealtBoard = 12;

bool FitsInt16(std::int64_t value) { return value >= -32768 && value <= 32767; }

void CheckBoard(const std::vector<std::int16_t>& board)
{
    const std::size_t pieces = board.size() - 1;
    fuzz::Check(board.back() == 0, "a deal whose hole is not in the corner");
    std::vector<bool> seen(board.size(), false);
    std::size_t inversions = 0;
    for (std::size_t i = 0; i < pieces; ++i) {
        fuzz::Check(board[i] >= 1 && static_cast<std::size_t>(board[i]) <= pieces, "a piece off the board");
        fuzz::Check(!seen[static_cast<std::size_t>(board[i])], "a piece dealt twice");
        seen[static_cast<std::size_t>(board[i])] = true;
        for (std::size_t j = i + 1; j < pieces; ++j)
            inversions += board[i] > board[j] ? 1 : 0;
    }
    fuzz::Check(inversions % 2 == 0, "a deal that cannot be solved");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::QuietEngine engine;
    const auto text = fuzz::AsText(data, size);
    const auto stream = platform::MemoryTextStream(std::string(text));
    const SquareSettingsRead read = ReadSquareSettings(*stream);
    if (!read.problem.empty())
        return 0;
    const SquareSettings& s = read.settings;
    const int n = s.nBoardSize;
    fuzz::Check(n >= 2 && n <= kLargestSquareBoard,
                "a board size accepted that makes no board or more than a screen shows");
    fuzz::Check(s.cPieceNames.size() + 1 >= static_cast<std::size_t>(n * n), "too few piece names accepted");
    const std::set<std::string> names(s.cPieceNames.begin(), s.cPieceNames.begin() + (n * n - 1));
    fuzz::Check(names.size() == static_cast<std::size_t>(n * n - 1), "a piece name twice accepted");
    const std::int64_t far = std::int64_t{n - 1} * s.nPitch;
    fuzz::Check(FitsInt16(far + s.nOriginX) && FitsInt16(far + s.nOriginY), "tiles beyond 16 bits accepted");
    if (n > kLargestDealtBoard)
        return 0;

    std::vector<float> draws;
    for (std::size_t i = 0; i < size; ++i)
        draws.push_back(static_cast<float>(data[i]) / 256.0F);
    platform::ScriptedRandom random(draws);
    CheckBoard(DealSquareBoard(static_cast<std::int16_t>(n), random));
    return 0;
}

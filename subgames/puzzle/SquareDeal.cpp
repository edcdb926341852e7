// The deal of the puzzle's pieces.
#include "subgames/puzzle/SquareDeal.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A real generator soon gives a free piece; a scripted cycle of numbers that
// never hits one would draw forever.
constexpr int kMostRefusedDraws = 1000;

// One piece still to deal: drawn until a free one comes, or the lowest free
// one after too many refusals.
std::int16_t DrawFreePiece(std::vector<bool>& free, platform::Random& random)
{
    const int pieces = static_cast<int>(free.size()) - 1;
    for (int refused = 0; refused < kMostRefusedDraws; ++refused) {
        const float drawn = std::floor(random.Next() * static_cast<float>(pieces));
        const int k = std::min(static_cast<int>(drawn) + 1, pieces);
        if (free[static_cast<std::size_t>(k)]) {
            free[static_cast<std::size_t>(k)] = false;
            return static_cast<std::int16_t>(k);
        }
    }
    const auto lowest = std::find(free.begin() + 1, free.end(), true);
    *lowest = false;
    return static_cast<std::int16_t>(lowest - free.begin());
}

}  // namespace

std::vector<std::int16_t> DealSquareBoard(std::int16_t n, platform::Random& random)
{
    const std::size_t positions = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    std::vector<std::int16_t> board(positions, 0);
    // free[k]: piece k is still to deal; index 0 stands for no piece.
    std::vector<bool> free(positions, true);
    for (std::size_t p = 0; p + 1 < positions; ++p)
        board[p] = DrawFreePiece(free, random);
    // Half of all deals could only end lost; a swap of the first two pieces
    // turns such a deal into one that can be solved.
    if (!IsSolvableSquareBoard(board))
        std::swap(board[0], board[1]);
    return board;
}

bool IsSolvableSquareBoard(const std::vector<std::int16_t>& board)
{
    // A permutation's parity is that of its length minus its cycles; counted
    // so, big boards cost no more than small ones.
    const std::size_t pieces = board.size() - 1;
    std::vector<bool> seen(pieces, false);
    std::size_t cycles = 0;
    for (std::size_t start = 0; start < pieces; ++start) {
        if (seen[start])
            continue;
        ++cycles;
        for (std::size_t p = start; !seen[p]; p = static_cast<std::size_t>(board[p] - 1))
            seen[p] = true;
    }
    return (pieces - cycles) % 2 == 0;
}

#pragma once
// Dealing the puzzle's pieces onto its board: one random draw after another,
// position by position in row order, until a piece still to deal comes; the
// bottom-right corner stays the hole. Every deal can be brought into order.

#include <cstdint>
#include <vector>

#include "platform/time/Random.h"

// The piece number at each board position, position 1 first (index 0); 0 is
// the hole, in the last place. n is at least 2.
std::vector<std::int16_t> DealSquareBoard(std::int16_t n, platform::Random& random);

// Whether the pieces of a board can be slid into order: with the hole in its
// corner, exactly when an even number of pairs stand in the wrong order.
// The board holds each piece from 1 to n²−1 once, and the hole last.
bool IsSolvableSquareBoard(const std::vector<std::int16_t>& board);

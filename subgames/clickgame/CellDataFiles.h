#pragma once
// The click game's cell data files, by the cell's number: fixed names in the
// sub-game screen's own folder under "\info\".

#include <cstdint>
#include <string>

enum class CellSide { Good, Bad };

// "\gooddata.txt" for a good cell; for a bad one "\cell1data.txt" to
// "\cell6data.txt" by the first divisor of 12, 10, 8, 6 and 4 that divides
// its number ("\cell6data.txt" when none does).
std::string CellDataFileName(std::int16_t number, CellSide side);

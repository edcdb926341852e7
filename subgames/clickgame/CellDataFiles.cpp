/*
 * Maps a cell's number and side to a data file name; a bad cell goes by the first table row whose
 * divisor divides its number.
 */
#include "subgames/clickgame/CellDataFiles.h"

#include <array>

namespace {

struct BadCellFile {
    std::int16_t divisor;
    const char* file;
};

constexpr std::array<BadCellFile, 5> kBadCellFiles = {{
    {12, "\\cell1data.txt"},
    {10, "\\cell2data.txt"},
    {8, "\\cell3data.txt"},
    {6, "\\cell4data.txt"},
    {4, "\\cell5data.txt"},
}};

}  // namespace

std::string CellDataFileName(std::int16_t number, CellSide side)
{
    if (side == CellSide::Good)
        return "\\gooddata.txt";
    // Rows are tried in order: 24 takes cell1 (12), 20 takes cell2 (10), and 9 matches none.
    for (const BadCellFile& row : kBadCellFiles)
        if (number % row.divisor == 0)
            return row.file;
    return "\\cell6data.txt";
}

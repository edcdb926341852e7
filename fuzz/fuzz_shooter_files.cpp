// The shooter's formation file and cell list. The input holds the two one
// after the other, separated by a NUL byte. The formations read must come
// back the same when written out again on one line, and the cell list
// keeps no blank line.

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "subgames/shooter/ShooterFiles.h"

namespace {

// Writes the shortest fixed-notation text that reads back as the same double, so Same can compare
// exactly; 400 bytes holds the longest case, the smallest subnormal, whose fixed form runs past
// 320 digits after the point.
std::string Written(double value)
{
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    fuzz::Check(error == std::errc(), "a coordinate that cannot be written");
    return std::string(buffer, end);
}

// Rebuilds the text as all points in a row, each formation closed by "*": one formation (1, 2),
// (3, 4) becomes "1 2 3 4 * ".
std::string OnOneLine(const std::vector<shooter::Formation>& formations)
{
    std::string text;
    for (const shooter::Formation& formation : formations) {
        for (const CoordObject& point : formation)
            text += Written(point.X) + " " + Written(point.Y) + " ";
        text += "* ";
    }
    return text;
}

// Compares exactly, point by point; -0.0 and 0.0 count as equal, and no NaN can get this far past
// the finiteness check above.
bool Same(const std::vector<shooter::Formation>& a, const std::vector<shooter::Formation>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return false;
        for (std::size_t j = 0; j < a[i].size(); ++j)
            if (a[i][j].X != b[i][j].X || a[i][j].Y != b[i][j].Y)
                return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = fuzz::AsText(data, size);
    // With no NUL the whole input is the formation file and the cell list is empty; "1 2\0a"
    // splits into "1 2" and "a".
    const std::size_t cut = input.find('\0');
    const std::string_view formationText = input.substr(0, cut);
    const std::string_view cellListText = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    const std::vector<shooter::Formation> formations = shooter::ReadFormations(formationText).formations;
    fuzz::Check(formations.size() <= shooter::kMostFormations, "more formations kept than the bound");
    std::size_t points = 0;
    for (const shooter::Formation& formation : formations) {
        fuzz::Check(formation.size() <= shooter::kMostFormationEnemies, "a formation of more enemies than the bound");
        for (const CoordObject& point : formation) {
            fuzz::Check(std::isfinite(point.X) && std::isfinite(point.Y), "a coordinate that is no number");
            ++points;
        }
    }
    // Each point needs at least two one-byte tokens and each formation at least one byte more, so
    // "1 2 *" (5 bytes, 1 point, 1 formation) gives 3 <= 5; a larger count means the reader
    // produced tokens the text does not hold.
    fuzz::Check(2 * points + formations.size() <= formationText.size(), "more tokens read than the text holds");
    fuzz::Check(Same(shooter::ReadFormations(OnOneLine(formations)).formations, formations),
                "formations that read differently once written on one line");

    const auto stream = platform::MemoryTextStream(std::string(cellListText));
    const std::vector<std::string> cellList = shooter::ReadCellList(*stream);
    fuzz::Check(cellList.size() <= fuzz::LinesOf(cellListText).size(), "more cell list lines than the text holds");
    fuzz::Check(cellList.size() <= shooter::kMostCellListLines, "more cell list lines kept than the bound");
    for (const std::string& line : cellList)
        fuzz::Check(line.find_first_not_of(" \t\r\n\v\f") != std::string::npos, "a blank cell list line kept");
    return 0;
}

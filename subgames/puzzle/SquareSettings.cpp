// Reading the puzzle's settings and telling why they make no board.
#include "subgames/puzzle/SquareSettings.h"

#include <cmath>
#include <limits>
#include <set>

#include "engine/globals/Numbers.h"

namespace {

constexpr int kNumberLines = 5;

// Rounds to the nearest whole number in the current rounding mode (half to even by default), then
// asks whether that fits a 16-bit field.
bool FitsInt16(double value)
{
    const double rounded = std::nearbyint(value);
    return rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max();
}

// The raw numbers of lines 2 to 6, before rounding into their fields.
struct RawNumbers {
    double limit = 0, size = 0, pitch = 0, x = 0, y = 0;
};

// Works from the raw numbers, not the rounded fields, so a value too big for 16 bits is caught
// before any tile position is formed.
std::string PositionProblem(const RawNumbers& raw, std::int16_t n)
{
    for (double value : {raw.pitch, raw.x, raw.y})
        if (!FitsInt16(value))
            return "gives a pitch or a corner outside 16 bits";
    // The last row and column lie n-1 pitches from the corner: n 16, pitch 40 and x 100 put the
    // far tile at 15*40+100 = 700.
    const double far = (n - 1) * std::nearbyint(raw.pitch);
    if (!FitsInt16(far + std::nearbyint(raw.x)) || !FitsInt16(far + std::nearbyint(raw.y)))
        return "places tiles outside 16 bits";
    return "";
}

// Only the first n²-1 names are checked; any further names are kept but never compared.
std::string NamesProblem(const std::vector<std::string>& names, std::int16_t n)
{
    const std::size_t pieces = static_cast<std::size_t>(n) * static_cast<std::size_t>(n) - 1;
    if (names.size() < pieces)
        return "names " + std::to_string(names.size()) + " pieces; a board of " + std::to_string(n) + " by " +
               std::to_string(n) + " needs " + std::to_string(pieces);
    // A clicked tile is known by its state name, so two pieces of one name
    // would move one tile's board entry with another tile.
    std::set<std::string> seen;
    for (std::size_t k = 0; k < pieces; ++k)
        if (!seen.insert(names[k]).second)
            return "names the piece \"" + names[k] + "\" twice";
    return "";
}

}  // namespace

SquareSettingsRead ReadSquareSettings(platform::TextStream& stream)
{
    SquareSettingsRead read;
    SquareSettings& s = read.settings;
    int lines = 0;
    // A line counts only if the stream had not ended before it, so a short file still fills every
    // field and is caught by the count below.
    auto next = [&stream, &lines] {
        if (!stream.AtEndOfStream())
            ++lines;
        return stream.ReadLine();
    };
    s.strTileDataFile = next();
    RawNumbers raw;
    for (double* number : {&raw.limit, &raw.size, &raw.pitch, &raw.x, &raw.y})
        *number = Numbers::LeadingNumber(next());
    s.nTimeLimit = Numbers::RoundToInt32(raw.limit);
    s.nBoardSize = Numbers::RoundToInt16(raw.size);
    s.nPitch = Numbers::RoundToInt16(raw.pitch);
    s.nOriginX = Numbers::RoundToInt16(raw.x);
    s.nOriginY = Numbers::RoundToInt16(raw.y);
    // Names run to the end of the file; at 256 names the next one is not read and namesLeftOut is
    // set.
    while (!stream.AtEndOfStream()) {
        if (s.cPieceNames.size() == kMostPieceNames) {
            read.namesLeftOut = true;
            break;
        }
        s.cPieceNames.push_back(stream.ReadLine());
    }

    // The first failing check is the one reported: the position check runs only for a size from 2
    // to 16, and the names check only when the positions fit.
    if (lines < 1 + kNumberLines)
        read.problem = "has fewer than six lines";
    else if (s.nBoardSize < 2)
        read.problem = "names a board of " + std::to_string(s.nBoardSize) + " by " + std::to_string(s.nBoardSize) +
                       "; it must be 2 by 2 or more";
    else if (s.nBoardSize > kLargestSquareBoard)
        read.problem = "names a board of " + std::to_string(s.nBoardSize) + " by " + std::to_string(s.nBoardSize) +
                       ", more than a screen can show (" + std::to_string(kLargestSquareBoard) + " by " +
                       std::to_string(kLargestSquareBoard) + " at most)";
    else if (read.problem = PositionProblem(raw, s.nBoardSize); read.problem.empty())
        read.problem = NamesProblem(s.cPieceNames, s.nBoardSize);
    return read;
}

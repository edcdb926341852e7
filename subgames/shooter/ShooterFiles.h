#pragma once
// The shooter's two data files read from their text: the formation file
// (\info\shooterdata.txt) and the cell list that line 4 of the area's
// settings names.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/CoordObject.h"
#include "platform/files/Files.h"

namespace shooter {

// The anchors of one formation's enemies, in file order.
using Formation = std::vector<CoordObject>;

// The bounds of the formation file. The demo's holds four formations of six
// enemies at most in 137 bytes; an enemy is a cell of its own, and a screen
// shows no more than a hundred of them.
inline constexpr std::size_t kLongestFormationFile = 64 * 1024;
inline constexpr std::size_t kMostFormationTokens = 16384;
inline constexpr std::size_t kMostFormations = 256;
inline constexpr std::size_t kMostFormationEnemies = 100;

// The formations, and the problems to report for what the bounds left out
// (none when nothing was).
struct FormationsRead {
    std::vector<Formation> formations;
    std::vector<std::string> leftOut;
};

// The start of a formation file as read (up to kLongestFormationFile bytes
// and one more): cut at the bound, and then at the last white space before
// it, so that no number is read torn. Answers whether anything was cut.
bool CutFormationFile(std::string& text);

// Tokens are split at any white space, so a file saved with line ends reads
// as one written on one line. "*" closes the formation so far; any other
// token is an x and the token after it its y, each read as its leading
// number (0 when it has none). What follows the last "*" is no formation,
// and an x without a y is dropped with it; a UTF-8 byte-order mark at the
// start is no token. Tokens past kMostFormationTokens
// and formations past kMostFormations are not read; enemies past
// kMostFormationEnemies are left out of their formation.
FormationsRead ReadFormations(std::string_view text);

// The most lines a cell list gives: the player's, the shots' and as many
// kinds of enemy as a formation can hold; and the most of the file that is
// read for them, far more than that many paths take.
inline constexpr std::size_t kMostCellListLines = kMostFormationEnemies + 2;
inline constexpr std::size_t kLongestCellListRead = 64 * 1024;

// The cell list's lines to the end of the stream, blank ones left out (a
// blank line would load the program folder as a cell), as written; no more
// than kMostCellListLines (cut says whether there were more).
std::vector<std::string> ReadCellList(platform::TextStream& stream, bool* cut = nullptr);

// The least a cell list holds: the player's, one enemy's and the shots'.
constexpr std::size_t kLeastCellListLines = 3;

}  // namespace shooter

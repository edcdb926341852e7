#pragma once
// The shooter's two data files read from their text: the formation file
// (\info\shooterdata.txt) and the cell list that line 4 of the area's
// settings names.

#include <string>
#include <string_view>
#include <vector>

#include "engine/model/CoordObject.h"
#include "platform/files/Files.h"

namespace shooter {

// The anchors of one formation's enemies, in file order.
using Formation = std::vector<CoordObject>;

// Tokens are split at any white space, so a file saved with line ends reads
// as one written on one line. "*" closes the formation so far; any other
// token is an x and the token after it its y, each read as its leading
// number (0 when it has none). What follows the last "*" is no formation,
// and an x without a y is dropped with it.
std::vector<Formation> ReadFormations(std::string_view text);

// The cell list's lines to the end of the stream, blank ones left out (a
// blank line would load the program folder as a cell), as written.
std::vector<std::string> ReadCellList(platform::TextStream& stream);

// The least a cell list holds: the player's, one enemy's and the shots'.
constexpr std::size_t kLeastCellListLines = 3;

}  // namespace shooter

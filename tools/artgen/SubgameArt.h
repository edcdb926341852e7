#pragma once
// The art of the four arcade games: their screens, cells and buttons, and the
// thought bubble of a patient that wants to play its game.

#include <QPainter>
#include <QSizeF>

#include <vector>

#include "tools/artgen/Catalogue.h"

namespace artgen {

enum class Game { Shooter, Puzzle, Bricks, Germs };

// Every picture of the four sub-game screens and of their cells.
void AddSubgamePictures(std::vector<Picture>& pictures);

// A small picture of the game in a thought bubble at the top right of a
// patient's frame.
void DrawGameBubble(QPainter& painter, QSizeF size, Game game);

}  // namespace artgen

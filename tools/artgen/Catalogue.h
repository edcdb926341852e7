#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/Bitmap.h"

namespace artgen {

// One picture of the game: a grid of equal frames, cut by the object's frames
// file at (column * cellWidth, row * cellHeight).
struct Picture {
    QString path;  // relative to the game folder, '/' separated, in the case the data uses
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 1;
    int rows = 1;
    std::function<void(QPainter&, int column, int row)> drawCell;
    KeyRule keyRule = kGameKeyRule;

    int Width() const { return cellWidth * columns; }
    int Height() const { return cellHeight * rows; }
};

// Every picture of the demo game.
std::vector<Picture> Catalogue();

// Draws a picture with antialiasing and snaps it to the colour key.
QImage Render(const Picture& picture);

// The front end's buttons (Info/FrontEnd/NAME.bmp and NAME_lit.bmp), which
// any game folder may take over as they are: the catalogue holds them too.
std::vector<Picture> FrontEndPictures();

struct Generated {
    std::vector<QString> unwritten;   // the paths that could not be written
    std::vector<std::string> faults;  // what the checks found (PictureChecks.h)
};

// Renders every picture of the catalogue into the game folder, checking them.
Generated GenerateAll(const QString& gameFolder);

// Renders the front end's buttons alone into the game folder, likewise.
Generated GenerateFrontEnd(const QString& gameFolder);

}  // namespace artgen

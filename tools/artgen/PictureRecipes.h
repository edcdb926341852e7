#pragma once
// Picture recipes: flat pictures made of filled rectangles, for games whose
// art is kept as plain text beside their data. One command a line:
//
//     picture <file> <width> <height> <colour>    starts a picture filled with the colour
//     rect <x> <y> <width> <height> <colour>       fills a rectangle of the last picture started
//
// The file is a ".bmp" path inside the game folder ("/" or "\" separated); a
// colour is RRGGBB in hexadecimal, or "key" for the transparent grey. Later
// rectangles cover earlier ones and are cut at the picture's edges. Blank
// lines and lines starting with "#" are ignored.
//
// Every pixel is set whole, with no blending, so the pictures come out the
// same on every machine.

#include <QImage>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace artgen {

struct RecipeRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    QRgb colour = 0;
};

struct PictureRecipe {
    QString path;  // as the recipe spells it
    int width = 0;
    int height = 0;
    QRgb background = 0;
    std::vector<RecipeRect> rects;
};

struct PictureRecipeFile {
    std::vector<PictureRecipe> pictures;
    // One "line N: problem" for every bad line; the pictures hold only the good ones.
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
};

PictureRecipeFile ParsePictureRecipes(std::string_view text);

QImage RenderRecipe(const PictureRecipe& recipe);

// Writes every picture into the game folder; answers the paths that could
// not be written.
std::vector<QString> WriteRecipePictures(const PictureRecipeFile& recipes, const QString& gameFolder);

}  // namespace artgen

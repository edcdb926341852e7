#pragma once
// Whether a cursor stands out from the screens it moves over: the art tool
// checks every cursor against every main colour of every picture of the game
// before it writes them.

#include <QImage>
#include <QRgb>

#include <vector>

namespace artgen {

// The least contrast ratio at which an edge stands out: the one the web's
// accessibility guidelines ask of the parts of a control.
constexpr double kLeastContrast = 3.0;

// The contrast ratio of two colours, reckoned from their relative luminance
// as those guidelines do: 1 for one colour, 21 for black against white.
double ContrastRatio(QRgb a, QRgb b);

// Whether a cursor (a sprite: the colour key where it is transparent) stands
// out over a background of one colour. Seen over it, the cursor's pixels that
// contrast with it must hold at least half of its drawn pixels inside an edge
// two pixels deep all round: pixels of too little contrast that join the
// background are lost in it.
bool StandsOut(const QImage& cursor, QRgb background);

// The colours of a sprite that cover at least one in 200 of its drawn pixels:
// its surfaces, without the blends along its edges.
std::vector<QRgb> MainColours(const QImage& sprite);

}  // namespace artgen

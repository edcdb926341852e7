#pragma once
// The edge that makes a cursor stand out from whatever it moves over: round
// its figure a ring of ink and round that a ring of white, so that it shows
// dark on light screens and light on dark ones, whatever its own colours.

#include <QImage>

namespace artgen {

// Rings the figure of a premultiplied ARGB drawing (its pixels that the
// game's key rule draws, Bitmap.h): its own edge pixels and the pixels within 1.5 pixels of it
// become ink, those within 3.2 pixels white, all opaque.
void RingForAnyBackground(QImage& drawing);

}  // namespace artgen

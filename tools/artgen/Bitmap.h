#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace artgen {

// Turns an ARGB drawing into a sprite: a pixel that is fully transparent
// becomes exactly the colour key, every other pixel becomes opaque in its own
// colour, taken back from premultiplied alpha exactly (halves round up), so
// that every machine draws the same pictures. Edges therefore never mix with the key, and the
// engine's key test leaves no grey halo. An opaque pixel that the engine would
// take for the key, at 32 bits or at 16 (where every colour with the key's
// top five bits of each channel is the key), is moved by the fewest steps of
// one channel to a colour that stays visible in every mode.
QImage SnapToKey(const QImage& drawing);

// Fills with the outline's ink every pocket of the colour key inside frame
// that is no larger than largest pixels and that no way through key pixels
// (side by side) joins to the frame's edge: the slivers left where two
// outlines nearly meet, through which the screen would show. Larger enclosed
// areas (the inside of a ring) are left as they are.
void FillKeyPockets(QImage& sprite, QRect frame, int largest);

// Writes a 24-bit bottom-up BMP (platform::EncodeBmp24), making its folder;
// false when the file cannot be written.
bool WriteBmp24(const QImage& image, const QString& path);

}  // namespace artgen

#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace artgen {

// How a drawing becomes a picture: the least alpha of a pixel that is drawn,
// and the steps of a channel, at every depth the engine draws at, that every
// drawn colour keeps from the colour key.
struct KeyRule {
    int leastAlpha;
    int margin;
};

// The game's pictures. A pixel less than half covered is left out: taken
// back from premultiplied alpha, the faint rim of an antialiased stroke has
// no colour of its own (the ink at alpha 3 comes back as (85, 0, 85), at
// alpha 1 as black), and drawn opaque it was a stray dot along every
// outline. And the key's own colour at 32 bits, and at 16 every colour with
// the key's top bits of each channel (5, or 6 for green in 5-6-5), would be
// a hole in the sprite, a colour one or two steps away a rounding away from
// one: every drawn colour keeps three steps from them.
inline constexpr KeyRule kGameKeyRule{128, 3};
// The front end's buttons and the sample photo, which no sprite blit keys and
// whose edges blend into their own backgrounds, are drawn whole and only
// keep off the key's own colours.
inline constexpr KeyRule kKeyColourOnly{1, 1};

// Turns an ARGB drawing into a picture: a pixel below the rule's alpha
// becomes exactly the colour key, every other pixel becomes opaque in its own
// colour, taken back from premultiplied alpha exactly (halves round up), so
// that every machine draws the same pictures. Edges therefore never mix with
// the key, and the engine's key test leaves no grey halo. An opaque pixel
// fewer than the rule's margin of steps from the key in some depth (32 bits,
// 5-6-5 or 5-5-5) is moved by the fewest steps of one channel to the nearest
// colour that is far enough in every depth.
QImage SnapToKey(const QImage& drawing, KeyRule rule = kGameKeyRule);

// Whether a drawn colour, other than the key itself, is fewer than margin
// steps from the key in some depth: what SnapToKey leaves in no picture.
bool NearTheKey(QRgb colour, int margin = kGameKeyRule.margin);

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

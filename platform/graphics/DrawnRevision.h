#pragma once
// A count of the changes to what a frame is drawn from: the objects' places,
// visibility, frames, pictures and children, and the pixels of every drawing
// surface. Whoever makes such a change counts it; a frame about to be drawn
// at the count the last frame was drawn at (from the same screens onto the
// same surfaces) would draw the same pixels, so the draw tick only looks at
// the count on a screen where nothing moves. Counting a write that changes
// nothing costs a frame drawn again, never a frame missed.

#include <cstdint>

namespace platform {

void DrawnStateChanged();
std::uint64_t DrawnRevision();

}  // namespace platform

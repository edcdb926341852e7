#pragma once
// The coordinate lines of a frames file. The X and Y lines of a frame take
// one of four forms, the first that applies:
//   "a\b" or "a/b"  the position a and the frame-set size b
//   "a"             the position a (no "+")
//   "a+b"           a + b, or -b when a holds "stable"
// A position holding "stable" (anywhere, any case) is -1: the object's own
// position. The readers of the animation, frames and regions files are
// members of BaseGameObject (AnimationFiles.cpp).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class FrameAxis { X, Y };

struct FrameCoordinate {
    // ScreenX or ScreenY.
    std::int32_t position = 0;
    // FrameSetWidth or FrameSetHeight, given only by the pair forms.
    std::optional<std::int32_t> frameSetSize;
    // What was wrong with the line, for the report; empty when nothing.
    std::string problem;
};

// Reads one coordinate line. A number that is not a number reads as 0 and a
// pair without its second part has the size 0, both with a problem. The X
// line "stable+0" (a second part of value 0) is read as "stable", also with
// a problem: it is a fault in the data, and ending the game over it would
// lose the game in the middle of play.
FrameCoordinate ParseFrameCoordinate(std::string_view line, FrameAxis axis);

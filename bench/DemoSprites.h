#pragma once
// The pictures one frame of the demo's busiest screen draws: the tool room
// with its ten shelf items, the hall door and the doctor, the tool bar over
// it, and the hand cursor on top, each converted into the format of the back
// surface as the game converts its pictures when it loads them.

#include <string>
#include <vector>

#include "engine/globals/Field.h"
#include "platform/graphics/Surface.h"

namespace bench {

struct DrawnSprite {
    std::string file;             // below the built game folder
    platform::Surface pixels;     // the whole picture, in the frame's format
    platform::SurfaceRect frame;  // the part drawn (the object's current frame)
    int x = 0;
    int y = 0;
};

struct FrameSprites {
    platform::PixelFormat format = platform::PixelFormat::Xrgb8888;
    std::uint32_t key = 0;  // the grey colour key in that format
    std::vector<DrawnSprite> sprites;
};

// Loads the pictures from the built demo folder; throws std::runtime_error
// naming the file when one is missing (build the demo_game target first).
FrameSprites LoadBusiestFrame(platform::PixelFormat format);

// The width and height of the frame, and the bytes a plain copy of it moves.
inline constexpr int kFrameWidth = kFieldWidth;
inline constexpr int kFrameHeight = kFieldHeight;

}  // namespace bench

#pragma once
// Where the 800 by 600 picture lies in a window of any size: as large as
// fits with its aspect ratio kept, centred, with bars on the spare sides;
// and the way back from a window point to picture pixels. The rectangle is
// in whole window pixels, so that the picture and the bars tile the window.

namespace platform {

struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
};

PictureRect FitPicture(int windowWidth, int windowHeight);

struct PicturePoint {
    float x = 0, y = 0;
};

// A point outside the picture maps outside 0..800 by 0..600, as the game
// expects of mouse positions beyond its edge.
PicturePoint WindowToPicture(const PictureRect& picture, float windowX, float windowY);

}  // namespace platform

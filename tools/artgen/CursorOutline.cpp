#include "tools/artgen/CursorOutline.h"

#include <algorithm>
#include <vector>

#include "tools/artgen/Bitmap.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// Squared distances from the figure, in whole pixels: exact, so that every
// machine rings alike.
constexpr int kInkRing = 2;     // the pixels beside the figure, corners too
constexpr int kLightRing = 10;  // two pixels more, a little more round curves
constexpr int kReach = 3;       // the largest offset within kLightRing

}  // namespace

void RingForAnyBackground(QImage& drawing)
{
    const int width = drawing.width();
    const int height = drawing.height();
    std::vector<char> figure(static_cast<std::size_t>(width * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            figure[static_cast<std::size_t>(y * width + x)] = qAlpha(drawing.pixel(x, y)) >= kGameKeyRule.leastAlpha;
    const auto inFigure = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && figure[static_cast<std::size_t>(y * width + x)];
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (inFigure(x, y)) {
                // The figure's own edge is inked too: where its outline was
                // drawn thinner, the dark edge is still two pixels deep.
                if (!inFigure(x - 1, y) || !inFigure(x + 1, y) || !inFigure(x, y - 1) || !inFigure(x, y + 1))
                    drawing.setPixel(x, y, palette::Ink.rgb());
                continue;
            }
            int nearest = kLightRing + 1;
            for (int dy = -kReach; dy <= kReach; ++dy)
                for (int dx = -kReach; dx <= kReach; ++dx)
                    if (inFigure(x + dx, y + dy))
                        nearest = std::min(nearest, dx * dx + dy * dy);
            if (nearest <= kInkRing)
                drawing.setPixel(x, y, palette::Ink.rgb());
            else if (nearest <= kLightRing)
                drawing.setPixel(x, y, palette::White.rgb());
        }
    }
}

}  // namespace artgen

/*
 * Measures whether cursor colours stand apart from flat backgrounds. Each channel is linearised
 * and weighted into a relative luminance, and two luminances give a contrast ratio. StandsOut
 * first marks every drawn pixel as contrasting or not. It then floods in from the image border
 * through the non-contrasting pixels to find what merges with the background. Finally it requires
 * a two-pixel contrasting edge wherever that region meets the rest, and at least half the drawn
 * pixels left seen. MainColours counts a sprite's colours and keeps the frequent ones. All of them
 * skip pixels whose RGB bits equal the palette key.
 */
#include "tools/artgen/Contrast.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// A colour is main when count * 200 >= drawn, so with 1000 drawn pixels a colour needs at least 5
// of them.
constexpr int kMainColourShare = 200;

// Turns an 8-bit sRGB channel into linear light: small values follow the straight segment, the
// rest the power curve. 0 maps to 0 and 255 to 1.
double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives luminance 1 and black 0.
double Luminance(QRgb colour)
{
    return 0.2126 * Linear(qRed(colour)) + 0.7152 * Linear(qGreen(colour)) + 0.0722 * Linear(qBlue(colour));
}

// Only the low 24 bits are compared, so a key-coloured pixel counts as transparent whatever its
// alpha.
bool IsKey(QRgb pixel) { return (pixel & 0xFFFFFFu) == (palette::Key.rgb() & 0xFFFFFFu); }

}  // namespace

// The 0.05 added to both sides keeps black from dividing by zero: black against white gives (1 +
// 0.05) / (0 + 0.05) = 21. Taking max over min makes the order of a and b irrelevant.
double ContrastRatio(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool StandsOut(const QImage& cursor, QRgb background)
{
    const int width = cursor.width();
    const int height = cursor.height();
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(y * width + x); };
    // Key pixels stay 0 like low-contrast ones, so the flood below also runs through the cursor's
    // transparent parts.
    std::vector<char> contrasts(static_cast<std::size_t>(width * height), 0);
    int drawn = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = cursor.pixel(x, y);
            if (IsKey(pixel))
                continue;
            ++drawn;
            contrasts[at(x, y)] = ContrastRatio(pixel, background) >= kLeastContrast;
        }
    }
    // What joins the background without contrast is lost in it.
    std::vector<char> lost(contrasts.size(), 0);
    std::vector<QPoint> todo;
    // Marks a pixel lost and stacks it, unless it is off the image, already lost or contrasting;
    // contrasting pixels are walls the flood cannot cross.
    const auto lose = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height || lost[at(x, y)] || contrasts[at(x, y)])
            return;
        lost[at(x, y)] = 1;
        todo.emplace_back(x, y);
    };
    // Seeding from every border pixel starts the loss where the background lies, all round the
    // image.
    for (int x = 0; x < width; ++x) {
        lose(x, 0);
        lose(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        lose(0, y);
        lose(width - 1, y);
    }
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        lose(p.x() + 1, p.y());
        lose(p.x() - 1, p.y());
        lose(p.x(), p.y() + 1);
        lose(p.x(), p.y() - 1);
    }
    // A non-key pixel the flood did not reach and that touches it must be contrasting, since lose
    // would otherwise have taken it. The check below therefore asks for a second contrasting pixel
    // behind it.
    int seen = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (lost[at(x, y)] || IsKey(cursor.pixel(x, y)))
                continue;
            ++seen;
            // Where the lost meet the seen, the edge goes two pixels deep.
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint outside = QPoint(x, y) - step;
                const QPoint inside = QPoint(x, y) + step;
                // Off-image neighbours count as lost, because the background surrounds the cursor.
                const bool outsideLost = outside.x() < 0 || outside.y() < 0 || outside.x() >= width ||
                                         outside.y() >= height || lost[at(outside.x(), outside.y())];
                if (!outsideLost)
                    continue;
                // Any seen edge pixel without a contrasting pixel directly inward fails the whole
                // cursor at once; a one-pixel contrasting line is too thin.
                if (inside.x() < 0 || inside.y() < 0 || inside.x() >= width || inside.y() >= height ||
                    !contrasts[at(inside.x(), inside.y())])
                    return false;
            }
        }
    }
    // With 40 drawn pixels, 20 seen passes and 19 fails; a cursor with no drawn pixels never
    // passes.
    return 2 * seen >= drawn && drawn > 0;
}

std::vector<QRgb> MainColours(const QImage& sprite)
{
    std::map<QRgb, int> counts;
    int drawn = 0;
    for (int y = 0; y < sprite.height(); ++y) {
        for (int x = 0; x < sprite.width(); ++x) {
            const QRgb pixel = sprite.pixel(x, y);
            if (IsKey(pixel))
                continue;
            ++drawn;
            // Alpha is forced to opaque, so one colour at different alphas is counted once;
            // results come out in ascending QRgb order from the map.
            ++counts[pixel | 0xFF000000u];
        }
    }
    std::vector<QRgb> main;
    for (const auto& [colour, count] : counts)
        if (count * kMainColourShare >= drawn)
            main.push_back(colour);
    return main;
}

}  // namespace artgen

#include "tools/artgen/Bitmap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/graphics/Images.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// The colour of a premultiplied channel at partial alpha, rounded to nearest
// with halves up. Exact integer arithmetic: Qt's own conversion takes a SIMD
// path whose approximate reciprocal of alpha differs between processor makers
// in its last bits, so a channel lying exactly on a half (29 at alpha 170 is
// 43.5) came out one step apart on different machines.
int Unpremultiplied(int channel, int alpha) { return std::min(255, (channel * 255 + alpha / 2) / alpha); }

QRgb OpaqueColour(QRgb pixel, QImage::Format format)
{
    const int alpha = qAlpha(pixel);
    if (alpha == 255 || format == QImage::Format_ARGB32)
        return pixel | 0xFF000000u;
    return qRgb(Unpremultiplied(qRed(pixel), alpha), Unpremultiplied(qGreen(pixel), alpha),
                Unpremultiplied(qBlue(pixel), alpha));
}

// The depths the engine draws at, as bits of red, green and blue: a colour is
// cut to these by dropping its low bits.
struct Depth {
    int bits[3];
};
constexpr Depth kDepths[] = {{{8, 8, 8}}, {{5, 6, 5}}, {{5, 5, 5}}};

bool NearTheKeyIn(const int channels[3], const int keys[3], int margin)
{
    for (const Depth& depth : kDepths) {
        bool near = true;
        for (int i = 0; i < 3 && near; ++i) {
            const int drop = 8 - depth.bits[i];
            near = std::abs((channels[i] >> drop) - (keys[i] >> drop)) < margin;
        }
        if (near)
            return true;
    }
    return false;
}

// A colour near the key in some depth is moved, by the fewest steps of one
// channel, to the nearest colour that is far enough from it in every depth.
QRgb AwayFromTheKey(QRgb colour, QRgb key, int margin)
{
    const int keys[] = {qRed(key), qGreen(key), qBlue(key)};
    int channels[] = {qRed(colour), qGreen(colour), qBlue(colour)};
    if (!NearTheKeyIn(channels, keys, margin))
        return colour;
    int best[3] = {channels[0], channels[1], channels[2]};
    int bestDistance = 256;
    for (int i = 0; i < 3; ++i) {
        for (const int step : {-1, 1}) {
            int moved[] = {channels[0], channels[1], channels[2]};
            for (int distance = 1; distance < bestDistance; ++distance) {
                moved[i] = channels[i] + step * distance;
                if (moved[i] < 0 || moved[i] > 255)
                    break;
                if (!NearTheKeyIn(moved, keys, margin)) {
                    std::copy(std::begin(moved), std::end(moved), std::begin(best));
                    bestDistance = distance;
                    break;
                }
            }
        }
    }
    return qRgb(best[0], best[1], best[2]);
}

}  // namespace

bool NearTheKey(QRgb colour, int margin)
{
    const QRgb key = palette::Key.rgb();
    const int keys[] = {qRed(key), qGreen(key), qBlue(key)};
    const int channels[] = {qRed(colour), qGreen(colour), qBlue(colour)};
    return (colour & 0xFFFFFFu) != (key & 0xFFFFFFu) && NearTheKeyIn(channels, keys, margin);
}

QImage SnapToKey(const QImage& drawing, KeyRule rule)
{
    // Straight or premultiplied ARGB is read as it is, so that no conversion of
    // Qt's decides a colour.
    const bool readable =
        drawing.format() == QImage::Format_ARGB32 || drawing.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage argb = readable ? drawing : drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage sprite(argb.size(), QImage::Format_RGB32);
    const QRgb key = palette::Key.rgb();
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(sprite.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(in[x]) < rule.leastAlpha) {
                out[x] = key;
                continue;
            }
            out[x] = AwayFromTheKey(OpaqueColour(in[x], argb.format()), key, rule.margin);
        }
    }
    return sprite;
}

void FillKeyPockets(QImage& sprite, QRect frame, int largest)
{
    const QRgb key = palette::Key.rgb();
    const QRgb ink = palette::Ink.rgb();
    const auto index = [&frame](QPoint p) {
        return static_cast<std::size_t>((p.y() - frame.top()) * frame.width() + p.x() - frame.left());
    };
    std::vector<char> seen(static_cast<std::size_t>(frame.width() * frame.height()), 0);
    const auto isKey = [&](QPoint p) { return (sprite.pixel(p) | 0xFF000000u) == (key | 0xFF000000u); };
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        for (int x = frame.left(); x <= frame.right(); ++x) {
            const QPoint start(x, y);
            if (seen[index(start)] || !isKey(start))
                continue;
            // One area of key pixels, and whether it reaches the frame's edge.
            std::vector<QPoint> area{start};
            seen[index(start)] = 1;
            bool open = false;
            for (std::size_t next = 0; next < area.size(); ++next) {
                const QPoint p = area[next];
                if (p.x() == frame.left() || p.x() == frame.right() || p.y() == frame.top() || p.y() == frame.bottom())
                    open = true;
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + step;
                    if (!frame.contains(q) || seen[index(q)] || !isKey(q))
                        continue;
                    seen[index(q)] = 1;
                    area.push_back(q);
                }
            }
            if (open || static_cast<int>(area.size()) > largest)
                continue;
            for (const QPoint p : area)
                sprite.setPixel(p, ink);
        }
    }
}

bool WriteBmp24(const QImage& image, const QString& path)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    platform::Image picture;
    picture.width = rgb.width();
    picture.height = rgb.height();
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            picture.pixels.push_back(line[x] & 0x00FFFFFFu);
    }
    const std::vector<std::uint8_t> bytes = platform::EncodeBmp24(picture);

    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const auto written = file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return written == static_cast<qint64>(bytes.size());
}

}  // namespace artgen

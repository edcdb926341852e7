/*
 * Draws one cartoon face, a sky, clouds, a hill, a shirt and a head, in a 320 by 240 design space.
 * It writes that face as a small sample (BMP plus JPEG) or as a large grained JPEG. The three
 * drawing helpers must run in the order background, shirt, face, because each later layer paints
 * over the one before. SamplePhoto renders through the shared Picture/Render path. WriteLargePhoto
 * instead scales the same helpers onto an image of any size and then adds pseudo-random grain.
 */
#include "tools/artgen/SamplePhoto.h"

#include <QDir>
#include <QImageWriter>
#include <QPainterPath>

#include <algorithm>
#include <cstdint>

#include "tools/artgen/Bitmap.h"
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Drawing.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// One quality setting serves both the sample JPEG and the large JPEG.
constexpr int kJpegQuality = 90;

void DrawBackground(QPainter& p)
{
    p.fillRect(QRectF(0, 0, kSamplePhotoWidth, kSamplePhotoHeight), palette::Sky);
    FillShape(p, palette::White, 0);  // two clouds
    for (const QPointF& cloud : {QPointF(48, 46), QPointF(272, 70)}) {
        p.drawEllipse(cloud, 26, 14);
        p.drawEllipse(cloud + QPointF(-18, 8), 16, 11);
        p.drawEllipse(cloud + QPointF(20, 7), 18, 12);
    }
    FillShape(p, palette::Green, 0);  // a hill behind the child
    // The hill ellipses are centred below the 240-pixel bottom edge, so only their tops show.
    p.drawEllipse(QPointF(60, 270), 140, 80);
    p.drawEllipse(QPointF(300, 280), 120, 90);
}

void DrawShirt(QPainter& p)
{
    QPainterPath shirt;
    // The shirt closes along y 240, the bottom edge. The neck is drawn after it and overlaps its
    // top from y 196 to 200, so the neck sits over the collar.
    shirt.moveTo(70, 240);
    shirt.cubicTo(74, 206, 110, 196, 160, 196);
    shirt.cubicTo(210, 196, 246, 206, 250, 240);
    shirt.closeSubpath();
    FillShape(p, palette::Orange, 3);
    p.drawPath(shirt);
    FillShape(p, palette::Tan, 3);  // the neck
    p.drawRect(QRectF(146, 170, 28, 30));
}

void DrawFace(QPainter& p)
{
    const QPointF c(160, 112);
    FillShape(p, palette::Tan, 3);  // ears, then the head over them
    // The ears go first so that the head ellipse covers their inner halves.
    p.drawEllipse(c + QPointF(-60, 8), 13, 17);
    p.drawEllipse(c + QPointF(60, 8), 13, 17);
    p.drawEllipse(c, 60, 70);
    QPainterPath hair;
    // The hair runs from the left temple over the crown to the right temple, then back through a
    // parting near (-6, -46) from the centre to form the fringe.
    hair.moveTo(c + QPointF(-62, 4));
    hair.cubicTo(c + QPointF(-72, -100), c + QPointF(72, -100), c + QPointF(62, 0));
    hair.cubicTo(c + QPointF(48, -34), c + QPointF(10, -40), c + QPointF(-6, -46));
    hair.cubicTo(c + QPointF(-18, -30), c + QPointF(-48, -26), c + QPointF(-62, 4));
    FillShape(p, palette::Brown, 3);
    p.drawPath(hair);
    FillShape(p, palette::White, 2.5);  // eyes
    p.drawEllipse(c + QPointF(-22, 6), 12, 14);
    p.drawEllipse(c + QPointF(22, 6), 12, 14);
    FillShape(p, palette::Ink, 0);
    // The pupils sit 2 to 3 pixels down and to the right of each eye's centre, and the white dots
    // drawn next add a shine above them.
    p.drawEllipse(c + QPointF(-20, 9), 6, 7);
    p.drawEllipse(c + QPointF(24, 9), 6, 7);
    FillShape(p, palette::White, 0);
    p.drawEllipse(c + QPointF(-18, 6), 2, 2);
    p.drawEllipse(c + QPointF(26, 6), 2, 2);
    UseOutline(p, 3.5);  // eyebrows and nose
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. So 30° to
    // 150° is an upper arc for each brow, and 200° to 340° is a lower arc for the nose.
    p.drawArc(QRectF(c.x() - 34, c.y() - 22, 24, 14), 30 * 16, 120 * 16);
    p.drawArc(QRectF(c.x() + 10, c.y() - 22, 24, 14), 30 * 16, 120 * 16);
    p.drawArc(QRectF(c.x() - 7, c.y() + 14, 14, 14), 200 * 16, 140 * 16);
    FillShape(p, palette::Pink, 0);  // cheeks
    p.drawEllipse(c + QPointF(-38, 32), 11, 7);
    p.drawEllipse(c + QPointF(38, 32), 11, 7);
    QPainterPath mouth;  // an open smile
    mouth.moveTo(c + QPointF(-22, 36));
    mouth.cubicTo(c + QPointF(-16, 60), c + QPointF(16, 60), c + QPointF(22, 36));
    mouth.closeSubpath();
    FillShape(p, palette::Red, 3);
    p.drawPath(mouth);
}

}  // namespace

QImage SamplePhoto()
{
    // The lambda ignores its two int arguments and always draws the same three layers.
    const Picture photo{"sample-photo.bmp",
                        kSamplePhotoWidth,
                        kSamplePhotoHeight,
                        1,
                        1,
                        [](QPainter& p, int, int) {
                            DrawBackground(p);
                            DrawShirt(p);
                            DrawFace(p);
                        },
                        kKeyColourOnly};
    return Render(photo);
}

std::vector<QString> WriteSamplePhoto(const QString& folder)
{
    std::vector<QString> failed;
    // Both files come from the one rendered image, so the BMP and the JPEG hold the same pixels
    // before encoding.
    const QImage photo = SamplePhoto();
    const QDir dir(folder);
    const QString bmp = dir.filePath("sample-photo.bmp");
    const QString jpeg = dir.filePath("sample-photo.jpg");
    // Each format is tried on its own, so a failed BMP still lets the JPEG be written.
    if (!WriteBmp24(photo, bmp))
        failed.push_back(bmp);
    if (!photo.save(jpeg, "JPEG", kJpegQuality))
        failed.push_back(jpeg);
    return failed;
}

bool WriteLargePhoto(const QString& path, int width, int height, JpegLayout layout)
{
    // Non-positive sizes are refused before any image is made.
    if (width <= 0 || height <= 0)
        return false;
    QImage photo(width, height, QImage::Format_RGB32);
    {
        // The painter lives only in this block, so all drawing is finished before the pixel loop
        // reads and rewrites scan lines.
        QPainter p(&photo);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Maps the 320 by 240 design onto the target. For example, 1280 by 960 scales by 4 on both
        // axes, while 640 by 240 stretches only across.
        p.scale(static_cast<double>(width) / kSamplePhotoWidth, static_cast<double>(height) / kSamplePhotoHeight);
        DrawBackground(p);
        DrawShirt(p);
        DrawFace(p);
    }
    // A camera's grain: without it the flat cartoon would make a JPEG far
    // smaller and quicker to decode than a photo of its size.
    std::uint32_t noise = 20240601u;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // One linear congruential step per pixel, in row order, so the grain pattern depends
            // on the width.
            noise = noise * 1664525u + 1013904223u;
            // The top 4 bits give 0 to 15, so the grain runs from -8 to 7. For example, top bits
            // of 3 give -5.
            const int grain = static_cast<int>(noise >> 28) - 8;
            // The same grain goes into every channel, clamped to 0 to 255. For example, a channel
            // of 2 with grain -5 becomes 0.
            const auto shift = [grain](int channel) { return std::clamp(channel + grain, 0, 255); };
            row[x] = qRgb(shift(qRed(row[x])), shift(qGreen(row[x])), shift(qBlue(row[x])));
        }
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(kJpegQuality);
    // The layout decides only whether the encoder writes a progressive file; size and quality are
    // the same either way.
    writer.setProgressiveScanWrite(layout == JpegLayout::Progressive);
    return writer.write(photo);
}

}  // namespace artgen

/*
 * Draws the small shapes the art is built from: stars, a plus sign, a highlight ring and digits
 * made of strokes, plus the outline pen they share. UseOutline sets the pen and FillShape adds the
 * brush, so each shape sets both just before it draws and leaves them on the painter afterwards.
 */
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

#include "tools/artgen/Drawing.h"
#include "tools/artgen/Palette.h"

namespace artgen {

void UseOutline(QPainter& painter, qreal width)
{
    QPen pen(palette::Ink, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    // A width of zero or less turns the outline off instead of giving Qt's one-pixel cosmetic pen.
    painter.setPen(width > 0 ? pen : QPen(Qt::NoPen));
}

void FillShape(QPainter& painter, const QColor& fill, qreal outline)
{
    UseOutline(painter, outline);
    painter.setBrush(fill);
}

void DrawStar(QPainter& painter, QPointF centre, qreal radius, const QColor& fill)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten points alternate tip and notch, 36 degrees apart from -90 degrees: with y growing
        // downwards, the first tip points straight up, and radius 20 gives tips 20 out and notches
        // 9 out.
        const qreal r = (i % 2 == 0) ? radius : radius * 0.45;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    FillShape(painter, fill, 2.0);
    painter.drawPolygon(star);
}

void DrawPlusSign(QPainter& painter, QRectF box, const QColor& fill)
{
    const qreal w = box.width() / 3.0;
    const qreal h = box.height() / 3.0;
    QPainterPath plus;
    // Two bars a third thick cross in the middle: a 12-wide box gives a bar from x 4 to 8;
    // simplified() merges their overlap into one outline.
    plus.addRect(box.left() + w, box.top(), w, box.height());
    plus.addRect(box.left(), box.top() + h, box.width(), h);
    FillShape(painter, fill, 2.0);
    painter.drawPath(plus.simplified());
}

void DrawHighlightRing(QPainter& painter, QRectF box)
{
    // The ring's inside glows too where the thing it rings leaves it clear, so
    // that no screen shows between the two.
    painter.save();
    // DestinationOver paints only under what is already drawn, so this fill shows just where the
    // pixels are still clear.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::Glow);
    // The inset of 4 is half the 8-wide glow pen, so the ring's outer edge lies on the box.
    painter.drawRoundedRect(box.adjusted(4, 4, -4, -4), 12, 12);
    painter.restore();
    QPen glow(palette::Glow, 8.0);
    glow.setJoinStyle(Qt::RoundJoin);
    painter.setPen(glow);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(4, 4, -4, -4), 12, 12);
}

void DrawDigit(QPainter& painter, int digit, QRectF box, const QColor& fill)
{
    // Digits are drawn as thick strokes, not text: the art tool needs no fonts.
    QPainterPath path;
    const qreal l = box.left(), t = box.top(), w = box.width(), h = box.height();
    if (digit == 1) {
        path.moveTo(l + w * 0.3, t + h * 0.25);
        path.lineTo(l + w * 0.55, t + h * 0.08);
        path.lineTo(l + w * 0.55, t + h * 0.92);
    } else {
        path.moveTo(l + w * 0.22, t + h * 0.3);
        path.cubicTo(l + w * 0.25, t, l + w * 0.85, t, l + w * 0.78, t + h * 0.35);
        path.lineTo(l + w * 0.22, t + h * 0.92);
        path.lineTo(l + w * 0.82, t + h * 0.92);
    }
    QPen outer(palette::Ink, w * 0.26, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(outer);
    painter.drawPath(path);
    // The fill stroke is narrower than the ink stroke under it, leaving an ink border: w 40 gives
    // 10.4 and 6.4, a 2-pixel border on each side.
    QPen inner(fill, w * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(inner);
    painter.drawPath(path);
}

}  // namespace artgen

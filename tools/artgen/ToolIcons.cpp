/*
 * Draws the treatment tools' icons and the cursors made from them. Each icon routine paints in the
 * 100 by 100 design box, and a name table maps tool names to routines. DrawToolIcon translates and
 * scales that box onto the caller's rectangle, calls the routine and restores the painter.
 * DrawToolCursor paints an icon into a transparent image of its own, adds a white pointer arrow
 * for every tool but the hand, rings the figure with RingForAnyBackground and draws the image at
 * the painter's origin.
 */
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>

#include <map>

#include "tools/artgen/CursorOutline.h"
#include "tools/artgen/Drawing.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// Icons are drawn in a 100 by 100 design box and scaled into place.
using IconRoutine = void (*)(QPainter&);

// Shared by the three syringe icons, which differ only in the colours passed. The body is drawn
// turned 45 degrees about the box centre. The badge circle comes after restore, so it stays
// unturned at (76, 76) in the lower right whatever the body's angle.
void Syringe(QPainter& painter, const QColor& liquid, const QColor& badge)
{
    painter.save();
    painter.translate(50, 50);
    painter.rotate(-45);
    FillShape(painter, palette::White, 4);
    painter.drawRoundedRect(QRectF(-34, -13, 56, 26), 5, 5);
    // The liquid is drawn after the body, so it covers the middle of the body's fill.
    FillShape(painter, liquid, 0);
    painter.drawRect(QRectF(-10, -9, 30, 18));
    FillShape(painter, palette::Steel, 3);
    painter.drawRect(QRectF(22, -4, 24, 8));  // needle
    painter.drawRect(QRectF(-46, -16, 10, 32));
    painter.drawRect(QRectF(-40, -4, 8, 8));
    painter.restore();
    FillShape(painter, badge, 3);
    painter.drawEllipse(QPointF(76, 76), 16, 16);
}

void Antiseptant(QPainter& painter)
{
    FillShape(painter, palette::Sky, 4);
    painter.drawRoundedRect(QRectF(26, 30, 48, 62), 10, 10);
    FillShape(painter, palette::White, 3);
    painter.drawRect(QRectF(38, 10, 24, 22));
    DrawPlusSign(painter, QRectF(36, 46, 28, 28), palette::Red);
}

void FleaPowder(QPainter& painter)
{
    FillShape(painter, palette::Yellow, 4);
    painter.drawRoundedRect(QRectF(28, 26, 44, 66), 8, 8);
    FillShape(painter, palette::Red, 3);
    painter.drawRoundedRect(QRectF(30, 12, 40, 18), 6, 6);
    FillShape(painter, palette::Black, 0);
    // Three dots along the red lid, centred at x 40, 50 and 60, y 21.
    for (int i = 0; i < 3; ++i)
        painter.drawEllipse(QPointF(40 + i * 10, 21), 2.5, 2.5);
    FillShape(painter, palette::White, 2);
    // i % 3 picks the column, x 36, 50 or 64, and i / 3 picks the row, y 50 or 66. That gives
    // three holes on the first row and two (i 3 and 4, at x 36 and 50) on the second.
    for (int i = 0; i < 5; ++i)
        painter.drawEllipse(QPointF(36 + (i % 3) * 14, 50 + (i / 3) * 16), 4, 4);
}

void FootAndMouthVaccine(QPainter& painter) { Syringe(painter, palette::Blue, palette::White); }
void CalciumShot(QPainter& painter) { Syringe(painter, palette::Cream, palette::Tan); }
void RabiesVaccine(QPainter& painter) { Syringe(painter, palette::Green, palette::Yellow); }

void FleaCollar(QPainter& painter)
{
    // The collar is the same unfilled ellipse stroked twice. The ink pen is 20 wide and the red
    // pen over it is 12 wide, which leaves a band of ink 4 wide on each side of the red.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::Ink, 20));
    painter.drawEllipse(QRectF(18, 14, 64, 58));
    painter.setPen(QPen(palette::Red, 12));
    painter.drawEllipse(QRectF(18, 14, 64, 58));
    FillShape(painter, palette::Yellow, 3);
    painter.drawEllipse(QPointF(50, 80), 12, 12);
}

void Antibiotic(QPainter& painter)
{
    painter.save();
    painter.translate(50, 50);
    painter.rotate(-35);
    FillShape(painter, palette::Red, 4);
    // drawChord takes its angles in sixteenths of a degree. Starting at 90 degrees and sweeping
    // 180 gives the left half of the ellipse; with the rectangle from x -20 to 0 it makes the
    // capsule's red rounded half. The white half mirrors it from -90 degrees.
    painter.drawChord(QRectF(-40, -18, 40, 36), 90 * 16, 180 * 16);
    painter.drawRect(QRectF(-20, -18, 20, 36));
    FillShape(painter, palette::White, 4);
    painter.drawChord(QRectF(0, -18, 40, 36), -90 * 16, 180 * 16);
    painter.drawRect(QRectF(0, -18, 20, 36));
    painter.restore();
}

void Grapes(QPainter& painter)
{
    FillShape(painter, palette::Green, 3);
    QPolygonF leaf;
    leaf << QPointF(50, 16) << QPointF(76, 6) << QPointF(66, 26);
    painter.drawPolygon(leaf);
    FillShape(painter, palette::Purple, 3);
    const int rows[] = {4, 3, 2, 1};
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i < rows[row]; ++i) {
            // Each row is centred on x 50. The row of 4 starts at 50 - 3 * 8 = 26 and steps 16 to
            // 74, and the row of 3 starts at 34. Rows sit at y 32, 47, 62 and 77.
            const qreal x = 50 - (rows[row] - 1) * 8 + i * 16;
            painter.drawEllipse(QPointF(x, 32 + row * 15), 9, 9);
        }
    }
}

void Bandage(QPainter& painter)
{
    painter.save();
    painter.translate(50, 50);
    painter.rotate(-30);
    FillShape(painter, palette::Tan, 4);
    painter.drawRoundedRect(QRectF(-44, -16, 88, 32), 14, 14);
    FillShape(painter, palette::Cream, 3);
    painter.drawRect(QRectF(-14, -16, 28, 32));
    FillShape(painter, palette::Tan.darker(120), 0);
    // Four small dots at (±7, ±7) on the pad, in a darker tan.
    for (int i = 0; i < 4; ++i)
        painter.drawEllipse(QPointF(-7 + (i % 2) * 14, -7 + (i / 2) * 14), 2, 2);
    painter.restore();
}

void Thermometer(QPainter& painter)
{
    painter.save();
    painter.translate(50, 50);
    painter.rotate(-40);
    FillShape(painter, palette::White, 4);
    painter.drawRoundedRect(QRectF(-10, -44, 20, 76), 10, 10);
    FillShape(painter, palette::Red, 3);
    painter.drawEllipse(QPointF(0, 34), 13, 13);
    FillShape(painter, palette::Red, 0);
    // The column runs down to y 30, past the bulb's top at 34 - 13 = 21. It is drawn after the
    // bulb, so the two read as one red shape.
    painter.drawRect(QRectF(-4, -20, 8, 50));
    painter.restore();
}

void Hand(QPainter& painter)
{
    FillShape(painter, palette::Tan, 4);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(30, 44, 48, 46), 16, 16);
    hand.addRoundedRect(QRectF(34, 8, 16, 50), 8, 8);  // pointing finger
    for (int i = 0; i < 3; ++i)
        hand.addRoundedRect(QRectF(50 + i * 9, 34, 13, 26), 6, 6);
    hand.addRoundedRect(QRectF(16, 52, 24, 14), 7, 7);  // thumb
    // The parts overlap: filled by the odd-even rule, each overlap would be a
    // hole in the hand.
    hand.setFillRule(Qt::WindingFill);
    // simplified() merges the overlapping parts into one outline, so the pen strokes only the
    // hand's outer edge and not the edge of each part inside it.
    painter.drawPath(hand.simplified());
}

void MedicalBook(QPainter& painter)
{
    FillShape(painter, palette::Red, 4);
    painter.drawRoundedRect(QRectF(18, 14, 64, 76), 6, 6);
    FillShape(painter, palette::White, 3);
    // A white strip along the cover's right edge.
    painter.drawRect(QRectF(72, 20, 8, 64));
    DrawPlusSign(painter, QRectF(32, 34, 30, 30), palette::White);
}

// The table is built on the first call. Lookup is an exact, case-sensitive match on the lower-case
// keys, so "Hand" finds nothing.
const std::map<QString, IconRoutine>& Icons()
{
    static const std::map<QString, IconRoutine> icons{
        {"antiseptant", Antiseptant},
        {"fleapowder", FleaPowder},
        {"footandmouthvaccine", FootAndMouthVaccine},
        {"fleacollar", FleaCollar},
        {"calciumshot", CalciumShot},
        {"rabiesvaccine", RabiesVaccine},
        {"antibiotic", Antibiotic},
        {"grapes", Grapes},
        {"bandage", Bandage},
        {"thermometer", Thermometer},
        {"hand", Hand},
        {"medicalbook", MedicalBook},
    };
    return icons;
}

}  // namespace

void DrawToolIcon(QPainter& painter, QRectF box, const QString& tool)
{
    const auto found = Icons().find(tool);
    // A name missing from the table draws nothing.
    if (found == Icons().end())
        return;
    painter.save();
    painter.translate(box.topLeft());
    // One design unit becomes box.width() / 100 pixels across and box.height() / 100 down. For
    // example, a 44 by 44 box scales by 0.44 each way. A box that is not square stretches the
    // icon.
    painter.scale(box.width() / 100.0, box.height() / 100.0);
    found->second(painter);
    painter.restore();
}

void DrawToolCursor(QPainter& painter, QSizeF size, const QString& tool)
{
    // The figure is painted in an image of its own, so RingForAnyBackground rings only the figure
    // and leaves alone what the target painter already holds.
    QImage cursor(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    cursor.fill(Qt::transparent);
    QPainter figure(&cursor);
    figure.setRenderHint(QPainter::Antialiasing, true);
    // The engine puts the pointer on pixel (16, 8) of the cursor picture. The
    // figure leaves room for the rings round it inside the frame.
    if (tool == "hand") {
        // The finger tip, (42, 8) of the design box, lands on the hot spot.
        constexpr qreal kScale = 0.44;
        // The box's left is 16 - 18.48 = -2.48 and its top is 8 - 3.52 = 4.48, with sides of 44.
        // The design point (42, 8), the finger rectangle's top middle, lands on (-2.48 + 18.48,
        // 4.48 + 3.52) = (16, 8).
        DrawToolIcon(figure, QRectF(16 - 42 * kScale, 8 - 8 * kScale, 100 * kScale, 100 * kScale), tool);
    } else {
        // Other tools are drawn in a box from (12, 8) to 4 pixels short of the right and bottom
        // edges, under an arrow whose tip is (16, 8).
        DrawToolIcon(figure, QRectF(12, 8, size.width() - 16, size.height() - 12), tool);
        QPolygonF arrow;
        arrow << QPointF(16, 8) << QPointF(16, 30) << QPointF(22, 24) << QPointF(30, 30) << QPointF(32, 26)
              << QPointF(26, 20) << QPointF(34, 18);
        FillShape(figure, palette::White, 2.5);
        figure.drawPolygon(arrow);
    }
    // Painting on the image is ended before RingForAnyBackground works on it, so the figure is
    // complete when it is ringed.
    figure.end();
    RingForAnyBackground(cursor);
    painter.drawImage(QPointF(0, 0), cursor);
}

}  // namespace artgen

/*
 * Lists the front end's buttons and paints one of them, plain or lit. Each table entry gives a
 * button's size, words, symbol, layout and letter height. DrawFrontEndButton blacks the whole box
 * and clips to its drawn area. It then strokes a rounded frame and splits the inside into a symbol
 * box and a words box by the layout. Finally it draws the symbol in outline and the words with
 * DrawWords. Lit buttons turn frame, symbol and words white. Unlit ones keep a cyan frame and cyan
 * words, with the symbol in its own colour. Symbols are built from simple shapes scaled to a unit
 * taken from their box.
 */
#include "tools/artgen/FrontEndArt.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/artgen/Palette.h"
#include "tools/artgen/StrokeLetters.h"

namespace artgen {

namespace {

// The launcher's and the option windows' buttons are 265 by 97. More Games
// (rows 328 to 424) lies under Game Options (from row 416), so it keeps its
// last ten rows black; the others of that size look the same.
constexpr int kWideHeight = 97;
constexpr int kUnderOptions = 10;
// Cap heights of the words: 15 pixels on the wide buttons, 10 on the wizard's stage buttons.
constexpr qreal kWideLetters = 15;
constexpr qreal kStageLetters = 10;

// The part of the box that is drawn: everything but the last column and the
// rows kept black.
QRectF DrawnArea(const FrontEndButton& button)
{
    // A 265 by 97 button with 10 black rows gives a drawn area of 264 by 87.
    return QRectF(0, 0, button.width - 1, button.height - button.blackRowsBelow);
}

void UseStroke(QPainter& painter, const QColor& colour, qreal width)
{
    // Round caps and joins with no brush, so every symbol is an outline unless a routine sets a
    // brush itself.
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
}

// An arrow pointing right, as an outline, fitted into box.
QPolygonF RightArrow(QRectF box)
{
    const qreal l = box.left(), r = box.right(), t = box.top(), b = box.bottom(), cy = box.center().y();
    const qreal shaft = box.height() * 0.2;
    // The shaft is 40% of the height, centred. The head starts at neck, which lies at most 45% of
    // the width or 60% of the height back from the tip. A 40 by 20 box gives a 4-pixel half-shaft
    // and a head 12 pixels long.
    const qreal neck = r - std::min(box.width() * 0.45, box.height() * 0.6);
    return QPolygonF{{QPointF(l, cy - shaft), QPointF(neck, cy - shaft), QPointF(neck, t), QPointF(r, cy),
                      QPointF(neck, b), QPointF(neck, cy + shaft), QPointF(l, cy + shaft)}};
}

void DrawArrow(QPainter& painter, QRectF box, qreal degrees)
{
    // Turned about the box's centre; a box turned upright keeps its shape.
    const QPointF c = box.center();
    // True for 90 and 270, false for 0 and 180. The shape then swaps width and height: an 80 by 40
    // box gives a 40 by 80 shape, which the turn brings back to 80 by 40.
    const bool upright = std::fmod(std::abs(degrees), 180.0) != 0.0;
    const QRectF shape =
        upright ? QRectF(c.x() - box.height() / 2, c.y() - box.width() / 2, box.height(), box.width()) : box;
    painter.save();
    painter.translate(c);
    painter.rotate(degrees);
    painter.translate(-c);
    painter.drawPolygon(RightArrow(shape));
    painter.restore();
}

QPolygonF Star(QPointF centre, qreal radius)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten points alternate between the full radius and 45% of it. They start straight up and
        // step 36°, which gives five points.
        const qreal r = i % 2 == 0 ? radius : radius * 0.45;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return star;
}

// A square centred in box, as large as its shorter side.
QRectF Square(QRectF box)
{
    const qreal side = std::min(box.width(), box.height());
    return QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
}

void DrawCamera(QPainter& painter, QRectF box)
{
    const QRectF s = Square(box);
    // u is a tenth of the square. The body is 10u by 6.5u from 2.5u down, with a bump on top, a
    // lens of radius 2.1u and a small dot at its upper right.
    const qreal u = s.width() / 10;
    painter.drawRoundedRect(QRectF(s.left(), s.top() + 2.5 * u, 10 * u, 6.5 * u), u, u);
    painter.drawPolyline(
        QPolygonF{{QPointF(s.left() + 2.5 * u, s.top() + 2.5 * u), QPointF(s.left() + 3.5 * u, s.top() + u),
                   QPointF(s.left() + 6.5 * u, s.top() + u), QPointF(s.left() + 7.5 * u, s.top() + 2.5 * u)}});
    painter.drawEllipse(QPointF(s.center().x(), s.top() + 5.75 * u), 2.1 * u, 2.1 * u);
    painter.drawEllipse(QPointF(s.left() + 8.3 * u, s.top() + 4 * u), 0.3 * u, 0.3 * u);
}

void DrawSliders(QPainter& painter, QRectF box)
{
    const qreal knobs[] = {0.3, 0.7, 0.45};
    for (int i = 0; i < 3; ++i) {
        // The three lines sit at 20%, 50% and 80% of the height, their knobs at 30%, 70% and 45%
        // of the width.
        const qreal y = box.top() + box.height() * (0.2 + 0.3 * i);
        painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
        const QPointF knob(box.left() + box.width() * knobs[i], y);
        // The brush is kept and put back, so the next line is drawn with the caller's style again.
        const QBrush was = painter.brush();
        painter.setBrush(Qt::black);  // the line does not run through the knob
        painter.drawEllipse(knob, box.height() * 0.1, box.height() * 0.1);
        painter.setBrush(was);
    }
}

void DrawPictureFrame(QPainter& painter, QRectF box)
{
    // The frame is 1.4 times as wide as it is tall and centred in the box. It may be wider than
    // the square that most symbols use, which is why DrawSymbol passes it the whole box.
    const QRectF frame(box.center().x() - box.height() * 0.7, box.top(), box.height() * 1.4, box.height());
    painter.drawRect(frame);
    const qreal u = frame.height() / 10;
    painter.drawPolyline(QPolygonF{
        {QPointF(frame.left() + u, frame.bottom() - u), QPointF(frame.left() + 5 * u, frame.top() + 4 * u),
         QPointF(frame.left() + 8 * u, frame.top() + 7 * u), QPointF(frame.left() + 10 * u, frame.top() + 5 * u),
         QPointF(frame.right() - u, frame.top() + 6.5 * u)}});
    painter.drawEllipse(QPointF(frame.right() - 3 * u, frame.top() + 2.5 * u), 1.2 * u, 1.2 * u);
}

void DrawCurvedArrow(QPainter& painter, QRectF box)
{
    // An arc over the top from right to left, its head pointing down: undo.
    const QRectF s = Square(box);
    const QRectF arc(s.left() + s.width() * 0.1, s.top() + s.height() * 0.15, s.width() * 0.8, s.height() * 0.9);
    QPainterPath path;
    // QPainterPath angles are in degrees, counter-clockwise from three o'clock. The arc starts at
    // -30° (lower right) and sweeps 210° over the top to 180° on the left.
    path.arcMoveTo(arc, -30);
    path.arcTo(arc, -30, 210);
    painter.drawPath(path);
    // The path's end is the arrow's tip. Both arms of the head rise from it, so the head points
    // down.
    const QPointF tip = path.currentPosition();
    const qreal head = s.width() * 0.28;
    painter.drawPolyline(
        QPolygonF{{tip + QPointF(-head * 0.6, -head * 0.7), tip, tip + QPointF(head * 0.75, -head * 0.45)}});
}

void DrawGlasses(QPainter& painter, QRectF box)
{
    // A pair of glasses with a nose: the finished disguise.
    const qreal u = std::min(box.width() / 12, box.height() / 6);
    const QPointF c = box.center();
    const QPointF left(c.x() - 3 * u, c.y() - u), right(c.x() + 3 * u, c.y() - u);
    painter.drawEllipse(left, 2.2 * u, 2 * u);
    painter.drawEllipse(right, 2.2 * u, 2 * u);
    QPainterPath bridge;
    bridge.moveTo(left + QPointF(2.2 * u, -0.3 * u));
    bridge.quadTo(c + QPointF(0, -2.2 * u), right + QPointF(-2.2 * u, -0.3 * u));
    painter.drawPath(bridge);
    painter.drawLine(left + QPointF(-2.2 * u, -0.5 * u), left + QPointF(-3.4 * u, -1.6 * u));
    painter.drawLine(right + QPointF(2.2 * u, -0.5 * u), right + QPointF(3.4 * u, -1.6 * u));
    QPainterPath nose;  // from the bridge down to a round tip
    nose.moveTo(c + QPointF(-0.5 * u, -0.7 * u));
    nose.cubicTo(c + QPointF(-0.8 * u, 0.8 * u), c + QPointF(-2.3 * u, 2.4 * u), c + QPointF(-0.4 * u, 2.9 * u));
    nose.cubicTo(c + QPointF(0.9 * u, 3.2 * u), c + QPointF(1.6 * u, 2.2 * u), c + QPointF(0.6 * u, 1.5 * u));
    painter.drawPath(nose);
}

void DrawTwoWindows(QPainter& painter, QRectF box)
{
    const QRectF s = Square(box);
    const qreal u = s.width() / 10;
    painter.drawRect(QRectF(s.left() + 3.5 * u, s.top() + 1.5 * u, 5.5 * u, 4.5 * u));
    // The black fill covers the back window's lines where the two overlap; the brush is cleared
    // again so later strokes stay outlines.
    painter.setBrush(Qt::black);  // the front window hides the back one
    painter.drawRect(QRectF(s.left() + u, s.top() + 4 * u, 5.5 * u, 4.5 * u));
    painter.setBrush(Qt::NoBrush);
}

void DrawSymbol(QPainter& painter, ButtonSymbol symbol, QRectF box)
{
    const QRectF s = Square(box);
    // Picture, Glasses and the four arrows get the whole box; every other symbol is drawn in the
    // square centred in it.
    switch (symbol) {
    case ButtonSymbol::Play:
        painter.drawPolygon(QPolygonF{{QPointF(s.left() + s.width() * 0.2, s.top()), QPointF(s.right(), s.center().y()),
                                       QPointF(s.left() + s.width() * 0.2, s.bottom())}});
        break;
    case ButtonSymbol::Stars:
        painter.drawPolygon(Star(QPointF(s.left() + s.width() * 0.25, s.top() + s.height() * 0.3), s.width() * 0.25));
        painter.drawPolygon(Star(QPointF(s.left() + s.width() * 0.72, s.top() + s.height() * 0.42), s.width() * 0.28));
        painter.drawPolygon(Star(QPointF(s.left() + s.width() * 0.3, s.top() + s.height() * 0.78), s.width() * 0.2));
        break;
    case ButtonSymbol::Sliders:
        DrawSliders(painter, s);
        break;
    case ButtonSymbol::Camera:
        DrawCamera(painter, s);
        break;
    case ButtonSymbol::Tick:
        painter.drawPolyline(QPolygonF{{QPointF(s.left() + s.width() * 0.1, s.top() + s.height() * 0.55),
                                        QPointF(s.left() + s.width() * 0.4, s.bottom() - s.height() * 0.1),
                                        QPointF(s.right() - s.width() * 0.05, s.top() + s.height() * 0.12)}});
        break;
    case ButtonSymbol::Picture:
        DrawPictureFrame(painter, box);
        break;
    case ButtonSymbol::ArrowRight:
        DrawArrow(painter, box, 0);
        break;
    case ButtonSymbol::ArrowDown:
        DrawArrow(painter, box, 90);
        break;
    case ButtonSymbol::ArrowLeft:
        DrawArrow(painter, box, 180);
        break;
    case ButtonSymbol::ArrowUp:
        DrawArrow(painter, box, 270);
        break;
    case ButtonSymbol::CurvedArrow:
        DrawCurvedArrow(painter, box);
        break;
    case ButtonSymbol::Cross: {
        const QRectF c = s.adjusted(s.width() * 0.15, s.height() * 0.15, -s.width() * 0.15, -s.height() * 0.15);
        painter.drawLine(c.topLeft(), c.bottomRight());
        painter.drawLine(c.topRight(), c.bottomLeft());
        break;
    }
    case ButtonSymbol::Glasses:
        DrawGlasses(painter, box);
        break;
    case ButtonSymbol::Bar:
        painter.drawLine(QPointF(s.left() + s.width() * 0.2, s.bottom() - s.height() * 0.2),
                         QPointF(s.right() - s.width() * 0.2, s.bottom() - s.height() * 0.2));
        break;
    case ButtonSymbol::TwoWindows:
        DrawTwoWindows(painter, s);
        break;
    }
}

// Where the symbol and the words go inside the frame.
struct Placement {
    QRectF symbol;
    QRectF words;
};

Placement PlaceParts(const FrontEndButton& button, QRectF inside)
{
    // Beside puts a square symbol of the inside's height on the left and the words after a gap. An
    // inside 200 by 50 gives a 50 by 50 symbol, a 5-pixel gap and a words box 145 wide. Over gives
    // the bottom capHeight rows to the words and the rest, less the gap, to the symbol.
    const qreal gap = inside.height() * 0.1;
    switch (button.layout) {
    case ButtonLayout::Beside: {
        const qreal side = inside.height();
        return {QRectF(inside.left(), inside.top(), side, side),
                QRectF(inside.left() + side + gap, inside.top(), inside.width() - side - gap, side)};
    }
    case ButtonLayout::Over: {
        const qreal wordsTop = inside.bottom() - button.capHeight;
        return {QRectF(inside.left(), inside.top(), inside.width(), wordsTop - gap - inside.top()),
                QRectF(inside.left(), wordsTop, inside.width(), button.capHeight)};
    }
    case ButtonLayout::Alone:
        break;
    }
    // Alone, and any layout not handled above, gives the whole inside to the symbol and an empty
    // rectangle to the words.
    return {inside, {}};
}

}  // namespace

std::vector<FrontEndButton> FrontEndButtons()
{
    using S = ButtonSymbol;
    using L = ButtonLayout;
    const QColor y = palette::Yellow;
    const int h = kWideHeight;
    const int under = kUnderOptions;
    // The wide buttons pass kUnderOptions where every other entry passes 1. Only clear's last
    // value differs from the rest, red instead of yellow.
    return {
        // The launcher and the option windows.
        {"play", 265, h, "PLAY GAME", S::Play, L::Beside, kWideLetters, under, y},
        {"moregames", 265, h, "MORE GAMES", S::Stars, L::Beside, kWideLetters, under, y},
        {"options", 265, h, "GAME OPTIONS", S::Sliders, L::Beside, kWideLetters, under, y},
        {"personalize", 265, h, "PERSONALIZE", S::Camera, L::Beside, kWideLetters, under, y},
        {"ok", 265, h, "OK", S::Tick, L::Beside, kWideLetters, under, y},
        // Every window's title buttons.
        {"minimise", 33, 33, "", S::Bar, L::Alone, 0, 1, y},
        {"maximise", 33, 33, "", S::TwoWindows, L::Alone, 0, 1, y},
        {"close", 33, 33, "", S::Cross, L::Alone, 0, 1, y},
        // The photo wizard, stage by stage, each button at its own size.
        {"select", 273, 105, "SELECT A PICTURE", S::Picture, L::Over, 16, 1, y},
        {"previous1", 153, 65, "PREVIOUS STAGE", S::ArrowLeft, L::Over, kStageLetters, 1, y},
        {"next1", 137, 65, "NEXT STAGE", S::ArrowRight, L::Over, kStageLetters, 1, y},
        {"previous2", 153, 65, "PREVIOUS STAGE", S::ArrowLeft, L::Over, kStageLetters, 1, y},
        {"undo", 153, 65, "UNDO LINE", S::CurvedArrow, L::Over, kStageLetters, 1, y},
        {"clear", 153, 65, "CLEAR ALL LINES", S::Cross, L::Over, kStageLetters, 1, palette::Red},
        {"next2", 153, 65, "NEXT STAGE", S::ArrowRight, L::Over, kStageLetters, 1, y},
        {"up", 89, 49, "", S::ArrowUp, L::Alone, 0, 1, y},
        {"left", 81, 49, "", S::ArrowLeft, L::Alone, 0, 1, y},
        {"right", 89, 49, "", S::ArrowRight, L::Alone, 0, 1, y},
        {"down", 89, 49, "", S::ArrowDown, L::Alone, 0, 1, y},
        {"previous3", 137, 65, "PREVIOUS STAGE", S::ArrowLeft, L::Over, kStageLetters, 1, y},
        {"next3", 129, 65, "NEXT STAGE", S::ArrowRight, L::Over, kStageLetters, 1, y},
        {"done", 153, 65, "DONE", S::Glasses, L::Over, kStageLetters, 1, y},
    };
}

void DrawFrontEndButton(QPainter& painter, const FrontEndButton& button, bool lit)
{
    // The whole box is painted black, including the last column and the rows below the drawn area.
    // The clip then limits everything else to the drawn area.
    painter.fillRect(QRectF(0, 0, button.width, button.height), Qt::black);
    const QRectF drawn = DrawnArea(button);
    painter.save();
    painter.setClipRect(drawn);
    // The line width is a thirtieth of the drawn height, held between 2 and 3. The 87-tall wide
    // buttons get 2.9, and the 32-tall title buttons 2.
    const qreal line = std::clamp(drawn.height() / 30, 2.0, 3.0);
    // The inset of half the line plus half a pixel keeps the whole stroke inside the clip.
    const QRectF frame = drawn.adjusted(line / 2 + 0.5, line / 2 + 0.5, -line / 2 - 0.5, -line / 2 - 0.5);
    // The corner radius is 22% of the frame height, capped at 14 pixels; the padding inside is at
    // least 4.
    const qreal corner = std::min(frame.height() * 0.22, 14.0);
    UseStroke(painter, lit ? palette::White : palette::Cyan, line);
    painter.drawRoundedRect(frame, corner, corner);

    const qreal pad = std::max(corner * 0.6, 4.0);
    const Placement parts = PlaceParts(button, frame.adjusted(pad, pad, -pad, -pad));
    // A tall symbol gets a stroke a fourteenth of its height when that is thicker than the frame's
    // line.
    UseStroke(painter, lit ? palette::White : button.symbolColour, std::max(line, parts.symbol.height() / 14));
    DrawSymbol(painter, button.symbol, parts.symbol);
    // Buttons with no words, the Alone ones in the table, draw only their symbol.
    if (button.words[0] != '\0')
        DrawWords(painter, button.words, parts.words, button.capHeight, lit ? palette::White : palette::Cyan);
    painter.restore();
}

}  // namespace artgen

/*
 * Paints the game's room backdrops, its title screen and its interface sprites with a QPainter.
 * The backdrops use field coordinates from kFieldWidth and kFieldHeight, and each sprite uses
 * coordinates local to the size it is given. Every shape uses the painter state left by the most
 * recent FillShape or UseOutline call, or by an explicit setBrush or setPen. So the order of those
 * calls and the draws after them decides each colour and outline. Sprites that take a highlighted
 * flag add a ring over their whole size after their own drawing.
 */
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

#include "engine/globals/Field.h"
#include "tools/artgen/Drawing.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// Rooms use three bands: an upper wall from y 0 to 120, the main wall from 120 to the floor line,
// and the floor from there to the field's bottom.
constexpr int kFloorLine = 430;  // where wall meets floor in every room

void DrawWallAndFloor(QPainter& painter, const QColor& wall)
{
    UseOutline(painter, 0);
    painter.setBrush(palette::WallUpper);
    painter.drawRect(0, 0, kFieldWidth, 120);
    painter.setBrush(wall);
    painter.drawRect(0, 120, kFieldWidth, kFloorLine - 120);
    painter.setBrush(palette::Floor);
    painter.drawRect(0, kFloorLine, kFieldWidth, kFieldHeight - kFloorLine);
    painter.setBrush(palette::FloorDark);
    // A 4-pixel dark board line every 100 pixels, starting at x 0.
    for (int x = 0; x < kFieldWidth; x += 100)
        painter.drawRect(x, kFloorLine, 4, kFieldHeight - kFloorLine);
    FillShape(painter, palette::White, 3);
    // The board runs 4 pixels past both sides, so its outline shows only along its top and bottom
    // edges.
    painter.drawRect(-4, kFloorLine - 14, kFieldWidth + 8, 14);  // skirting board
}

void DrawFloorBadge(QPainter& painter, int floor)
{
    FillShape(painter, palette::White, 3);
    painter.drawEllipse(QRectF(360, 20, 80, 80));
    // Floor 1 gets an orange digit and any other floor purple, the same colours as
    // DrawFloorButton's discs.
    DrawDigit(painter, floor, QRectF(375, 30, 50, 60), floor == 1 ? palette::Orange : palette::Purple);
}

void DrawShelves(QPainter& painter)
{
    for (int row = 0; row < 2; ++row) {
        // The two boards sit at y 232 and 382, each spanning x 150 to 650.
        const qreal y = 232 + row * 150;
        FillShape(painter, palette::Brown, 3);
        painter.drawRect(QRectF(150, y, 500, 16));
    }
    FillShape(painter, palette::Brown, 3);
    // The uprights are drawn after the boards and lie exactly over the board ends, at x 150 to 166
    // and 634 to 650.
    painter.drawRect(QRectF(150, 130, 16, 270));
    painter.drawRect(QRectF(634, 130, 16, 270));
}

// A string of flags from the top corners, hanging low in the middle.
void DrawBunting(QPainter& painter)
{
    const QColor colours[] = {palette::Red,  palette::Yellow, palette::Green,
                              palette::Blue, palette::Purple, palette::Orange};
    constexpr int kFlags = 12;
    // The string follows a parabola: y is 30 at both ends (t 0 and 1) and 30 + 70 = 100 at the
    // middle (t 0.5).
    auto along = [](qreal t) { return QPointF(t * kFieldWidth, 30 + 70 * 4 * t * (1 - t)); };
    UseOutline(painter, 3);
    for (int i = 0; i < kFlags; ++i) {
        const QPointF left = along(i / qreal(kFlags));
        const QPointF right = along((i + 1) / qreal(kFlags));
        // Each string segment is drawn before its flag, so the flag covers the string between its
        // two top corners.
        painter.drawLine(left, right);
        QPolygonF flag;
        // Each flag is a triangle hanging 44 pixels below the middle of its segment; the six
        // colours repeat twice over the twelve flags.
        flag << left << right << (left + right) / 2 + QPointF(0, 44);
        FillShape(painter, colours[i % 6], 3);
        painter.drawPolygon(flag);
    }
}

void DrawBalloon(QPainter& painter, QPointF top, const QColor& colour)
{
    UseOutline(painter, 2);
    QPainterPath string;
    // The string is drawn first and starts at the balloon's bottom (70), so the balloon covers its
    // top end. It ends 150 pixels below top.
    string.moveTo(top + QPointF(0, 70));
    string.cubicTo(top + QPointF(14, 100), top + QPointF(-14, 120), top + QPointF(0, 150));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(string);
    FillShape(painter, colour, 3);
    painter.drawEllipse(QRectF(top.x() - 28, top.y(), 56, 70));
    QPolygonF knot;
    // The knot keeps the balloon's brush from the FillShape call above.
    knot << top + QPointF(0, 68) << top + QPointF(-7, 78) << top + QPointF(7, 78);
    painter.drawPolygon(knot);
}

void DrawWindow(QPainter& painter, QRectF box)
{
    FillShape(painter, palette::Sky, 4);
    painter.drawRect(box);
    // The star sits 70% across and 30% down; the cross bars are drawn after it, over it.
    DrawStar(painter, box.topLeft() + QPointF(box.width() * 0.7, box.height() * 0.3), 16, palette::Yellow);
    UseOutline(painter, 4);
    painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
    painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
}

}  // namespace

void DrawPawPrint(QPainter& painter, QPointF centre, qreal size, const QColor& fill)
{
    FillShape(painter, fill, 2);
    // Two pads side by side and a wider pad below make the main pad.
    painter.drawEllipse(centre + QPointF(-size * 0.45, 0), size * 0.45, size * 0.4);
    painter.drawEllipse(centre + QPointF(size * 0.45, 0), size * 0.45, size * 0.4);
    painter.drawEllipse(QRectF(centre.x() - size * 0.5, centre.y() + size * 0.2, size, size * 0.75));
    for (int i = 0; i < 4; ++i) {
        // Four toes spread over 1.5 times the size. For example, with size 18 they sit at -13.5,
        // -4.5, 4.5 and 13.5 from the centre, and the middle two are raised a further 2.7.
        const qreal x = centre.x() - size * 0.75 + i * size * 0.5;
        painter.drawEllipse(QPointF(x, centre.y() - size * 0.45 - (i == 1 || i == 2 ? size * 0.15 : 0)), size * 0.18,
                            size * 0.22);
    }
}

void DrawRoomBackdrop(QPainter& painter, Backdrop kind, int floor)
{
    switch (kind) {
    case Backdrop::Hall:
        // Floor 1 gets the plain wall colour and any other floor cream.
        DrawWallAndFloor(painter, floor == 1 ? palette::Wall : palette::Cream);
        DrawFloorBadge(painter, floor);
        // The free wall between the elevator and the doctor is kept for the
        // doors of the arcade games.
        FillShape(painter, palette::White, 3);
        // The star at (615, 250) is the centre of this 90 by 120 panel.
        painter.drawRoundedRect(QRectF(570, 190, 90, 120), 10, 10);
        DrawStar(painter, QPointF(615, 250), 28, palette::Orange);
        break;
    case Backdrop::PatientRoom:
        DrawWallAndFloor(painter, floor == 1 ? palette::Pink.lighter(125) : palette::SickGreen.lighter(140));
        DrawWindow(painter, QRectF(520, 150, 140, 110));
        FillShape(painter, palette::White, 3);
        // The mat spans y 430 to 470, across the floor line.
        painter.drawRoundedRect(QRectF(150, 430, 520, 40), 12, 12);  // examination mat
        break;
    case Backdrop::ToolRoom:
        DrawWallAndFloor(painter, palette::Sky.lighter(130));
        DrawShelves(painter);
        break;
    case Backdrop::Party:
        // Every patient well: flags, balloons, and stars and paws on the wall.
        DrawWallAndFloor(painter, palette::Wall);
        DrawBunting(painter);
        DrawBalloon(painter, QPointF(70, 150), palette::Red);
        DrawBalloon(painter, QPointF(600, 170), palette::Blue);
        DrawBalloon(painter, QPointF(730, 130), palette::Green);
        for (const QPointF star : {QPointF(190, 160), QPointF(400, 150), QPointF(520, 250)})
            DrawStar(painter, star, 26, palette::Orange);
        DrawPawPrint(painter, QPointF(300, 180), 18, palette::Purple);
        DrawPawPrint(painter, QPointF(470, 185), 18, palette::Pink);
        break;
    case Backdrop::Elevator: {
        UseOutline(painter, 0);
        painter.setBrush(palette::Steel);
        // The elevator paints its own steel walls instead of using DrawWallAndFloor, and ends with
        // a fixed 120-pixel dark strip from y 480.
        painter.drawRect(0, 0, kFieldWidth, kFieldHeight);
        FillShape(painter, palette::SteelDark, 4);
        painter.drawRect(QRectF(20, 60, 150, 420));
        painter.drawRect(QRectF(630, 60, 150, 420));
        // The button panel, its two buttons side by side and far apart: the
        // photo figure beside the pointer, up and to the left of it, hides
        // neither button while the hand is on the other.
        FillShape(painter, palette::White, 4);
        painter.drawRoundedRect(QRectF(190, 210, 420, 180), 20, 20);
        UseOutline(painter, 0);
        painter.setBrush(palette::FloorDark);
        painter.drawRect(0, 480, kFieldWidth, 120);
        break;
    }
    }
}

void DrawIntroScreen(QPainter& painter)
{
    // The gradient runs from y 0 to 420, the top of the grass, so the sky meets the grass at its
    // lightest colour.
    QLinearGradient sky(0, 0, 0, 420);
    sky.setColorAt(0, palette::Sky);
    sky.setColorAt(1, palette::WallUpper);
    UseOutline(painter, 0);
    painter.setBrush(sky);
    painter.drawRect(0, 0, kFieldWidth, 420);
    painter.setBrush(palette::Green);
    painter.drawRect(0, 420, kFieldWidth, 180);
    DrawStar(painter, QPointF(690, 90), 50, palette::Yellow);
    // The clinic: a house with a big paw on its front.
    FillShape(painter, palette::Cream, 4);
    painter.drawRect(QRectF(230, 190, 340, 240));
    QPolygonF roof;
    // The roof overhangs the house by 30 pixels on each side: 200 to 600 against 230 to 570.
    roof << QPointF(200, 200) << QPointF(400, 70) << QPointF(600, 200);
    FillShape(painter, palette::Red, 4);
    painter.drawPolygon(roof);
    DrawPlusSign(painter, QRectF(370, 110, 60, 60), palette::White);
    FillShape(painter, palette::Blue, 4);
    // The door's bottom, 320 + 110 = 430, meets the bottom of the house.
    painter.drawRoundedRect(QRectF(360, 320, 80, 110), 8, 8);
    DrawPawPrint(painter, QPointF(290, 270), 30, palette::Orange);
    DrawPawPrint(painter, QPointF(510, 270), 30, palette::Purple);
    // A big round "play" sign beside the clinic, above the road the ambulance
    // takes (y 440 to 530): click anywhere to start.
    FillShape(painter, palette::Yellow, 4);
    // The sign is a circle with radius 50 centred at (680, 330), and the triangle sits inside it.
    painter.drawEllipse(QRectF(630, 280, 100, 100));
    QPolygonF play;
    play << QPointF(664, 302) << QPointF(708, 330) << QPointF(664, 358);
    FillShape(painter, palette::Red, 3);
    painter.drawPolygon(play);
}

void DrawToolBarStrip(QPainter& painter)
{
    FillShape(painter, palette::Blue, 4);
    // The inner slot spans x 54 to 584, inside the blue bar from y 490 to 596.
    painter.drawRoundedRect(QRectF(4, 490, 792, 106), 18, 18);
    FillShape(painter, palette::WallUpper, 3);
    painter.drawRoundedRect(QRectF(54, 496, 530, 84), 12, 12);
}

void DrawDoor(QPainter& painter, QSizeF size, const QColor& colour, DoorSign sign, bool highlighted)
{
    const QRectF frame(6, 6, size.width() - 12, size.height() - 12);
    FillShape(painter, palette::White, 4);
    painter.drawRoundedRect(frame, 10, 10);
    // The leaf is inset 12 pixels on the sides and top but not the bottom, so it stands on the
    // frame's lower edge.
    const QRectF leaf = frame.adjusted(12, 12, -12, 0);
    FillShape(painter, colour, 4);
    painter.drawRect(leaf);
    // A 60-pixel sign disc sits 20 pixels below the top of the leaf.
    const QRectF signBox(leaf.center().x() - 30, leaf.top() + 20, 60, 60);
    FillShape(painter, palette::White, 3);
    painter.drawEllipse(signBox);
    switch (sign) {
    case DoorSign::Paw:
        DrawPawPrint(painter, signBox.center() + QPointF(0, 4), 14, palette::Orange);
        break;
    case DoorSign::Toolbox:
        FillShape(painter, palette::Red, 3);
        painter.drawRect(QRectF(signBox.left() + 12, signBox.top() + 22, 36, 24));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(signBox.left() + 22, signBox.top() + 12, 16, 20), 0, 180 * 16);
        break;
    case DoorSign::Elevator: {
        QPolygonF up, down;
        up << signBox.center() + QPointF(-14, -4) << signBox.center() + QPointF(0, -22)
           << signBox.center() + QPointF(14, -4);
        down << signBox.center() + QPointF(-14, 4) << signBox.center() + QPointF(0, 22)
             << signBox.center() + QPointF(14, 4);
        FillShape(painter, palette::Green, 3);
        painter.drawPolygon(up);
        painter.drawPolygon(down);
        UseOutline(painter, 4);
        // The elevator door gets a middle seam from 90 pixels below the leaf's top and, below, no
        // knob.
        painter.drawLine(QPointF(leaf.center().x(), leaf.top() + 90), QPointF(leaf.center().x(), leaf.bottom()));
        break;
    }
    case DoorSign::Exit: {
        QPolygonF arrow;
        const QPointF c = signBox.center();
        arrow << c + QPointF(18, -8) << c + QPointF(-4, -8) << c + QPointF(-4, -18) << c + QPointF(-22, 0)
              << c + QPointF(-4, 18) << c + QPointF(-4, 8) << c + QPointF(18, 8);
        FillShape(painter, palette::Green, 3);
        painter.drawPolygon(arrow);
        break;
    }
    }
    if (sign != DoorSign::Elevator) {
        FillShape(painter, palette::Yellow, 3);
        painter.drawEllipse(QPointF(leaf.right() - 18, leaf.center().y() + 20), 8, 8);  // door knob
    }
    if (highlighted)
        DrawHighlightRing(painter, QRectF(QPointF(0, 0), size));
}

void DrawFloorButton(QPainter& painter, QSizeF size, int floor, bool highlighted)
{
    const QRectF disc(8, 8, size.width() - 16, size.height() - 16);
    FillShape(painter, floor == 1 ? palette::Orange : palette::Purple, 4);
    painter.drawEllipse(disc);
    DrawDigit(painter, floor, disc.adjusted(16, 12, -16, -12), palette::White);
    if (highlighted)
        DrawHighlightRing(painter, QRectF(QPointF(0, 0), size));
}

void DrawScrollButton(QPainter& painter, QSizeF size, bool pointsLeft, bool highlighted)
{
    FillShape(painter, palette::Yellow, 3);
    painter.drawRoundedRect(QRectF(3, 3, size.width() - 6, size.height() - 6), 8, 8);
    QPolygonF arrow;
    // The arrow spans 28% of the width on each side of the centre and 18 pixels up and down.
    const qreal cx = size.width() / 2, cy = size.height() / 2, dx = size.width() * 0.28;
    if (pointsLeft) {
        arrow << QPointF(cx + dx, cy - 18) << QPointF(cx - dx, cy) << QPointF(cx + dx, cy + 18);
    } else {
        arrow << QPointF(cx - dx, cy - 18) << QPointF(cx + dx, cy) << QPointF(cx - dx, cy + 18);
    }
    FillShape(painter, palette::Red, 3);
    painter.drawPolygon(arrow);
    if (highlighted) {
        // This button shows its highlight as a glow outline inset 4 pixels, not the shared ring.
        QPen glow(palette::Glow, 5.0);
        painter.setPen(glow);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(4, 4, size.width() - 8, size.height() - 8), 8, 8);
    }
}

void DrawExitDialog(QPainter& painter, QSizeF size)
{
    FillShape(painter, palette::Cream, 5);
    painter.drawRoundedRect(QRectF(4, 4, size.width() - 8, size.height() - 8), 24, 24);
    // A small door with an arrow leaving it: "leave the game?".
    FillShape(painter, palette::Blue, 4);
    painter.drawRect(QRectF(size.width() / 2 - 30, 22, 60, 86));
    FillShape(painter, palette::Yellow, 2);
    painter.drawEllipse(QPointF(size.width() / 2 + 18, 68), 5, 5);
    QPolygonF arrow;
    // The arrow's tail starts 40 pixels right of centre, 10 pixels clear of the door's right edge
    // at +30.
    const QPointF c(size.width() / 2 + 62, 66);
    arrow << c + QPointF(-22, -7) << c + QPointF(0, -7) << c + QPointF(0, -17) << c + QPointF(20, 0)
          << c + QPointF(0, 17) << c + QPointF(0, 7) << c + QPointF(-22, 7);
    FillShape(painter, palette::Orange, 3);
    painter.drawPolygon(arrow);
}

void DrawAnswerButton(QPainter& painter, QSizeF size, bool yes, bool highlighted)
{
    const QRectF disc(8, 8, size.width() - 16, size.height() - 16);
    FillShape(painter, yes ? palette::Green : palette::Red, 4);
    painter.drawEllipse(disc);
    QPainterPath mark;
    const QPointF c = disc.center();
    if (yes) {
        mark.moveTo(c + QPointF(-22, 0));
        mark.lineTo(c + QPointF(-6, 18));
        mark.lineTo(c + QPointF(24, -18));
    } else {
        mark.moveTo(c + QPointF(-18, -18));
        mark.lineTo(c + QPointF(18, 18));
        mark.moveTo(c + QPointF(18, -18));
        mark.lineTo(c + QPointF(-18, 18));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::Ink, 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The mark is stroked twice, ink at 16 and then white at 9 on top, leaving a 3.5-pixel dark
    // border on each side.
    painter.drawPath(mark);
    painter.setPen(QPen(palette::White, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(mark);
    if (highlighted)
        DrawHighlightRing(painter, QRectF(QPointF(0, 0), size));
}

// The title screen's play sign, ringed by an arrow going round: play again.
void DrawPlayAgainButton(QPainter& painter, QSizeF size, bool highlighted)
{
    const QRectF ring(20, 20, size.width() - 40, size.height() - 40);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::Ink, 18, Qt::SolidLine, Qt::FlatCap));
    // The arc starts at 100° and sweeps 300° counter-clockwise, ending at 40° and leaving a 60°
    // gap. Ink at 18 under green at 10 gives a 4-pixel border on each side.
    painter.drawArc(ring, 100 * 16, 300 * 16);
    painter.setPen(QPen(palette::Green, 10, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(ring, 100 * 16, 300 * 16);
    // The arrow's head where the arc ends, at 40 degrees, pointing on round
    // (against the clock, up and to the left), across the ring.
    const QPointF centre = ring.center();
    const qreal radius = ring.width() / 2;
    // These are cos and sin of 40° with y pointing down. So outward = (cos 40°, -sin 40°), and
    // onward, the counter-clockwise tangent, = (-sin 40°, -cos 40°).
    const QPointF outward(0.766, -0.643);
    const QPointF onward(-0.643, -0.766);
    const QPointF end = centre + outward * radius;
    QPolygonF head;
    // The head spans 15 pixels either side of the arc's end and points 20 pixels onward.
    head << end + outward * 15 << end + onward * 20 << end - outward * 15;
    FillShape(painter, palette::Green, 3);
    painter.drawPolygon(head);
    const QRectF disc(centre.x() - 36, centre.y() - 36, 72, 72);
    FillShape(painter, palette::Yellow, 4);
    painter.drawEllipse(disc);
    QPolygonF play;
    play << centre + QPointF(-12, -20) << centre + QPointF(22, 0) << centre + QPointF(-12, 20);
    FillShape(painter, palette::Red, 3);
    painter.drawPolygon(play);
    if (highlighted)
        DrawHighlightRing(painter, QRectF(QPointF(0, 0), size));
}

void DrawAmbulance(QPainter& painter, QSizeF size, int wheelPhase)
{
    const qreal w = size.width();
    FillShape(painter, palette::White, 4);
    // The body takes 66% of the width and the cab starts at 62%, so the two overlap.
    painter.drawRoundedRect(QRectF(6, 14, w * 0.66, 52), 8, 8);
    painter.drawRoundedRect(QRectF(w * 0.62, 30, w * 0.34, 36), 8, 8);
    FillShape(painter, palette::Sky, 3);
    painter.drawRect(QRectF(w * 0.7, 36, w * 0.18, 16));
    DrawPlusSign(painter, QRectF(30, 22, 36, 36), palette::Red);
    FillShape(painter, palette::Red, 3);
    painter.drawRect(QRectF(w * 0.3, 8, 18, 8));  // siren light
    for (qreal x : {w * 0.22, w * 0.78}) {
        FillShape(painter, palette::Black, 3);
        painter.drawEllipse(QPointF(x, 70), 14, 14);
        FillShape(painter, palette::Steel, 2);
        painter.drawEllipse(QPointF(x, 70), 6, 6);
        UseOutline(painter, 3);
        // Phase 0 draws a flat spoke and any other phase an upright one, so alternating frames
        // make the wheels seem to turn.
        if (wheelPhase == 0) {
            painter.drawLine(QPointF(x - 10, 70), QPointF(x + 10, 70));
        } else {
            painter.drawLine(QPointF(x, 60), QPointF(x, 80));
        }
    }
}

void DrawShelfItem(QPainter& painter, QSizeF size, const QString& tool, bool highlighted)
{
    FillShape(painter, palette::White, 3);
    painter.drawRoundedRect(QRectF(4, 4, size.width() - 8, size.height() - 8), 14, 14);
    // The icon gets a 10-pixel margin inside the card's 4-pixel inset.
    DrawToolIcon(painter, QRectF(10, 10, size.width() - 20, size.height() - 20), tool);
    if (highlighted)
        DrawHighlightRing(painter, QRectF(QPointF(0, 0), size));
}

}  // namespace artgen

/*
 * Draws the demo's patients and doctor figures with the shared pens and fills. DrawPatient places
 * a body and a head on centres derived from the frame size, then adds ears, face and illness
 * marks. The stage (0 ill, 1 better, 2 cured) and the pose change the eyes, mouth and marks, add a
 * sideways shift with pain lines for pain, and add sparkles for healing. Animal names are compared
 * as exact strings, and any name other than puppy, kitten or calf gets the monkey's look and
 * marks. DrawPersonPicture puts a clipped face on the top 32 rows and draws DrawDoctorSuit below
 * it.
 */
#include <QPainterPath>
#include <QPolygonF>

#include <array>

#include "tools/artgen/Drawing.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// Colours for the body, the belly patch and the ears, and the ear shape that DrawEars switches on.
struct AnimalLook {
    QColor fur;
    QColor belly;
    QColor ears;
    enum class Ears { Floppy, Pointed, Horns, Round } earShape;
};

// The puppy's ears are a darker brown than its fur so they show against the head. The calf's ears
// match its white fur and get tan horns instead.
AnimalLook LookOf(const QString& animal)
{
    if (animal == "puppy")
        return {palette::Brown, palette::Tan, palette::Brown.darker(130), AnimalLook::Ears::Floppy};
    if (animal == "kitten")
        return {palette::Orange, palette::Cream, palette::Orange, AnimalLook::Ears::Pointed};
    if (animal == "calf")
        return {palette::White, palette::Pink, palette::White, AnimalLook::Ears::Horns};
    return {palette::Brown.lighter(115), palette::Cream, palette::Tan, AnimalLook::Ears::Round};  // monkey
}

// Called before the head is drawn, so the head covers the ears' roots. side -1 is the left ear and
// 1 the right, and every offset scales with r. at is the point above each side of the head that
// pointed ears and horns grow from.
void DrawEars(QPainter& painter, const AnimalLook& look, QPointF head, qreal r)
{
    FillShape(painter, look.ears, 3);
    for (int side : {-1, 1}) {
        const QPointF at = head + QPointF(side * r * 0.8, -r * 0.7);
        switch (look.earShape) {
        case AnimalLook::Ears::Floppy:
            painter.drawEllipse(head + QPointF(side * r * 0.95, -r * 0.1), r * 0.3, r * 0.6);
            break;
        case AnimalLook::Ears::Pointed: {
            QPolygonF ear;
            ear << at + QPointF(-side * r * 0.35, r * 0.2) << at + QPointF(side * r * 0.1, -r * 0.55)
                << at + QPointF(side * r * 0.35, r * 0.3);
            painter.drawPolygon(ear);
            break;
        }
        case AnimalLook::Ears::Horns: {
            // Each horn side draws its ear, switches to tan for the horn and back to the ear
            // colour, so the second side's ear is coloured like the first.
            painter.drawEllipse(head + QPointF(side * r * 1.05, -r * 0.3), r * 0.35, r * 0.18);
            QPolygonF horn;
            horn << at + QPointF(-r * 0.12, r * 0.1) << at + QPointF(0, -r * 0.35) << at + QPointF(r * 0.12, r * 0.1);
            FillShape(painter, palette::Tan, 3);
            painter.drawPolygon(horn);
            FillShape(painter, look.ears, 3);
            break;
        }
        case AnimalLook::Ears::Round:
            painter.drawEllipse(head + QPointF(side * r * 1.0, -r * 0.1), r * 0.32, r * 0.32);
            break;
        }
    }
}

// Pain overrides the stage, giving crossed-out eyes and an open red mouth. Otherwise stage 0 gives
// half-shut eyes and a frown, and any other stage round eyes with a highlight and a smile. Only
// stage 2 adds cheeks.
void DrawFace(QPainter& painter, QPointF head, qreal r, int stage, Pose pose)
{
    const bool hurting = pose == Pose::OwwwLeft || pose == Pose::OwwwRight;
    UseOutline(painter, 4);
    for (int side : {-1, 1}) {
        const QPointF eye = head + QPointF(side * r * 0.38, -r * 0.12);
        if (hurting) {
            painter.drawLine(eye + QPointF(-8, -6), eye + QPointF(8, 6));
            painter.drawLine(eye + QPointF(-8, 6), eye + QPointF(8, -6));
        } else if (stage == 0) {
            painter.setBrush(palette::Black);
            painter.drawEllipse(eye + QPointF(0, 3), 6, 4);  // tired, half shut
            painter.drawLine(eye + QPointF(-9, -3), eye + QPointF(9, -3));
        } else {
            painter.setBrush(palette::Black);
            painter.drawEllipse(eye, 7, 8);
            FillShape(painter, palette::White, 0);
            painter.drawEllipse(eye + QPointF(2, -3), 2.5, 2.5);
            UseOutline(painter, 4);
        }
    }
    FillShape(painter, palette::Black, 2);
    painter.drawEllipse(head + QPointF(0, r * 0.18), r * 0.14, r * 0.1);  // nose
    const QPointF mouth = head + QPointF(0, r * 0.45);
    UseOutline(painter, 4);
    // The brush is cleared so the frown and smile arcs stay unfilled; only the pained mouth sets a
    // fill again.
    painter.setBrush(Qt::NoBrush);
    if (hurting) {
        FillShape(painter, palette::Red.darker(140), 3);
        painter.drawEllipse(mouth, r * 0.16, r * 0.2);
    } else if (stage == 0) {
        // Qt arc angles are sixteenths of a degree. 20° to 160° is the top of the ellipse, which
        // draws a frown. The smile below spans 200° to 340°, its bottom.
        painter.drawArc(QRectF(mouth.x() - r * 0.25, mouth.y(), r * 0.5, r * 0.3), 20 * 16, 140 * 16);  // frown
    } else {
        painter.drawArc(QRectF(mouth.x() - r * 0.3, mouth.y() - r * 0.25, r * 0.6, r * 0.4), 200 * 16, 140 * 16);
    }
    // Blush only on a cured patient that is not in pain.
    if (stage == 2 && !hurting) {
        FillShape(painter, palette::Pink, 0);
        for (int side : {-1, 1})
            painter.drawEllipse(head + QPointF(side * r * 0.62, r * 0.25), r * 0.14, r * 0.09);
    }
}

// What the illness looks like, and how much of it is left in stage 1.
void DrawIllnessMarks(QPainter& painter, const QString& animal, QPointF body, QPointF head, qreal r, int stage)
{
    // A cured patient shows no marks. Stage 0 shows the full set and stage 1 a lesser one: six
    // fleas or two, a scrape or a plaster, four blisters or one, three tummy waves or one.
    if (stage >= 2)
        return;
    if (animal == "puppy") {  // fleas
        // Flea offsets are fixed pixels from the body centre; unlike the rest of the figure, they
        // do not scale with r.
        const std::array<QPointF, 6> spots{QPointF(-30, -10), QPointF(25, 5),   QPointF(-5, 25),
                                           QPointF(35, -25),  QPointF(-40, 20), QPointF(10, -30)};
        FillShape(painter, palette::Black, 0);
        const std::size_t count = stage == 0 ? spots.size() : 2;
        for (std::size_t i = 0; i < count; ++i)
            painter.drawEllipse(body + spots[i], 4, 4);
    } else if (animal == "kitten") {  // a scraped leg, a plaster once cleaned
        const QPointF leg = body + QPointF(-r * 0.5, r * 0.75);
        if (stage == 0) {
            FillShape(painter, palette::Red, 2);
            painter.drawEllipse(leg, 12, 8);
        } else {
            FillShape(painter, palette::Tan, 2);
            painter.drawRoundedRect(QRectF(leg.x() - 16, leg.y() - 7, 32, 14), 5, 5);
        }
    } else if (animal == "calf") {  // blisters round the mouth
        FillShape(painter, palette::SickGreen, 2);
        const int count = stage == 0 ? 4 : 1;
        for (int i = 0; i < count; ++i)
            painter.drawEllipse(head + QPointF(-r * 0.45 + i * r * 0.3, r * 0.7), 6, 6);
    } else {  // monkey: hungry and pale, a grumbling tummy
        UseOutline(painter, 3);
        painter.setBrush(Qt::NoBrush);
        const int waves = stage == 0 ? 3 : 1;
        for (int i = 0; i < waves; ++i)
            painter.drawArc(QRectF(body.x() - 18 + i * 12, body.y() - 6, 12, 12), 0, 180 * 16);
    }
    if (stage == 0) {  // a sweat drop: this patient feels poorly
        // Two cubic curves run from the top point down round a wide bottom and back, making a
        // teardrop 22 pixels tall.
        QPainterPath drop;
        const QPointF d = head + QPointF(r * 0.85, -r * 0.65);
        drop.moveTo(d + QPointF(0, -12));
        drop.cubicTo(d + QPointF(10, 4), d + QPointF(6, 10), d + QPointF(0, 10));
        drop.cubicTo(d + QPointF(-6, 10), d + QPointF(-10, 4), d + QPointF(0, -12));
        FillShape(painter, palette::Sky, 2);
        painter.drawPath(drop);
    }
}

}  // namespace

void DrawPatient(QPainter& painter, QSizeF size, const QString& animal, int stage, Pose pose)
{
    const AnimalLook look = LookOf(animal);
    // OwwwLeft moves the whole figure 8 pixels left and OwwwRight 8 right; every other pose keeps
    // it centred.
    const qreal shift = pose == Pose::OwwwLeft ? -8 : (pose == Pose::OwwwRight ? 8 : 0);
    // Everything scales with the frame width. In a 200-wide frame r is 40, the head is 80 wide and
    // the body 100 wide, centred at x 100.
    const qreal r = size.width() * 0.2;
    const QPointF body(size.width() / 2 + shift, size.height() * 0.68);
    const QPointF head(size.width() / 2 + shift, size.height() * 0.36);
    QColor fur = look.fur;
    // Only the ill monkey is paled; at stages 1 and 2 it gets its normal fur.
    if (stage == 0 && animal == "monkey")
        fur = fur.lighter(125);

    // Drawing order matters, since later shapes cover earlier ones: body, belly, feet, calf patch,
    // ears, head, muzzle, face, then marks.
    FillShape(painter, fur, 4);
    painter.drawEllipse(body, r * 1.25, r * 1.0);
    FillShape(painter, look.belly, 3);
    painter.drawEllipse(body + QPointF(0, r * 0.15), r * 0.7, r * 0.65);
    FillShape(painter, fur, 4);
    for (int side : {-1, 1})
        painter.drawEllipse(body + QPointF(side * r * 0.7, r * 0.9), r * 0.35, r * 0.22);  // feet
    if (animal == "calf") {
        FillShape(painter, palette::Black, 0);
        painter.drawEllipse(body + QPointF(r * 0.6, -r * 0.4), r * 0.3, r * 0.22);
    }
    DrawEars(painter, look, head, r);
    FillShape(painter, fur, 4);
    painter.drawEllipse(head, r, r * 0.92);
    // The monkey gets a cream muzzle and the calf a pink one, over the lower head.
    if (animal == "monkey" || animal == "calf") {
        FillShape(painter, animal == "calf" ? palette::Pink : palette::Cream, 3);
        painter.drawEllipse(head + QPointF(0, r * 0.3), r * 0.6, r * 0.45);
    }
    DrawFace(painter, head, r, stage, pose);
    DrawIllnessMarks(painter, animal, body, head, r, stage);

    if (pose == Pose::OwwwLeft || pose == Pose::OwwwRight) {
        UseOutline(painter, 4);  // pain lines
        for (int i = 0; i < 3; ++i) {
            // The lines go on the side away from the shift. OwwwLeft puts them at width - 30 on
            // the right, and OwwwRight at x 14 on the left.
            const qreal x = shift < 0 ? size.width() - 30 : 14;
            painter.drawLine(QPointF(x, 30 + i * 18), QPointF(x + 14, 24 + i * 18));
        }
    }
    // Heal1, Heal2 and Heal3 give 1, 2 and 3 stars; the i-th star sits at stars[i] with radius 14
    // + 4i, so 14, 18 and 22.
    const int sparkles = pose == Pose::Heal1 ? 1 : pose == Pose::Heal2 ? 2 : pose == Pose::Heal3 ? 3 : 0;
    const std::array<QPointF, 3> stars{QPointF(30, 40), QPointF(size.width() - 34, 60),
                                       QPointF(40, size.height() - 60)};
    for (int i = 0; i < sparkles; ++i)
        DrawStar(painter, stars[static_cast<std::size_t>(i)], 14 + 4 * i, palette::Yellow);
}

// Drawn back to front: trousers, coat, stethoscope, arms, head, hair, face. x is measured from the
// frame centre, and heights from the top or from the bottom. Frame 0 smiles, frame 1 opens the
// mouth 7 pixels tall, and frame 2 opens it 4 tall and raises the left arm by 10.
void DrawDoctor(QPainter& painter, QSizeF size, int frame)
{
    const qreal cx = size.width() / 2;
    FillShape(painter, palette::Blue, 3);  // trousers
    painter.drawRect(QRectF(cx - 26, size.height() - 46, 22, 40));
    painter.drawRect(QRectF(cx + 4, size.height() - 46, 22, 40));
    FillShape(painter, palette::White, 4);  // coat
    painter.drawRoundedRect(QRectF(cx - 40, 70, 80, size.height() - 110), 16, 16);
    UseOutline(painter, 3);
    painter.drawLine(QPointF(cx, 78), QPointF(cx, size.height() - 44));
    DrawPlusSign(painter, QRectF(cx + 12, 88, 18, 18), palette::Red);
    painter.setBrush(Qt::NoBrush);  // stethoscope
    painter.setPen(QPen(palette::Black, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(cx - 26, 60, 52, 60), 200 * 16, 140 * 16);
    FillShape(painter, palette::Steel, 2);
    painter.drawEllipse(QPointF(cx - 18, 118), 6, 6);
    const qreal armSwing = frame == 2 ? -10 : 0;
    FillShape(painter, palette::White, 4);
    painter.drawRoundedRect(QRectF(cx - 52, 76 + armSwing, 18, 60), 8, 8);  // clear of the frame's edges
    painter.drawRoundedRect(QRectF(cx + 34, 76, 18, 60), 8, 8);
    FillShape(painter, palette::Tan, 4);  // head
    painter.drawEllipse(QPointF(cx, 40), 30, 32);
    FillShape(painter, palette::Brown, 3);  // hair
    // The upper half of a 62 by 40 ellipse from row 6 caps the head, which runs from row 8 to row
    // 72.
    painter.drawChord(QRectF(cx - 31, 6, 62, 40), 0, 180 * 16);
    FillShape(painter, palette::Black, 0);
    painter.drawEllipse(QPointF(cx - 11, 40), 4, 5);
    painter.drawEllipse(QPointF(cx + 11, 40), 4, 5);
    if (frame == 0) {
        UseOutline(painter, 3);
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(cx - 12, 44, 24, 16), 200 * 16, 140 * 16);
    } else {
        FillShape(painter, palette::Red.darker(130), 3);
        painter.drawEllipse(QPointF(cx, 56), 8, frame == 1 ? 7 : 4);
    }
}

void DrawDoctorSuit(QPainter& painter, QSizeF size)
{
    // The suit the photo wizard puts the child's face on, 64 by 96: the face
    // comes to lie on the 32 rows above it, so the coat starts at the top row
    // with its collar, open in a V where the neck shows. The coat is filled
    // all over: no pixel inside the figure is left to the colour key.
    const qreal w = size.width();
    const qreal cx = w / 2;
    FillShape(painter, palette::Blue, 2);  // trousers
    painter.drawRect(QRectF(cx - 13, 62, 11, 27));
    painter.drawRect(QRectF(cx + 2, 62, 11, 27));
    FillShape(painter, palette::Brown, 2);  // shoes
    painter.drawRoundedRect(QRectF(cx - 17, 88, 14, 7), 3, 3);
    painter.drawRoundedRect(QRectF(cx + 3, 88, 14, 7), 3, 3);
    FillShape(painter, palette::White, 2);  // sleeves
    painter.drawRoundedRect(QRectF(2, 4, 11, 50), 5, 5);
    painter.drawRoundedRect(QRectF(w - 13, 4, 11, 50), 5, 5);
    FillShape(painter, palette::Tan, 2);  // hands
    painter.drawEllipse(QPointF(7.5, 57), 4.5, 4.5);
    painter.drawEllipse(QPointF(w - 7.5, 57), 4.5, 4.5);
    // The top corners are rounded by quadratic curves 7 pixels across. The body runs down to row
    // 68, covering the trousers' tops from row 62 and the sleeves' inner edges.
    QPainterPath coat;
    coat.moveTo(10, 6);
    coat.quadTo(10, 0, 17, 0);
    coat.lineTo(w - 17, 0);
    coat.quadTo(w - 10, 0, w - 10, 6);
    coat.lineTo(w - 10, 68);
    coat.lineTo(10, 68);
    coat.closeSubpath();
    FillShape(painter, palette::White, 2);
    painter.drawPath(coat);
    FillShape(painter, palette::Tan, 0);  // the neck in the collar's V
    // A triangle from the top row down to row 12, drawn over the white coat.
    painter.drawPolygon(QPolygonF{{QPointF(cx - 7, 0), QPointF(cx + 7, 0), QPointF(cx, 12)}});
    UseOutline(painter, 2);  // lapels, the middle line and the buttons
    // The lapels' V reaches row 14, just below the neck's tip at 12, and the middle line carries
    // on from there to row 67.
    painter.drawPolyline(QPolygonF{{QPointF(cx - 9, 0), QPointF(cx, 14), QPointF(cx + 9, 0)}});
    painter.drawLine(QPointF(cx - 9, 0), QPointF(cx - 4, 9));
    painter.drawLine(QPointF(cx + 9, 0), QPointF(cx + 4, 9));
    painter.drawLine(QPointF(cx, 14), QPointF(cx, 67));
    FillShape(painter, palette::Ink, 0);
    for (qreal y : {26.0, 40.0, 54.0})
        painter.drawEllipse(QPointF(cx - 3.5, y), 1.3, 1.3);
    // Flat caps keep both arms exactly 10 pixels long, crossing at (cx + 12.5, 27).
    painter.setPen(QPen(palette::Red, 3, Qt::SolidLine, Qt::FlatCap));  // the pocket's red cross
    painter.drawLine(QPointF(cx + 12.5, 22), QPointF(cx + 12.5, 32));
    painter.drawLine(QPointF(cx + 7.5, 27), QPointF(cx + 17.5, 27));
}

void DrawPersonPicture(QPainter& painter, QSizeF size)
{
    // The default picture of the doctor figure (64 by 128), laid out as the
    // photo wizard lays out its own: the face on columns 16 to 47 of rows 0 to
    // 31, the suit from row 32. Rebuilding the art puts it back.
    const QRectF face(16, 0, 32, 32);
    painter.save();
    // The clip keeps ears and hair inside the 32 by 32 face square. restore drops it before the
    // suit is drawn.
    painter.setClipRect(face);
    // The face square's centre is (32, 16), so the head is centred at (32, 17).
    const QPointF c = face.center() + QPointF(0, 1);
    FillShape(painter, palette::Tan, 1.5);  // ears, then the head over them
    painter.drawEllipse(c + QPointF(-12, 1), 3, 3.5);
    painter.drawEllipse(c + QPointF(12, 1), 3, 3.5);
    FillShape(painter, palette::Tan, 2);
    painter.drawEllipse(c, 12, 13.5);
    FillShape(painter, palette::Brown, 1.5);  // hair
    painter.drawChord(QRectF(c.x() - 12, c.y() - 14, 24, 17), 0, 180 * 16);
    FillShape(painter, palette::Pink, 0);  // cheeks
    painter.drawEllipse(c + QPointF(-7.5, 5), 2.5, 1.8);
    painter.drawEllipse(c + QPointF(7.5, 5), 2.5, 1.8);
    FillShape(painter, palette::Black, 0);  // eyes
    painter.drawEllipse(c + QPointF(-4.5, 1), 1.7, 2);
    painter.drawEllipse(c + QPointF(4.5, 1), 1.7, 2);
    UseOutline(painter, 1.5);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(c.x() - 5, c.y() + 2, 10, 7), 200 * 16, 140 * 16);  // smile
    painter.restore();
    painter.save();
    // Shifting the origin 32 rows down lets the suit draw from its own top row; a 128-tall picture
    // leaves it 96 rows.
    painter.translate(0, 32);
    painter.setClipRect(QRectF(0, 0, size.width(), size.height() - 32));  // nothing of the suit above its top row
    DrawDoctorSuit(painter, QSizeF(size.width(), size.height() - 32));
    painter.restore();
}

}  // namespace artgen

#include "tools/artgen/SubgameArt.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

#include "engine/globals/Field.h"
#include "tools/artgen/Drawing.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// The sizes below are those the games' frames files give; the play areas
// take a cell's size from its first frame.
constexpr QSizeF kShipSize(48, 56);
constexpr QSizeF kBugSize(48, 40);
constexpr QSizeF kShotSize(48, 32);
constexpr int kTile = 120;
constexpr int kBoardSide = 3 * kTile;  // the puzzle's picture before it is cut
// The bricks stand 50 pixels apart and are twice as large, so that the ball
// takes several at a time and a young child clears the wall in about a
// minute; the ball and the paddle are large for small hands too.
constexpr QSizeF kBrickSize(100, 100);
constexpr QSizeF kBallSize(40, 40);
constexpr QSizeF kPaddleSize(240, 24);
// The bricks and the ball of the thought bubble keep the sizes they were
// drawn at there.
constexpr QSizeF kBubbleBrickSize(50, 50);
constexpr QSizeF kBubbleBallSize(20, 20);
// The balls left: a panel at the top right of the brick game's screen, and
// its look after a ball is lost, drawn beside the replay button's frames.
constexpr QSizeF kBallsLeftSize(150, 60);
constexpr QSizeF kReplaySize(140, 140);
constexpr int kBalls = 3;
constexpr QSizeF kCellSize(56, 56);

// The puzzle's board on its screen: the square settings' origin and pitch.
constexpr qreal kBoardX = 216;
constexpr qreal kBoardY = 100;
constexpr qreal kPitch = 124;

const QString kScreens = "Info/screens/";

Picture Still(const QString& path, QSizeF size, std::function<void(QPainter&, QSizeF)> draw)
{
    return {path,
            static_cast<int>(size.width()),
            static_cast<int>(size.height()),
            1,
            1,
            [draw, size](QPainter& painter, int, int) { draw(painter, size); }};
}

// A row of frames of one size, frame k drawn by draw(painter, size, k).
Picture Row(const QString& path, QSizeF size, int frames, std::function<void(QPainter&, QSizeF, int)> draw)
{
    return {path,
            static_cast<int>(size.width()),
            static_cast<int>(size.height()),
            frames,
            1,
            [draw, size](QPainter& painter, int column, int) { draw(painter, size, column); }};
}

// --- Shared shapes ---

// A sky from blue at the top to pale at the bottom, from (0, 0); leaves the
// outline off.
void DrawDaySky(QPainter& painter, qreal width, qreal height)
{
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, palette::Sky);
    sky.setColorAt(1, palette::WallUpper);
    UseOutline(painter, 0);
    painter.setBrush(sky);
    painter.drawRect(QRectF(0, 0, width, height));
}

void DrawEyes(QPainter& painter, QPointF centre, qreal apart, qreal size)
{
    for (int side : {-1, 1}) {
        FillShape(painter, palette::White, 2);
        painter.drawEllipse(centre + QPointF(side * apart, 0), size, size * 1.15);
        FillShape(painter, palette::Black, 0);
        painter.drawEllipse(centre + QPointF(side * apart + size * 0.2, size * 0.2), size * 0.5, size * 0.55);
    }
}

void DrawSmile(QPainter& painter, QPointF centre, qreal width)
{
    UseOutline(painter, 3);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(centre.x() - width / 2, centre.y() - width / 3, width, width * 0.6), 200 * 16, 140 * 16);
}

// A round disc button with a sign, and a glowing ring when highlighted.
void DrawRoundButton(QPainter& painter, QSizeF size, const QColor& colour, bool highlighted,
                     const std::function<void(QPainter&, QRectF)>& sign)
{
    const QRectF disc(8, 8, size.width() - 16, size.height() - 16);
    FillShape(painter, colour, 5);
    painter.drawEllipse(disc);
    FillShape(painter, colour.lighter(125), 0);
    painter.drawEllipse(
        disc.adjusted(disc.width() * 0.18, disc.height() * 0.08, -disc.width() * 0.18, -disc.height() * 0.55));
    sign(painter, disc);
    if (highlighted)
        DrawHighlightRing(painter, QRectF(QPointF(0, 0), size));
}

// --- The shooter ---

void DrawShooterBackdrop(QPainter& painter, QSizeF)
{
    UseOutline(painter, 0);
    painter.setBrush(palette::Night);
    painter.drawRect(0, 0, kFieldWidth, kFieldHeight);
    const std::array<QPointF, 14> stars{QPointF(40, 30),   QPointF(150, 110), QPointF(260, 40),  QPointF(380, 130),
                                        QPointF(470, 60),  QPointF(560, 170), QPointF(690, 40),  QPointF(760, 140),
                                        QPointF(90, 250),  QPointF(230, 310), QPointF(420, 280), QPointF(610, 330),
                                        QPointF(720, 260), QPointF(330, 420)};
    for (std::size_t i = 0; i < stars.size(); ++i)
        DrawStar(painter, stars[i], i % 3 == 0 ? 9 : 6, i % 2 == 0 ? palette::Yellow : palette::White);
    FillShape(painter, palette::Cream, 4);  // the moon
    painter.drawEllipse(QPointF(660, 470), 44, 44);
    FillShape(painter, palette::Cream.darker(112), 0);
    painter.drawEllipse(QPointF(648, 458), 9, 9);
    painter.drawEllipse(QPointF(676, 486), 6, 6);
    FillShape(painter, palette::Green, 4);  // a strip of hills under the ship's row
    QPainterPath hills;
    hills.moveTo(-10, kFieldHeight + 10);
    hills.lineTo(-10, 596);
    for (int x = 0; x <= kFieldWidth; x += 100)
        hills.quadTo(x + 50, 586, x + 100, 596);
    hills.lineTo(kFieldWidth + 10, kFieldHeight + 10);
    painter.drawPath(hills);
}

// The ship's nose, where its shots leave, is in the middle of its frame, as
// the shot's pill is in the middle of its own.
void DrawShip(QPainter& painter, QSizeF size)
{
    const qreal cx = size.width() / 2;
    FillShape(painter, palette::Blue, 3);  // fins
    QPolygonF fins;
    fins << QPointF(3, size.height() - 4) << QPointF(cx - 10, 26) << QPointF(cx + 10, 26)
         << QPointF(size.width() - 3, size.height() - 4);
    painter.drawPolygon(fins);
    FillShape(painter, palette::White, 3);
    QPainterPath body;
    body.moveTo(cx, 3);
    body.cubicTo(cx + 16, 14, cx + 14, 36, cx + 12, size.height() - 8);
    body.lineTo(cx - 12, size.height() - 8);
    body.cubicTo(cx - 14, 36, cx - 16, 14, cx, 3);
    painter.drawPath(body);
    FillShape(painter, palette::Red, 3);
    painter.drawChord(QRectF(cx - 10, 3, 20, 22), 30 * 16, 120 * 16);  // nose
    FillShape(painter, palette::Sky, 2);
    painter.drawEllipse(QPointF(cx, 24), 5, 5);
    DrawPlusSign(painter, QRectF(cx - 6, 33, 12, 12), palette::Red);
    FillShape(painter, palette::Orange, 2);  // flame
    QPolygonF flame;
    flame << QPointF(cx - 7, size.height() - 8) << QPointF(cx, size.height() - 1) << QPointF(cx + 7, size.height() - 8);
    painter.drawPolygon(flame);
}

// Two kinds of bug come down in formation: a round one with feelers and a
// spiky one.
void DrawBug(QPainter& painter, QSizeF size, int kind)
{
    const QPointF c(size.width() / 2, size.height() / 2 + 3);
    const QColor fur = kind == 0 ? palette::Purple : palette::SickGreen;
    UseOutline(painter, 3);
    for (int side : {-1, 1}) {
        if (kind == 0) {
            painter.drawLine(c + QPointF(side * 6, -12), c + QPointF(side * 14, -20));
            FillShape(painter, palette::Yellow, 2);
            painter.drawEllipse(c + QPointF(side * 15, -19), 3, 3);
            UseOutline(painter, 3);
        }
        painter.drawLine(c + QPointF(side * 14, 8), c + QPointF(side * 21, 14));  // feet
    }
    FillShape(painter, fur, 3);
    if (kind == 0) {
        painter.drawEllipse(c, 17, 14);
    } else {
        QPolygonF spiky;
        for (int i = 0; i < 16; ++i) {
            const qreal r = i % 2 == 0 ? 19 : 13;
            const qreal angle = i * std::numbers::pi / 8;
            spiky << c + QPointF(r * std::cos(angle), r * 0.8 * std::sin(angle));
        }
        painter.drawPolygon(spiky);
    }
    DrawEyes(painter, c + QPointF(0, -3), 6, 4);
    DrawSmile(painter, c + QPointF(0, 6), 10);
}

// Frame 0 flies (a pill in the middle), frame 1 is the burst of a hit.
void DrawShot(QPainter& painter, QSizeF size, int frame)
{
    const QPointF c(size.width() / 2, size.height() / 2);
    if (frame == 1) {
        DrawStar(painter, c, 15, palette::Orange);
        DrawStar(painter, c, 7, palette::Yellow);
        return;
    }
    FillShape(painter, palette::Yellow, 2);
    painter.drawRoundedRect(QRectF(c.x() - 5, 3, 10, size.height() - 6), 5, 5);
    FillShape(painter, palette::White, 0);
    painter.drawEllipse(QPointF(c.x() - 1, 9), 2, 3);
}

// --- The puzzle ---

void DrawPuzzleBackdrop(QPainter& painter, QSizeF)
{
    UseOutline(painter, 0);
    painter.setBrush(palette::Pink.lighter(125));
    painter.drawRect(0, 0, kFieldWidth, kFieldHeight);
    painter.setBrush(palette::Pink.lighter(112));
    for (int y = 0; y < kFieldHeight; y += 60)
        painter.drawRect(0, y, kFieldWidth, 30);
    FillShape(painter, palette::Brown, 4);  // the tray the tiles lie in
    const QRectF board(kBoardX, kBoardY, 2 * kPitch + kTile, 2 * kPitch + kTile);
    painter.drawRoundedRect(board.adjusted(-14, -14, 14, 14), 16, 16);
    FillShape(painter, palette::Tan, 3);
    painter.drawRect(board.adjusted(-4, -4, 4, 4));
    FillShape(painter, palette::White, 4);  // the card the finished picture is shown on
    painter.drawRoundedRect(QRectF(608, 88, 174, 174), 14, 14);
}

// The picture the tiles are cut from: the kitten, well again, with its ball
// of wool. The bottom-right ninth is the hole of the board.
void DrawPuzzleScene(QPainter& painter)
{
    DrawDaySky(painter, kBoardSide, kBoardSide);
    painter.setBrush(palette::Green);
    painter.drawRect(0, 270, kBoardSide, 90);
    DrawStar(painter, QPointF(48, 48), 30, palette::Yellow);
    FillShape(painter, palette::Purple, 3);  // the ball of wool
    painter.drawEllipse(QPointF(62, 306), 34, 34);
    UseOutline(painter, 3);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(38, 282, 48, 48), 30 * 16, 120 * 16);
    painter.drawArc(QRectF(44, 294, 40, 40), 200 * 16, 120 * 16);
    painter.save();
    painter.translate(20, 10);
    DrawPatient(painter, QSizeF(300, 300), "kitten", 2, Pose::Rest);
    painter.restore();
}

// Tile k of the board (column, row): its ninth of the scene with a frame.
// The picture stays inside the frame's rounded corners: the tray shows
// past them.
void DrawPuzzleTile(QPainter& painter, int column, int row)
{
    const QRectF edgeLine(2, 2, kTile - 4, kTile - 4);
    QPainterPath inside;
    inside.addRoundedRect(edgeLine, 10, 10);
    painter.save();
    painter.setClipPath(inside, Qt::IntersectClip);
    painter.translate(-column * kTile, -row * kTile);
    DrawPuzzleScene(painter);
    painter.restore();
    QPen edge(palette::Ink, 4);
    edge.setJoinStyle(Qt::RoundJoin);
    painter.setPen(edge);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(edgeLine, 10, 10);
}

// The help card: the finished board, small, its hole left empty.
void DrawPuzzleHelp(QPainter& painter, QSizeF size)
{
    const qreal scale = size.width() / kBoardSide;
    painter.save();
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(0, 0, kBoardSide, kBoardSide));
    DrawPuzzleScene(painter);
    FillShape(painter, palette::Tan, 0);
    painter.drawRect(QRectF(2 * kTile, 2 * kTile, kTile, kTile));
    painter.restore();
    UseOutline(painter, 3);
    painter.setBrush(Qt::NoBrush);
    for (int i = 1; i < 3; ++i) {
        const qreal at = i * kTile * scale;
        painter.drawLine(QPointF(at, 0), QPointF(at, size.height()));
        painter.drawLine(QPointF(0, at), QPointF(size.width(), at));
    }
    painter.drawRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3));
}

// --- The brick game ---

void DrawBricksBackdrop(QPainter& painter, QSizeF)
{
    DrawDaySky(painter, kFieldWidth, kFieldHeight);
    FillShape(painter, palette::White, 3);  // clouds
    for (const QPointF& cloud : {QPointF(470, 80), QPointF(680, 150), QPointF(560, 300)}) {
        QPainterPath puff;
        puff.setFillRule(Qt::WindingFill);
        puff.addEllipse(cloud, 44, 22);
        puff.addEllipse(cloud + QPointF(-30, 6), 26, 18);
        puff.addEllipse(cloud + QPointF(32, 4), 28, 18);
        painter.drawPath(puff.simplified());
    }
    DrawStar(painter, QPointF(590, 45), 32, palette::Yellow);  // clear of the balls left
    FillShape(painter, palette::Green, 4);
    painter.drawRect(QRectF(-4, 584, kFieldWidth + 8, 24));
}

void DrawBrick(QPainter& painter, QSizeF size, int kind)
{
    const std::array colours{palette::Red, palette::Orange, palette::Yellow, palette::Green, palette::Blue};
    const QColor colour = colours[static_cast<std::size_t>(kind)];
    const qreal scale = size.width() / 50;
    const QRectF box(2, 2, size.width() - 4, size.height() - 4);
    FillShape(painter, colour, 3);
    painter.drawRoundedRect(box, 8 * scale, 8 * scale);
    FillShape(painter, colour.lighter(130), 0);
    painter.drawRoundedRect(box.adjusted(6 * scale, 5 * scale, -6 * scale, -box.height() * 0.6), 4 * scale, 4 * scale);
    DrawStar(painter, box.center() + QPointF(0, 5 * scale), 9 * scale, palette::White);
}

void DrawBall(QPainter& painter, QSizeF size)
{
    const qreal scale = size.width() / 20;
    FillShape(painter, palette::Red, 2.5);
    painter.drawEllipse(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3));
    FillShape(painter, palette::White, 0);
    painter.drawEllipse(QPointF(size.width() * 0.35, size.height() * 0.33), 3 * scale, 2.5 * scale);
}

void DrawPaddle(QPainter& painter, QSizeF size)
{
    FillShape(painter, palette::Purple, 3);
    painter.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 10, 10);
    FillShape(painter, palette::White, 0);
    for (int i = 0; i < 5; ++i)
        painter.drawEllipse(QPointF(size.width() * (0.2 + i * 0.15), size.height() / 2), 4, 4);
}

// The balls left as balls on a panel, the lost ones as empty rings.
void DrawBallsLeft(QPainter& painter, QSizeF size, int left)
{
    FillShape(painter, palette::White, 3);
    painter.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 14, 14);
    const qreal side = size.height() - 20;
    const qreal gap = (size.width() - kBalls * side) / (kBalls + 1);
    for (int ball = 0; ball < kBalls; ++ball) {
        const QRectF place(gap + ball * (side + gap), 10, side, side);
        if (ball < left) {
            painter.save();
            painter.translate(place.topLeft());
            DrawBall(painter, place.size());
            painter.restore();
            continue;
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette::Steel, 3, Qt::DotLine));
        painter.drawEllipse(place.adjusted(3, 3, -3, -3));
    }
}

// --- The click game ---

void DrawGermsBackdrop(QPainter& painter, QSizeF)
{
    UseOutline(painter, 0);
    painter.setBrush(palette::Ink);
    painter.drawRect(0, 0, kFieldWidth, kFieldHeight);
    // The round field of a microscope, a little wider than the screen is high.
    QRadialGradient glass(QPointF(400, 300), 420);
    glass.setColorAt(0, palette::Cream);
    glass.setColorAt(1, palette::Pink.lighter(110));
    painter.setBrush(glass);
    painter.setPen(QPen(palette::SteelDark, 10));
    painter.drawEllipse(QPointF(400, 300), 420, 330);
    FillShape(painter, palette::Pink.lighter(105), 0);
    for (const QPointF& dot : {QPointF(150, 200), QPointF(620, 120), QPointF(300, 470), QPointF(690, 420)})
        painter.drawEllipse(dot, 26, 18);
}

// The friendly cell: a red blood cell that smiles. A click on it hurts.
void DrawGoodCell(QPainter& painter, QSizeF size)
{
    const QPointF c(size.width() / 2, size.height() / 2);
    FillShape(painter, palette::Red, 3);
    painter.drawEllipse(c, 25, 25);
    FillShape(painter, palette::Red.darker(115), 0);
    painter.drawEllipse(c, 13, 13);
    DrawEyes(painter, c + QPointF(0, -6), 7, 4);
    DrawSmile(painter, c + QPointF(0, 7), 14);
}

// Six germs, told apart by colour and spikes.
void DrawGerm(QPainter& painter, QSizeF size, int kind)
{
    const std::array colours{palette::SickGreen, palette::Purple, palette::Orange,
                             palette::Blue,      palette::Green,  palette::Yellow};
    const std::array spikes{8, 10, 6, 12, 7, 9};
    const std::size_t k = static_cast<std::size_t>(kind);
    const QPointF c(size.width() / 2, size.height() / 2);
    QPolygonF body;
    const int points = 2 * spikes[k];
    for (int i = 0; i < points; ++i) {
        const qreal r = i % 2 == 0 ? 26 : 18;
        const qreal angle = i * 2 * std::numbers::pi / points + kind * 0.3;
        body << c + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    FillShape(painter, colours[k], 3);
    painter.drawPolygon(body);
    DrawEyes(painter, c + QPointF(0, -4), 6, 4);
    UseOutline(painter, 3);  // a cheeky grin
    painter.setBrush(palette::White);
    painter.drawChord(QRectF(c.x() - 8, c.y() + 1, 16, 12), 180 * 16, 180 * 16);
}

// --- Buttons ---

void DrawPlaySign(QPainter& painter, QRectF disc)
{
    const QPointF c = disc.center();
    const qreal r = disc.width() * 0.26;
    QPolygonF arrow;
    arrow << c + QPointF(-r * 0.7, -r) << c + QPointF(r, 0) << c + QPointF(-r * 0.7, r);
    FillShape(painter, palette::White, 4);
    painter.drawPolygon(arrow);
}

void DrawReplaySign(QPainter& painter, QRectF disc)
{
    const QPointF c = disc.center();
    const qreal r = disc.width() * 0.26;
    const QRectF ring(c.x() - r, c.y() - r, 2 * r, 2 * r);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::Ink, 16, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, 60 * 16, 280 * 16);
    painter.setPen(QPen(palette::White, 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, 60 * 16, 280 * 16);
    const QPointF tip = c + QPointF(r * 0.5, -r * 0.87);
    QPolygonF head;
    head << tip + QPointF(-2, -13) << tip + QPointF(16, 2) << tip + QPointF(-6, 12);
    FillShape(painter, palette::White, 3);
    painter.drawPolygon(head);
}

// A white flag: "I give up".
void DrawGiveUpSign(QPainter& painter, QRectF disc)
{
    const QPointF c = disc.center();
    const qreal r = disc.width() * 0.3;
    painter.setPen(QPen(palette::Ink, 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(-r * 0.6, -r), c + QPointF(-r * 0.6, r));
    QPainterPath flag;
    flag.moveTo(c + QPointF(-r * 0.6, -r));
    flag.cubicTo(c + QPointF(0, -r * 1.3), c + QPointF(r * 0.4, -r * 0.5), c + QPointF(r, -r * 0.8));
    flag.lineTo(c + QPointF(r, r * 0.1));
    flag.cubicTo(c + QPointF(r * 0.4, r * 0.2), c + QPointF(0, -r * 0.4), c + QPointF(-r * 0.6, 0));
    flag.closeSubpath();
    FillShape(painter, palette::White, 3);
    painter.drawPath(flag);
}

void AddShooter(std::vector<Picture>& pictures)
{
    const QString area = kScreens + "shooterscreen/playarea/";
    pictures.push_back(
        Still(kScreens + "shooterscreen/picture.bmp", QSizeF(kFieldWidth, kFieldHeight), DrawShooterBackdrop));
    pictures.push_back(Still(area + "ship/picture.bmp", kShipSize, DrawShip));
    for (int kind : {0, 1}) {
        pictures.push_back(Still(area + QString("bug%1/picture.bmp").arg(kind + 1), kBugSize,
                                 [kind](QPainter& p, QSizeF size) { DrawBug(p, size, kind); }));
    }
    pictures.push_back(Row(area + "shot/picture.bmp", kShotSize, 2, DrawShot));
}

void AddPuzzle(std::vector<Picture>& pictures)
{
    const QString screen = kScreens + "puzzlescreen/";
    pictures.push_back(Still(screen + "picture.bmp", QSizeF(kFieldWidth, kFieldHeight), DrawPuzzleBackdrop));
    pictures.push_back({screen + "playarea/tile/picture.bmp", kTile, kTile, 3, 3, DrawPuzzleTile});
    pictures.push_back(Still(screen + "Help1/picture.bmp", QSizeF(150, 150), DrawPuzzleHelp));
    pictures.push_back(Row(screen + "giveup/picture.bmp", QSizeF(120, 120), 2, [](QPainter& p, QSizeF size, int lit) {
        DrawRoundButton(p, size, palette::Red, lit == 1, DrawGiveUpSign);
    }));
}

void AddBricks(std::vector<Picture>& pictures)
{
    const QString cells = "Info/bricksscreen/";
    pictures.push_back(
        Still(kScreens + "bricksscreen/picture.bmp", QSizeF(kFieldWidth, kFieldHeight), DrawBricksBackdrop));
    pictures.push_back(Row(cells + "bricks.bmp", kBrickSize, 5, DrawBrick));
    pictures.push_back(Still(cells + "ball.bmp", kBallSize, DrawBall));
    pictures.push_back(Still(cells + "paddle.bmp", kPaddleSize, DrawPaddle));
    // Three balls, two, one.
    pictures.push_back(Row(kScreens + "bricksscreen/ballsleft/picture.bmp", kBallsLeftSize, kBalls,
                           [](QPainter& p, QSizeF size, int frame) { DrawBallsLeft(p, size, kBalls - frame); }));
    // The button, lit, and the panel it shows over the balls left while it
    // waits after a lost ball: two left above, one below.
    const QSizeF cell(kBallsLeftSize.width(), kReplaySize.height());
    pictures.push_back(Row(kScreens + "bricksscreen/replay/picture.bmp", cell, 3, [](QPainter& p, QSizeF, int frame) {
        if (frame < 2) {
            DrawRoundButton(p, kReplaySize, palette::Orange, frame == 1, DrawReplaySign);
            return;
        }
        for (int left : {2, 1}) {
            p.save();
            p.translate(0, (2 - left) * (kReplaySize.height() - kBallsLeftSize.height()));
            DrawBallsLeft(p, kBallsLeftSize, left);
            p.restore();
        }
    }));
}

void AddGerms(std::vector<Picture>& pictures)
{
    const QString cells = "Info/germscreen/";
    pictures.push_back(
        Still(kScreens + "germscreen/picture.bmp", QSizeF(kFieldWidth, kFieldHeight), DrawGermsBackdrop));
    pictures.push_back(Still(cells + "good.bmp", kCellSize, DrawGoodCell));
    pictures.push_back(Row(cells + "germs.bmp", kCellSize, 6, DrawGerm));
}

// The thought bubble's pictures, drawn with the games' own routines.
void DrawBubbleContent(QPainter& painter, QPointF centre, Game game)
{
    painter.save();
    painter.translate(centre);
    switch (game) {
    case Game::Shooter:
        painter.scale(0.8, 0.8);
        painter.translate(-kShipSize.width() / 2, -kShipSize.height() / 2);
        DrawShip(painter, kShipSize);
        break;
    case Game::Puzzle:
        painter.scale(0.17, 0.17);
        painter.translate(-kBoardSide / 2.0, -kBoardSide / 2.0);
        DrawPuzzleScene(painter);
        break;
    case Game::Bricks:
        painter.scale(0.45, 0.45);
        for (int k = 0; k < 3; ++k) {
            painter.save();
            painter.translate(-75 + k * 50, -40);
            DrawBrick(painter, kBubbleBrickSize, k);
            painter.restore();
        }
        painter.translate(-10, 20);
        DrawBall(painter, kBubbleBallSize);
        break;
    case Game::Germs:
        painter.scale(0.75, 0.75);
        painter.translate(-kCellSize.width() / 2, -kCellSize.height() / 2);
        DrawGerm(painter, kCellSize, 0);
        break;
    }
    painter.restore();
}

}  // namespace

void DrawGameBubble(QPainter& painter, QSizeF size, Game game)
{
    const QPointF centre(size.width() - 40, 40);
    FillShape(painter, palette::White, 3);
    painter.drawEllipse(centre + QPointF(-30, 42), 5, 5);
    painter.drawEllipse(centre + QPointF(-20, 32), 8, 8);
    QPainterPath cloud;
    cloud.setFillRule(Qt::WindingFill);
    cloud.addEllipse(centre, 34, 30);
    cloud.addEllipse(centre + QPointF(-18, -14), 16, 14);
    cloud.addEllipse(centre + QPointF(18, -14), 16, 14);
    const QPainterPath outline = cloud.simplified();
    painter.drawPath(outline);
    painter.save();
    painter.setClipPath(outline, Qt::IntersectClip);
    DrawBubbleContent(painter, centre, game);
    painter.restore();
}

void AddSubgamePictures(std::vector<Picture>& pictures)
{
    AddShooter(pictures);
    AddPuzzle(pictures);
    AddBricks(pictures);
    AddGerms(pictures);
    pictures.push_back(Row(
        kScreens + "gamebuttons/Play1/picture.bmp", QSizeF(160, 160), 2,
        [](QPainter& p, QSizeF size, int lit) { DrawRoundButton(p, size, palette::Green, lit == 1, DrawPlaySign); }));
}

}  // namespace artgen

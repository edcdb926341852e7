#include "tools/artgen/HintBubbles.h"

#include <QPainterPath>
#include <QPolygonF>

#include <functional>
#include <map>
#include <utility>

#include "tools/artgen/Drawing.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// The bubble's body in its frame, and the box its picture is drawn in.
constexpr qreal kBodyBottom = 110;
const QRectF kContent(14, 12, 102, 88);

// A fat arrow pointing right, for "this goes there".
void DrawThenArrow(QPainter& painter, QPointF tail, qreal length)
{
    QPolygonF arrow;
    const qreal head = length * 0.45;
    arrow << tail + QPointF(0, -5) << tail + QPointF(length - head, -5) << tail + QPointF(length - head, -12)
          << tail + QPointF(length, 0) << tail + QPointF(length - head, 12) << tail + QPointF(length - head, 5)
          << tail + QPointF(0, 5);
    FillShape(painter, palette::Orange, 2.5);
    painter.drawPolygon(arrow);
}

enum class Places { Free, Taken };

// The tool bar, small: the blue strip with three tools' places, free (the
// bar's own colour) or each taken by a thing of a colour of its own.
void DrawSmallToolBar(QPainter& painter, QRectF box, Places places = Places::Free)
{
    const QColor taken[] = {palette::Red, palette::Yellow, palette::Green};
    FillShape(painter, palette::Blue, 3);
    painter.drawRoundedRect(box, 8, 8);
    const qreal side = box.height() - 14;
    const qreal gap = (box.width() - 3 * side) / 4;
    for (int i = 0; i < 3; ++i) {
        FillShape(painter, places == Places::Taken ? taken[i] : palette::WallUpper, 2);
        painter.drawRoundedRect(QRectF(box.left() + gap + i * (side + gap), box.top() + 7, side, side), 4, 4);
    }
}

// A tick or a cross, white on ink, as the exit dialog's answers draw it.
void DrawMark(QPainter& painter, QPointF centre, qreal size, bool tick, const QColor& colour)
{
    QPainterPath mark;
    if (tick) {
        mark.moveTo(centre + QPointF(-size, 0));
        mark.lineTo(centre + QPointF(-size * 0.3, size * 0.8));
        mark.lineTo(centre + QPointF(size, -size * 0.8));
    } else {
        mark.moveTo(centre + QPointF(-size * 0.8, -size * 0.8));
        mark.lineTo(centre + QPointF(size * 0.8, size * 0.8));
        mark.moveTo(centre + QPointF(size * 0.8, -size * 0.8));
        mark.lineTo(centre + QPointF(-size * 0.8, size * 0.8));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::Ink, 15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(mark);
    painter.setPen(QPen(colour, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(mark);
}

// An arrow going round: "once more".
void DrawRoundArrow(QPainter& painter, QPointF centre, qreal radius, const QColor& colour)
{
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::Ink, 15, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(ring, 70 * 16, 290 * 16);
    painter.setPen(QPen(colour, 8, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(ring, 70 * 16, 290 * 16);
    const QPointF end = centre + QPointF(radius * 0.342, -radius * 0.94);  // the arc's end at 70 degrees
    QPolygonF head;
    head << end + QPointF(-4, -13) << end + QPointF(16, 1) << end + QPointF(-4, 14);
    FillShape(painter, colour, 3);
    painter.drawPolygon(head);
}

// An arrow that turns back over the top, a U-turn: "not that one, back and
// another". Open, unlike the ring of starting over.
void DrawTurnBackArrow(QPainter& painter, QPointF centre, qreal radius, const QColor& colour)
{
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const QPointF end = centre + QPointF(-radius, 0);  // the arc's end at 180 degrees
    QPainterPath stroke;
    stroke.moveTo(centre + QPointF(radius, radius * 0.8));
    stroke.lineTo(centre + QPointF(radius, 0));
    stroke.arcTo(ring, 0, 180);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::Ink, 15, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(stroke);
    painter.setPen(QPen(colour, 8, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(stroke);
    QPolygonF head;
    head << end + QPointF(-15, -2) << end + QPointF(15, -2) << end + QPointF(0, 20);
    FillShape(painter, colour, 3);
    painter.drawPolygon(head);
}

void DrawTool(QPainter& painter, const QString& tool, QRectF box) { DrawToolIcon(painter, box, tool); }

QPointF Centre() { return kContent.center(); }

// What a bubble shows, and the tools among it: a child takes a tool shown
// for one to use.
struct Content {
    std::function<void(QPainter&)> draw;
    std::vector<QString> tools;
};
struct Part {
    std::function<void(QPainter&, QRectF)> draw;
    std::vector<QString> tools;
};

std::vector<QString> Both(const Part& first, const Part& second)
{
    std::vector<QString> tools = first.tools;
    tools.insert(tools.end(), second.tools.begin(), second.tools.end());
    return tools;
}

Content Drawn(std::function<void(QPainter&)> draw) { return {std::move(draw), {}}; }

Content NeedTool(const QString& tool)
{
    return {[tool](QPainter& p) { DrawTool(p, tool, QRectF(Centre().x() - 42, Centre().y() - 42, 84, 84)); }, {tool}};
}

// "This, then that" on one row of the bubble, centred at height y: a small
// picture, the arrow and another, at scale (1 fills the bubble's width).
void DrawThisThenThat(QPainter& painter, const Part& first, const Part& second, qreal y, qreal scale)
{
    const qreal left = kContent.left() + kContent.width() * (1 - scale) / 2;
    first.draw(painter, QRectF(left, y - 20 * scale, 40 * scale, 40 * scale));
    DrawThenArrow(painter, QPointF(left + 38 * scale, y), 26 * scale);
    second.draw(painter, QRectF(left + (kContent.width() - 38) * scale, y - 19 * scale, 38 * scale, 38 * scale));
}

Content ThisThenThat(const Part& first, const Part& second)
{
    return {[first, second](QPainter& p) { DrawThisThenThat(p, first, second, Centre().y(), 1); }, Both(first, second)};
}

const Part kPaw{
    [](QPainter& p, QRectF box) { DrawPawPrint(p, box.center() + QPointF(0, 3), box.width() * 0.5, palette::Brown); },
    {}};
const Part kBar{[](QPainter& p, QRectF box) { DrawSmallToolBar(p, box.adjusted(-6, 8, 4, -8)); }, {}};
Part Icon(const QString& tool)
{
    return {[tool](QPainter& p, QRectF box) { DrawTool(p, tool, box); }, {tool}};
}
// A tool in its place on the bar: a piece of the blue strip round it.
Part OnBar(const QString& tool)
{
    return {[tool](QPainter& p, QRectF box) {
                FillShape(p, palette::Blue, 2.5);
                p.drawRoundedRect(box, 6, 6);
                DrawTool(p, tool, box.adjusted(4, 4, -4, -4));
            },
            {tool}};
}

// The tool room's door, small: blue, with the red bag on its sign, as the
// hall shows it.
const Part kToolRoomDoor{[](QPainter& p, QRectF box) {
                             const QRectF door(box.center().x() - 14, box.top() - 2, 28, box.height() + 4);
                             FillShape(p, palette::Blue, 2.5);
                             p.drawRoundedRect(door, 3, 3);
                             const QRectF sign(door.center().x() - 10, door.top() + 5, 20, 20);
                             FillShape(p, palette::White, 2);
                             p.drawEllipse(sign);
                             FillShape(p, palette::Red, 1.5);
                             p.drawRect(QRectF(sign.left() + 4, sign.top() + 8, 12, 8));
                             FillShape(p, palette::Yellow, 1.5);
                             p.drawEllipse(QPointF(door.right() - 6, door.center().y() + 8), 2.5, 2.5);
                         },
                         {}};

// A tool that is on no bar: from the tool room's door, that tool, large
// enough to be known again on the shelf.
Content FetchTool(const QString& tool)
{
    return {[tool](QPainter& p) {
                const qreal y = Centre().y();
                kToolRoomDoor.draw(p, QRectF(kContent.left() - 4, y - 24, 40, 48));
                DrawThenArrow(p, QPointF(kContent.left() + 32, y), 20);
                DrawTool(p, tool, QRectF(kContent.right() - 52, y - 27, 54, 54));
            },
            {tool}};
}

// The bar is full, crossed; below it what to do: the book from the bar on a
// patient, which tells which of the bar's tools it needs.
Content FullBar()
{
    const Part book = OnBar("medicalbook");
    return {[book](QPainter& p) {
                const QRectF bar(kContent.left() + 10, kContent.top() + 2, kContent.width() - 20, 30);
                DrawSmallToolBar(p, bar, Places::Taken);
                DrawMark(p, bar.center(), 13, false, palette::Red);
                DrawThisThenThat(p, book, kPaw, kContent.bottom() - 20, 0.8);
            },
            Both(book, kPaw)};
}

const std::map<QString, Content>& Contents()
{
    static const std::map<QString, Content> contents{
        {"needantiseptant", NeedTool("antiseptant")},
        {"needfleapowder", NeedTool("fleapowder")},
        {"needfootandmouthvaccine", NeedTool("footandmouthvaccine")},
        {"needfleacollar", NeedTool("fleacollar")},
        {"needcalciumshot", NeedTool("calciumshot")},
        {"needrabiesvaccine", NeedTool("rabiesvaccine")},
        {"needantibiotic", NeedTool("antibiotic")},
        {"needgrapes", NeedTool("grapes")},
        {"needbandage", NeedTool("bandage")},
        {"needthermometer", NeedTool("thermometer")},
        {"fetchantiseptant", FetchTool("antiseptant")},
        {"fetchfleapowder", FetchTool("fleapowder")},
        {"fetchfootandmouthvaccine", FetchTool("footandmouthvaccine")},
        {"fetchfleacollar", FetchTool("fleacollar")},
        {"fetchcalciumshot", FetchTool("calciumshot")},
        {"fetchrabiesvaccine", FetchTool("rabiesvaccine")},
        {"fetchantibiotic", FetchTool("antibiotic")},
        {"fetchgrapes", FetchTool("grapes")},
        {"fetchbandage", FetchTool("bandage")},
        {"fetchthermometer", FetchTool("thermometer")},
        {"welldone", Drawn([](QPainter& p) { DrawStar(p, Centre(), 42, palette::Yellow); })},
        // Every patient well: a big star among paws.
        {"allwell", Drawn([](QPainter& p) {
             DrawStar(p, Centre(), 34, palette::Yellow);
             const QColor paws[] = {palette::Orange, palette::Purple, palette::Pink, palette::Brown};
             const QPointF corners[] = {{-38, -26}, {38, -26}, {-38, 28}, {38, 28}};
             for (int i = 0; i < 4; ++i)
                 DrawPawPrint(p, Centre() + corners[i], 11, paws[i]);
         })},
        // Not that one: back, and another; the patient keeps what it has.
        // Red, which does not read as "good", and open, unlike the ring of
        // starting over.
        {"tryagain", Drawn([](QPainter& p) { DrawTurnBackArrow(p, Centre() + QPointF(0, 8), 28, palette::Red); })},
        // From the first tool again: the arrow round the number one.
        {"startover", Drawn([](QPainter& p) {
             DrawRoundArrow(p, Centre(), 32, palette::Orange);
             DrawDigit(p, 1, QRectF(Centre().x() - 14, Centre().y() - 18, 28, 36), palette::Orange);
         })},
        {"toomany", FullBar()},
        // That tool is on the bar already.
        {"alreadyhaveone", Drawn([](QPainter& p) {
             DrawSmallToolBar(p, QRectF(kContent.left(), Centre().y() - 20, kContent.width(), 40));
             DrawMark(p, Centre(), 22, true, palette::Green);
         })},
        // The book, used on a patient, tells what it needs.
        {"helpmedicalbook", ThisThenThat(Icon("medicalbook"), kPaw)},
        // A tool from the bar goes on the patient: the book, which never
        // hurts and tells the tool the patient needs.
        {"helppatientroom", ThisThenThat(OnBar("medicalbook"), kPaw)},
        // A tool from the shelves goes on the bar: one that a patient needs
        // first.
        {"helptoolroom", ThisThenThat(Icon("antiseptant"), kBar)},
        {"helpelevator", Drawn([](QPainter& p) {
             for (int floor : {1, 2}) {
                 const QRectF disc(kContent.left() + 4 + (floor - 1) * 50, Centre().y() - 22, 44, 44);
                 FillShape(p, floor == 1 ? palette::Orange : palette::Purple, 3);
                 p.drawEllipse(disc);
                 DrawDigit(p, floor, disc.adjusted(9, 7, -9, -7), palette::White);
             }
         })},
        // The tool just taken is on the bar: use it on a patient.
        {"helptoolitem", ThisThenThat(kBar, kPaw)},
    };
    return contents;
}

}  // namespace

const std::vector<QString>& DoctorHints()
{
    static const std::vector<QString> hints{"needantiseptant",
                                            "needfleapowder",
                                            "needfootandmouthvaccine",
                                            "needfleacollar",
                                            "needcalciumshot",
                                            "needrabiesvaccine",
                                            "needantibiotic",
                                            "needgrapes",
                                            "welldone",
                                            "tryagain",
                                            "startover",
                                            "toomany",
                                            "alreadyhaveone",
                                            "helpmedicalbook",
                                            "helppatientroom",
                                            "helptoolroom",
                                            "helpelevator",
                                            "helptoolitem",
                                            "needbandage",
                                            "needthermometer",
                                            "fetchantiseptant",
                                            "fetchfleapowder",
                                            "fetchfootandmouthvaccine",
                                            "fetchfleacollar",
                                            "fetchcalciumshot",
                                            "fetchrabiesvaccine",
                                            "fetchantibiotic",
                                            "fetchgrapes",
                                            "fetchbandage",
                                            "fetchthermometer",
                                            "allwell"};
    return hints;
}

void DrawHintBubble(QPainter& painter, QSizeF size, const QString& hint)
{
    const QPointF tip(size.width() - 25, size.height() - 5);
    QPainterPath bubble;
    bubble.setFillRule(Qt::WindingFill);
    bubble.addRoundedRect(QRectF(4, 4, size.width() - 8, kBodyBottom - 4), 18, 18);
    QPolygonF tail;
    tail << QPointF(size.width() - 62, kBodyBottom - 10) << QPointF(size.width() - 34, kBodyBottom - 10) << tip;
    bubble.addPolygon(tail);
    bubble.closeSubpath();
    FillShape(painter, palette::White, 3.5);
    painter.drawPath(bubble.simplified());
    const auto found = Contents().find(hint);
    if (found != Contents().end())
        found->second.draw(painter);
}

std::vector<QString> ToolsShownBy(const QString& hint)
{
    const auto found = Contents().find(hint);
    return found != Contents().end() ? found->second.tools : std::vector<QString>{};
}

}  // namespace artgen

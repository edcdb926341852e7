/*
 * Turns capitals and blanks into one path of pen strokes and draws it. Each glyph is a short text
 * of M, L and C commands on a grid ten units high, and AddStrokes parses that text into path
 * segments scaled by a unit and moved to the letter's origin. GridWidth adds up advances and gaps,
 * so WordsWidth and DrawWords agree on the width. DrawWords shrinks the unit when that width would
 * pass the box, then lays the letters out left to right from a centred start.
 */
#include "tools/artgen/StrokeLetters.h"

#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <array>

namespace artgen {

namespace {

// A capital's strokes on its grid: x from 0 to width, y from 0 (the top) to
// 10 (the baseline). "M x y" starts a stroke, "L x y" draws a line on and
// "C x1 y1 x2 y2 x y" a curve.
struct Glyph {
    char letter;
    // The advance in grid units; I's is 0, so only the letter gaps surround its single stroke.
    qreal width;
    const char* strokes;
    const char* moreStrokes = "";  // a second part, as the tail of Q
};

// An ellipse of four curves, 8.2 wide and centred at (4.1, 5), shared by O and Q.
constexpr const char* kRound =
    "M4.1 0 C1.6 0 0 2.2 0 5 C0 7.8 1.6 10 4.1 10 C6.6 10 8.2 7.8 8.2 5 C8.2 2.2 6.6 0 4.1 0";

constexpr std::array kGlyphs{
    Glyph{'A', 8.0, "M0 10 L4 0 L8 10 M1.5 6.3 L6.5 6.3"},
    Glyph{'B', 6.5, "M0 5 L3.8 5 C6.4 5 6.4 0 3.8 0 L0 0 L0 10 L4 10 C7 10 7 5 4 5"},
    Glyph{'C', 7.5, "M7.3 2.2 C6.3 0.6 5 0 3.9 0 C1.5 0 0 2.2 0 5 C0 7.8 1.5 10 3.9 10 C5 10 6.3 9.4 7.3 7.8"},
    Glyph{'D', 7.0, "M0 0 L0 10 L2.8 10 C5.6 10 7 8 7 5 C7 2 5.6 0 2.8 0 L0 0"},
    Glyph{'E', 6.0, "M6 0 L0 0 L0 10 L6 10 M0 5 L4.8 5"},
    Glyph{'F', 5.8, "M5.8 0 L0 0 L0 10 M0 5 L4.6 5"},
    Glyph{'G', 7.8,
          "M7.3 2.2 C6.3 0.6 5 0 3.9 0 C1.5 0 0 2.2 0 5 C0 7.8 1.5 10 3.9 10 C6 10 7.6 8.6 7.6 6.2 L7.6 5.4 L4.4 5.4"},
    Glyph{'H', 7.0, "M0 0 L0 10 M7 0 L7 10 M0 5 L7 5"},
    Glyph{'I', 0.0, "M0 0 L0 10"},
    Glyph{'J', 5.0, "M5 0 L5 7 C5 9 3.9 10 2.5 10 C1.1 10 0 9 0 7.3"},
    Glyph{'K', 6.8, "M0 0 L0 10 M6.8 0 L0 6.4 M2.4 4.2 L6.8 10"},
    Glyph{'L', 5.5, "M0 0 L0 10 L5.5 10"},
    Glyph{'M', 8.6, "M0 10 L0 0 L4.3 7.5 L8.6 0 L8.6 10"},
    Glyph{'N', 7.0, "M0 10 L0 0 L7 10 L7 0"},
    Glyph{'O', 8.2, kRound},
    Glyph{'P', 6.4, "M0 10 L0 0 L3.6 0 C5.4 0 6.4 1.2 6.4 2.8 C6.4 4.4 5.4 5.6 3.6 5.6 L0 5.6"},
    Glyph{'Q', 8.2, kRound, "M5 7.2 L8.2 10.2"},
    Glyph{'R', 6.6, "M0 10 L0 0 L3.6 0 C5.4 0 6.4 1.2 6.4 2.8 C6.4 4.4 5.4 5.6 3.6 5.6 L0 5.6 M3.4 5.6 L6.6 10"},
    Glyph{'S', 6.4,
          "M6.1 1.7 C5.4 0.6 4.4 0 3.2 0 C1.6 0 0.3 0.9 0.3 2.6 C0.3 4.3 1.7 4.8 3.2 5.1 C4.9 5.4 6.4 6 6.4 7.6 "
          "C6.4 9.2 5 10 3.2 10 C1.8 10 0.6 9.4 0 8.2"},
    Glyph{'T', 7.0, "M0 0 L7 0 M3.5 0 L3.5 10"},
    Glyph{'U', 7.0, "M0 0 L0 6.6 C0 8.7 1.4 10 3.5 10 C5.6 10 7 8.7 7 6.6 L7 0"},
    Glyph{'V', 7.6, "M0 0 L3.8 10 L7.6 0"},
    Glyph{'W', 10.4, "M0 0 L2.4 10 L5.2 2.2 L8 10 L10.4 0"},
    Glyph{'X', 7.0, "M0 0 L7 10 M7 0 L0 10"},
    Glyph{'Y', 7.2, "M0 0 L3.6 5.2 L7.2 0 M3.6 5.2 L3.6 10"},
    Glyph{'Z', 6.8, "M0.2 0 L6.8 0 L0 10 L6.8 10"},
};

constexpr qreal kGridHeight = 10.0;
constexpr qreal kLetterGap = 2.6;  // between two capitals, in grid units
constexpr qreal kBlankWidth = 3.5;
// Pen width in grid units; half of it reaches past each end of the words, so GridWidth counts it
// once in full.
constexpr qreal kStrokeWidth = 1.8;

const Glyph* GlyphOf(QChar character)
{
    // Only capitals are listed, so lower-case letters find no glyph, and neither do characters
    // outside Latin-1, which toLatin1 turns into 0.
    const auto found = std::find_if(kGlyphs.begin(), kGlyphs.end(),
                                    [character](const Glyph& glyph) { return glyph.letter == character.toLatin1(); });
    return found == kGlyphs.end() ? nullptr : &*found;
}

qreal AdvanceOf(QChar character)
{
    if (character == ' ')
        return kBlankWidth;
    const Glyph* glyph = GlyphOf(character);
    // Characters without strokes take no room of their own, but they still get a letter gap before
    // them.
    return glyph ? glyph->width : 0.0;
}

// The words' width in grid units, stroke ends included.
qreal GridWidth(const QString& words)
{
    qreal width = kStrokeWidth;
    for (int i = 0; i < words.size(); ++i)
        width += AdvanceOf(words[i]) + (i > 0 ? kLetterGap : 0.0);
    return width;
}

// Each command letter stands before its first number: "M0 10 L4 0".
void AddStrokes(QPainterPath& path, const char* strokes, QPointF origin, qreal unit)
{
    QChar command;
    QList<QPointF> points;
    qreal pendingX = 0;
    bool haveX = false;
    auto flush = [&] {
        if (command == 'M')
            path.moveTo(points.value(0));
        else if (command == 'L')
            path.lineTo(points.value(0));
        else if (command == 'C' && points.size() == 3)
            path.cubicTo(points[0], points[1], points[2]);
        points.clear();
    };
    for (QString token : QString::fromLatin1(strokes).split(' ', Qt::SkipEmptyParts)) {
        // A command's token also holds its first number: "M0" sets M and leaves "0". The command
        // before it is flushed first.
        if (token[0].isLetter()) {
            flush();
            command = token[0];
            token = token.mid(1);
        }
        // Numbers alternate x then y: with origin (100, 50) and unit 2, "L4 0" adds the point
        // (108, 50).
        if (!haveX) {
            pendingX = token.toDouble();
            haveX = true;
            continue;
        }
        points << origin + QPointF(pendingX * unit, token.toDouble() * unit);
        haveX = false;
    }
    // The last command has no letter after it to flush it.
    flush();
}

}  // namespace

bool CanLetter(const QString& words)
{
    // An empty string passes.
    return std::all_of(words.begin(), words.end(), [](QChar c) { return c == ' ' || GlyphOf(c) != nullptr; });
}

qreal WordsWidth(const QString& words, qreal capHeight) { return GridWidth(words) * capHeight / kGridHeight; }

void DrawWords(QPainter& painter, const QString& words, QRectF box, qreal capHeight, const QColor& colour)
{
    // Example: "HI" at capHeight 20 in a 15-wide box gives min(2, 15 / 11.4) ≈ 1.32, so the words
    // shrink to fit.
    const qreal unit = std::min(capHeight / kGridHeight, box.width() / GridWidth(words));
    QPainterPath path;
    // Starting half a stroke in from the centred left edge puts the first round cap on that edge.
    qreal x = box.center().x() - GridWidth(words) * unit / 2 + kStrokeWidth * unit / 2;
    // The ten-unit grid is centred on the box; Q's tail reaches 0.2 units below it.
    const qreal top = box.center().y() - kGridHeight * unit / 2;
    for (int i = 0; i < words.size(); ++i) {
        if (i > 0)
            x += kLetterGap * unit;
        if (const Glyph* glyph = GlyphOf(words[i])) {
            AddStrokes(path, glyph->strokes, QPointF(x, top), unit);
            AddStrokes(path, glyph->moreStrokes, QPointF(x, top), unit);
        }
        x += AdvanceOf(words[i]) * unit;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, kStrokeWidth * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

}  // namespace artgen

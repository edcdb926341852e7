#pragma once
// Words drawn as pen strokes, as the digits are: capitals on a grid ten units
// high, so that the art needs no font and comes out the same on every
// machine.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace artgen {

// Whether every character of the words has strokes (capitals and blanks).
bool CanLetter(const QString& words);

// The width of the words, stroke ends included, at that capital height.
qreal WordsWidth(const QString& words, qreal capHeight);

// Draws the words centred in box, their capitals capHeight high or as much
// less as the box's width needs. Characters without strokes are left out.
void DrawWords(QPainter& painter, const QString& words, QRectF box, qreal capHeight, const QColor& colour);

}  // namespace artgen

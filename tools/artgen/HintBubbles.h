#pragma once
// The doctor's hints as pictures. Each thing he says has a speech bubble,
// shown beside him for as long as he says it, so that a child who cannot
// hear him still sees what he means: the tool a patient needs, try again,
// start over, too many tools, and the first-visit helps.

#include <QPainter>
#include <QString>

#include <vector>

namespace artgen {

// The doctor's states that speak, in the order their bubbles take in his
// picture: three to a row, from the second row on.
const std::vector<QString>& DoctorHints();

// One hint's bubble in a frame of size: the bubble at the top, its tail
// ending 5 pixels above the frame's bottom and 25 left of its right edge,
// where the doctor's head is.
void DrawHintBubble(QPainter& painter, QSizeF size, const QString& hint);

// The tools a hint's bubble shows (by their base names, as "antiseptant"):
// what a child who copies the picture takes.
std::vector<QString> ToolsShownBy(const QString& hint);

}  // namespace artgen

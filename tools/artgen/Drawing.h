#pragma once
// The drawing routines of the demo's art. Each draws into a painter whose
// origin is the top left of one frame; the catalogue cuts pictures into frames
// exactly as the game's frames files do.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace artgen {

// Pens and fills shared by every routine.
void UseOutline(QPainter& painter, qreal width = 3.0);
void FillShape(QPainter& painter, const QColor& fill, qreal outline = 3.0);
void DrawStar(QPainter& painter, QPointF centre, qreal radius, const QColor& fill);
void DrawPlusSign(QPainter& painter, QRectF box, const QColor& fill);
void DrawHighlightRing(QPainter& painter, QRectF box);
void DrawDigit(QPainter& painter, int digit, QRectF box, const QColor& fill);
void DrawPawPrint(QPainter& painter, QPointF centre, qreal size, const QColor& fill);

// Screens.
enum class Backdrop { Hall, PatientRoom, ToolRoom, Elevator, Party };
void DrawRoomBackdrop(QPainter& painter, Backdrop kind, int floor);
void DrawIntroScreen(QPainter& painter);
void DrawToolBarStrip(QPainter& painter);

// Things on screens; every clickable thing has a highlighted twin frame.
enum class DoorSign { Paw, Toolbox, Elevator, Exit };
void DrawDoor(QPainter& painter, QSizeF size, const QColor& colour, DoorSign sign, bool highlighted);
void DrawFloorButton(QPainter& painter, QSizeF size, int floor, bool highlighted);
void DrawScrollButton(QPainter& painter, QSizeF size, bool pointsLeft, bool highlighted);
void DrawExitDialog(QPainter& painter, QSizeF size);
void DrawAnswerButton(QPainter& painter, QSizeF size, bool yes, bool highlighted);
void DrawPlayAgainButton(QPainter& painter, QSizeF size, bool highlighted);
void DrawAmbulance(QPainter& painter, QSizeF size, int wheelPhase);
void DrawShelfItem(QPainter& painter, QSizeF size, const QString& tool, bool highlighted);

// Patients: stage 0 is ill, 1 better, 2 cured.
enum class Pose { Rest, OwwwLeft, OwwwRight, Heal1, Heal2, Heal3 };
void DrawPatient(QPainter& painter, QSizeF size, const QString& animal, int stage, Pose pose);

// The doctor: frame 0 idle, 1 and 2 talking.
void DrawDoctor(QPainter& painter, QSizeF size, int frame);
void DrawDoctorSuit(QPainter& painter, QSizeF size);
void DrawPersonPicture(QPainter& painter, QSizeF size);

// Tools: the bar icon, and the cursor with its hot spot at (16, 8).
void DrawToolIcon(QPainter& painter, QRectF box, const QString& tool);
void DrawToolCursor(QPainter& painter, QSizeF size, const QString& tool);

}  // namespace artgen

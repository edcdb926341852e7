#include "tools/artgen/Drawing.h"

#include "tools/artgen/Palette.h"

#include <QPainterPath>
#include <QPolygonF>

namespace ArtGen {

namespace {

// Each button says what it does by a picture, as a child who cannot read yet
// sees it; the art needs no font.
void DrawButtonSign(QPainter& painter, QRectF box, ButtonSign sign) {
  const QPointF c = box.center();
  const qreal r = box.height() * 0.32;
  switch (sign) {
    case ButtonSign::Play: {
      QPolygonF arrow;
      arrow << QPointF(c.x() - r * 0.8, c.y() - r) << QPointF(c.x() + r, c.y()) << QPointF(c.x() - r * 0.8, c.y() + r);
      FillShape(painter, Palette::White, 3.0);
      painter.drawPolygon(arrow);
      break;
    }
    case ButtonSign::MoreGames:
      DrawStar(painter, QPointF(c.x() - r * 1.6, c.y()), r * 0.8, Palette::Yellow);
      DrawStar(painter, c, r, Palette::Yellow);
      DrawStar(painter, QPointF(c.x() + r * 1.6, c.y()), r * 0.8, Palette::Yellow);
      break;
    case ButtonSign::Options:
      for (int i = -1; i <= 1; ++i) {
        const qreal y = c.y() + i * r * 0.7;
        QPen pen(Palette::White, 4.0);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(c.x() - r * 1.6, y), QPointF(c.x() + r * 1.6, y));
        FillShape(painter, Palette::Yellow, 2.0);
        painter.drawEllipse(QPointF(c.x() + i * r * 0.9, y), r * 0.25, r * 0.25);
      }
      break;
    case ButtonSign::Photo:
      FillShape(painter, Palette::White, 3.0);
      painter.drawRoundedRect(QRectF(c.x() - r * 1.3, c.y() - r, r * 2.6, r * 2.0), 6, 6);
      FillShape(painter, Palette::Tan, 2.0);
      painter.drawEllipse(c, r * 0.6, r * 0.6);
      break;
    case ButtonSign::Ok: {
      QPainterPath tick;
      tick.moveTo(c.x() - r, c.y());
      tick.lineTo(c.x() - r * 0.2, c.y() + r * 0.8);
      tick.lineTo(c.x() + r * 1.1, c.y() - r * 0.9);
      QPen pen(Palette::White, 9.0);
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(tick);
      break;
    }
  }
}

}  // namespace

// The front end's buttons lie on the black window: every pixel is drawn, none
// is left to the colour key.
void DrawFrontEndButton(QPainter& painter, QSizeF size, ButtonSign sign, const QColor& colour, bool highlighted) {
  painter.fillRect(QRectF(QPointF(0, 0), size), Qt::black);
  const QRectF body(4, 4, size.width() - 8, size.height() - 8);
  FillShape(painter, highlighted ? colour.lighter(130) : colour, 3.0);
  painter.drawRoundedRect(body, 22, 22);
  if (highlighted) DrawHighlightRing(painter, body.adjusted(3, 3, -3, -3));
  DrawButtonSign(painter, body, sign);
}

void DrawTitleButton(QPainter& painter, QSizeF size, TitleSymbol symbol, bool highlighted) {
  painter.fillRect(QRectF(QPointF(0, 0), size), Qt::black);
  const QRectF body(2, 2, size.width() - 4, size.height() - 4);
  FillShape(painter, highlighted ? Palette::SteelDark.lighter(150) : Palette::SteelDark, 2.0);
  painter.drawRoundedRect(body, 6, 6);
  QPen pen(Palette::White, 3.0);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const qreal w = size.width();
  const qreal h = size.height();
  switch (symbol) {
    case TitleSymbol::Minimise:
      painter.drawLine(QPointF(w * 0.28, h * 0.7), QPointF(w * 0.72, h * 0.7));
      break;
    case TitleSymbol::Maximise:
      painter.setPen(QPen(Palette::White, 2.0));
      painter.drawRect(QRectF(w * 0.22, h * 0.38, w * 0.4, h * 0.36));
      painter.drawRect(QRectF(w * 0.38, h * 0.24, w * 0.4, h * 0.36));
      break;
    case TitleSymbol::Close:
      painter.drawLine(QPointF(w * 0.3, h * 0.3), QPointF(w * 0.7, h * 0.7));
      painter.drawLine(QPointF(w * 0.7, h * 0.3), QPointF(w * 0.3, h * 0.7));
      break;
  }
}

}  // namespace ArtGen

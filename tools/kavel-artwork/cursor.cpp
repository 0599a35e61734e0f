// The pointer over the thumbnails in rotate mode: a clockwise arrow round the hot spot, black
// with a white rim so it shows on any picture.
#include "drawing.h"

void drawRotateCursor(QPainter& p) {
  const QPointF centre(16, 16);
  const qreal radius = 9.5, start = 115, sweep = 270;
  QPainterPath arc;
  for (int step = 0; step <= 54; ++step) {
    const QPointF point = centre + heading(start + sweep * step / 54) * radius;
    step == 0 ? arc.moveTo(point) : arc.lineTo(point);
  }
  // The head points along the arc's clockwise tangent at its end.
  const qreal along = start + sweep + 90;
  const QPainterPath head = arrowHead(arc.currentPosition() + heading(along) * 5, along, 8.5, 10);
  QPainterPath dot;
  dot.addEllipse(centre, 1.8, 1.8);
  for (const QColor& colour : {QColor(Qt::white), QColor(Qt::black)}) {
    const bool rim = colour == Qt::white;
    p.setPen(QPen(colour, rim ? 5 : 2.4, Qt::SolidLine, rim ? Qt::RoundCap : Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(rim ? QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
    p.drawPath(dot);
  }
}

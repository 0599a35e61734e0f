/*
 * These are the shared drawing helpers: a fixed font, a top-to-bottom gradient, a layered shadow,
 * a clipped landscape, and direction and arrow-head geometry. softShadow and drawLandscape save
 * and restore the painter around their changes to pen, brush and clip, so callers keep their own
 * state.
 */
#include "drawing.h"

#include <QtMath>

QFont artFont(qreal pixelSize, bool bold, bool condensed) {
  QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
  // The size is rounded to whole pixels, so 8.5 becomes 9.
  font.setPixelSize(qRound(pixelSize));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QLinearGradient verticalGradient(const QRectF& box, const QColor& top, const QColor& bottom) {
  QLinearGradient gradient(box.topLeft(), box.bottomLeft());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  return gradient;
}

void softShadow(QPainter& p, const QPainterPath& shape, QPointF offset, int alpha) {
  p.save();
  p.setPen(Qt::NoPen);
  for (int step = 0; step < 3; ++step) {
    // There are three passes with alpha/2, alpha/3 and alpha/4 (75, 50 and 37 for alpha 150). A
    // stroke width w grows the shape by w/2 on each side, so the passes spread 0, 0.75 and 1.5
    // pixels. Where they overlap, the shadow is darkest.
    p.setBrush(QColor(0, 0, 0, alpha / (step + 2)));
    QPainterPathStroker grow;
    grow.setWidth(step * 1.5);
    grow.setJoinStyle(Qt::RoundJoin);
    p.drawPath(grow.createStroke(shape).united(shape).translated(offset));
  }
  p.restore();
}

void drawLandscape(QPainter& p, const QRectF& box, const QColor& skyTop, const QColor& skyLow,
                   const QColor& back, const QColor& front, QPointF sun) {
  p.save();
  // The clip keeps a sun near the edge, and the curves' control points, from spilling outside the
  // box.
  p.setClipRect(box);
  p.setPen(Qt::NoPen);
  p.fillRect(box, verticalGradient(box, skyTop, skyLow));
  const qreal w = box.width(), h = box.height();
  p.setBrush(palette::cream);
  // The sun's centre is given as fractions of the box, and its radius is 11% of the box height.
  p.drawEllipse(QPointF(box.left() + sun.x() * w, box.top() + sun.y() * h), h * 0.11, h * 0.11);
  QPainterPath far;
  far.moveTo(box.left(), box.top() + h * 0.72);
  far.cubicTo(box.left() + w * 0.25, box.top() + h * 0.38, box.left() + w * 0.45,
              box.top() + h * 0.42, box.left() + w * 0.62, box.top() + h * 0.62);
  far.cubicTo(box.left() + w * 0.75, box.top() + h * 0.50, box.left() + w * 0.9,
              box.top() + h * 0.48, box.right(), box.top() + h * 0.58);
  far.lineTo(box.bottomRight());
  far.lineTo(box.bottomLeft());
  p.fillPath(far, back);
  // The near hill starts lower than the far one and is filled after it, so it covers the far
  // hill's foot.
  QPainterPath near;
  near.moveTo(box.left(), box.top() + h * 0.88);
  near.cubicTo(box.left() + w * 0.35, box.top() + h * 0.66, box.left() + w * 0.7,
               box.top() + h * 0.74, box.right(), box.top() + h * 0.80);
  near.lineTo(box.bottomRight());
  near.lineTo(box.bottomLeft());
  p.fillPath(near, front);
  p.restore();
}

QPointF heading(qreal degrees) {
  const qreal a = qDegreesToRadians(degrees);
  // Qt's y axis points down, so 90 degrees gives (0, 1), which is downward on screen.
  return {std::cos(a), std::sin(a)};
}

QPainterPath arrowHead(QPointF tip, qreal angle, qreal length, qreal width) {
  // across is along turned a quarter turn. For example, tip (10,0), angle 0, length 5 and width 6
  // give base (5,0) and corners (5,3) and (5,−3).
  const QPointF along = heading(angle), across(-along.y(), along.x());
  const QPointF base = tip - along * length;
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(base + across * (width / 2));
  head.lineTo(base - across * (width / 2));
  head.closeSubpath();
  return head;
}

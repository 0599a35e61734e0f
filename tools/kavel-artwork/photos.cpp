// The two photographs of the transition preview, 97 x 73. The preview page shows only the top
// 65 rows, so everything that matters lies above that. They differ in every way an effect
// can show: a cool, bright, level seaside morning against a warm, dark evening of upright trees.
#include <QRadialGradient>

#include "drawing.h"

namespace {

// The cloud is three overlapping ellipses scaled by size: a wide base 1.6 size by 0.7 size, with
// two puffs above it to the left and right. With alpha 235, the overlaps come out a little more
// opaque.
void drawCloud(QPainter& p, QPointF at, qreal size) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawEllipse(at, size * 1.6, size * 0.7);
  p.drawEllipse(at + QPointF(-size * 0.6, -size * 0.35), size * 0.75, size * 0.6);
  p.drawEllipse(at + QPointF(size * 0.4, -size * 0.55), size * 0.85, size * 0.75);
}

// The hull spans x - 7 to x + 7 and y - 2 to y + 1, the sails rise to y - 16 and the mast to y -
// 17. The boat at (66, 47) therefore tops out at y 30, above the horizon at 38.
void drawSailboat(QPainter& p, QPointF waterline) {
  const qreal x = waterline.x(), y = waterline.y();
  p.setPen(Qt::NoPen);
  p.setBrush(palette::coral.darker(110));
  p.drawPolygon(QPolygonF{{x - 7, y - 2}, {x + 7, y - 2}, {x + 5, y + 1}, {x - 5, y + 1}});
  p.setBrush(palette::paper);
  p.drawPolygon(QPolygonF{{x, y - 16}, {x, y - 3}, {x + 7, y - 3}});
  p.setBrush(palette::mist);
  p.drawPolygon(QPolygonF{{x - 0.8, y - 13}, {x - 0.8, y - 3}, {x - 6, y - 3}});
  p.setPen(QPen(palette::ink, 0.8));
  p.drawLine(QPointF(x, y - 17), QPointF(x, y - 2));
}

void drawPine(QPainter& p, QPointF foot, qreal height, const QColor& colour) {
  const qreal w = height * 0.42;
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRect(QRectF(foot.x() - 1, foot.y() - height * 0.15, 2, height * 0.15 + 2));
  for (int tier = 0; tier < 3; ++tier) {
    const qreal base = foot.y() - height * (0.12 + tier * 0.26);
    const qreal half = w * (1.0 - tier * 0.24) / 2;
    p.drawPolygon(QPolygonF{
        {foot.x() - half, base}, {foot.x() + half, base}, {foot.x(), base - height * 0.42}});
  }
}

}  // namespace

// Painted back to front: sky down to the horizon at 38, then the sun glow and disc, clouds, sea,
// wave strokes, boat, beach and finally the foam line.
void drawPreviewStart(QPainter& p) {
  const qreal horizon = 38;
  p.fillRect(QRectF(0, 0, 97, horizon),
             verticalGradient(QRectF(0, 0, 97, horizon), palette::sky.darker(112),
                              QColor(0xD4, 0xEC, 0xF8)));
  // The glow fades to zero alpha at radius 16, and the opaque disc of radius 6 is drawn over its
  // centre.
  QRadialGradient glow(QPointF(20, 14), 16);
  glow.setColorAt(0, QColor(255, 250, 225, 255));
  glow.setColorAt(0.4, QColor(255, 244, 220, 200));
  glow.setColorAt(1, QColor(255, 244, 220, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(20, 14), 16, 16);
  p.setBrush(palette::paper);
  p.drawEllipse(QPointF(20, 14), 6, 6);
  drawCloud(p, {62, 12}, 7);
  drawCloud(p, {86, 24}, 5);
  // 35 rows from the horizon reach the frame's bottom edge at 73.
  const QRectF sea(0, horizon, 97, 35);
  p.fillRect(sea, verticalGradient(sea, palette::deepBlue, palette::sky));
  p.setPen(QPen(QColor(255, 255, 255, 150), 1));
  // Four rows of 6-long dashes, 18 apart, at y 42, 47, 52 and 57; odd rows start 9 further right
  // so the dashes stagger.
  for (int row = 0; row < 4; ++row) {
    const qreal y = horizon + 4 + row * 5;
    for (qreal x = (row % 2) * 9 + 4; x < 97; x += 18) p.drawLine(QPointF(x, y), QPointF(x + 6, y));
  }
  drawSailboat(p, {66, 47});
  // The beach edge is the same curve the foam strokes afterwards, falling from y 50 at the left to
  // 58 at the right, so the foam sits exactly on the edge.
  QPainterPath beach;
  beach.moveTo(0, 50);
  beach.cubicTo(28, 52, 60, 58, 97, 58);
  beach.lineTo(97, 73);
  beach.lineTo(0, 73);
  p.setPen(Qt::NoPen);
  p.fillPath(beach, verticalGradient(QRectF(0, 50, 97, 23), QColor(0xF6, 0xE0, 0xA8),
                                     QColor(0xE2, 0xBE, 0x7A)));
  p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
  p.setBrush(Qt::NoBrush);
  QPainterPath foam;
  foam.moveTo(0, 50);
  foam.cubicTo(28, 52, 60, 58, 97, 58);
  p.drawPath(foam);
}

// The warm sky reaches down to y 50. The sun at (36, 40) reaches y 52, so the hills painted after
// it cover its lower part. Dark pines stand on the near band.
void drawPreviewEnd(QPainter& p) {
  const QRectF sky(0, 0, 97, 50);
  QLinearGradient dusk(sky.topLeft(), sky.bottomLeft());
  dusk.setColorAt(0, palette::plum.darker(120));
  dusk.setColorAt(0.55, palette::coral);
  dusk.setColorAt(1, palette::amber);
  p.fillRect(sky, dusk);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 236, 190));
  p.drawEllipse(QPointF(36, 40), 12, 12);
  p.setPen(QPen(palette::ink, 0.9));
  // Each bird is a shallow V: two strokes 2.2 across that meet 1.3 below the start.
  for (QPointF bird : {QPointF(22, 14), QPointF(29, 10), QPointF(33, 17)}) {
    p.drawLine(bird, bird + QPointF(2.2, 1.3));
    p.drawLine(bird + QPointF(2.2, 1.3), bird + QPointF(4.4, 0));
  }
  QPainterPath far;
  far.moveTo(0, 44);
  far.cubicTo(20, 36, 40, 46, 60, 41);
  far.cubicTo(75, 37, 88, 40, 97, 38);
  far.lineTo(97, 73);
  far.lineTo(0, 73);
  p.setPen(Qt::NoPen);
  p.fillPath(far, palette::plum.darker(105));
  QPainterPath near;
  near.moveTo(0, 55);
  near.cubicTo(25, 46, 55, 52, 97, 47);
  near.lineTo(97, 73);
  near.lineTo(0, 73);
  p.fillPath(near, palette::pine.darker(150));
  // The pines are drawn after the near hill so they stand on it. The tallest, 40 high at y 50,
  // reaches about y 7.6, well inside the 65 rows the preview shows.
  drawPine(p, {72, 50}, 40, palette::ink.darker(140));
  drawPine(p, {85, 49}, 30, palette::ink.darker(140));
  drawPine(p, {62, 51}, 22, palette::ink.darker(120));
  drawPine(p, {8, 56}, 18, palette::ink.darker(120));
}

// Drive pictures for the folder chooser's drive list and the help panel. Each fills the box it
// is given; outlines sit on half pixels so the 16-pixel sizes stay crisp.
#include <QConicalGradient>

#include "drawing.h"

namespace {

// With coordinates on half pixels, this one-pixel line covers exactly one row or column of pixels.
const QPen kOutline(palette::ink, 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);

// The box of a drive: as wide as the space, a little over half as high.
QRectF driveBody(const QRectF& box, qreal share) {
  // The height is width×share rounded, capped one pixel under the box. For a 16×16 box at 0.56:
  // 8.96 rounds to 9, the top is round(8−4.5)=4, plus 0.5, giving the rect (0.5, 4.5, 15, 9).
  const qreal height = std::min(box.height() - 1, std::round(box.width() * share));
  return QRectF(box.left() + 0.5, std::round(box.center().y() - height / 2) + 0.5, box.width() - 1,
                height);
}

void drawDriveBox(QPainter& p, const QRectF& body) {
  p.setPen(kOutline);
  p.setBrush(verticalGradient(body, palette::mist, palette::slate));
  p.drawRoundedRect(body, 1.5, 1.5);
  // The front lip, with a light and a few vents.
  const qreal lip = std::round(body.height() * 0.55);
  const QRectF front(body.left(), body.top() + lip, body.width(), body.height() - lip);
  p.setBrush(palette::slate.darker(115));
  p.drawRoundedRect(front, 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(palette::leaf.lighter(140));
  // The light's radius is never below one pixel, so it stays visible at the smallest sizes.
  const qreal led = std::max(1.0, front.height() * 0.35);
  p.drawEllipse(QPointF(front.right() - front.height() * 0.7, front.center().y()), led, led);
  p.setPen(QPen(palette::ink.lighter(130), 1));
  // There is one vent per 8 pixels of width, but never fewer than 2. For a width of 15,
  // floor(1.875)=1, so there are 2 vents, at x=3.5 and 5.5, 2 pixels apart from the front's left
  // edge. Fronts 2 pixels high or less get no vents.
  const qreal vents = std::max(2.0, std::floor(body.width() / 8));
  for (int i = 0; i < vents; ++i) {
    const qreal x = std::round(front.left() + 2 + i * 2) + 0.5;
    if (front.height() > 2)
      p.drawLine(QPointF(x, front.top() + 1.5), QPointF(x, front.bottom() - 1));
  }
}

}  // namespace

void drawHardDisk(QPainter& p, const QRectF& box) {
  drawDriveBox(p, driveBody(box, 0.56));
}

void drawRemovable(QPainter& p, const QRectF& box) {
  // Positions are given on a 16-unit grid of the box's width, so at a 16-pixel box one unit is one
  // pixel and the shape scales with wider boxes.
  const qreal unit = box.width() / 16;
  // The plug ends at 4.5 units, where the body begins, so the two meet without a gap. Two slate
  // squares mark its contacts.
  const QRectF plug(box.left() + 0.5, box.top() + 5.5 * unit, 4 * unit, 5 * unit);
  const QRectF body(box.left() + 4.5 * unit, box.top() + 3.5 * unit, 11 * unit, 9 * unit);
  p.setPen(kOutline);
  p.setBrush(palette::mist);
  p.drawRect(plug);
  p.setPen(Qt::NoPen);
  p.setBrush(palette::slate);
  p.drawRect(QRectF(plug.left() + unit, plug.top() + unit, 1.2 * unit, 1.2 * unit));
  p.drawRect(QRectF(plug.left() + unit, plug.bottom() - 2.2 * unit, 1.2 * unit, 1.2 * unit));
  p.setPen(kOutline);
  p.setBrush(verticalGradient(body, palette::teal.lighter(140), palette::teal));
  p.drawRoundedRect(body, 2 * unit, 2 * unit);
  p.setPen(Qt::NoPen);
  p.setBrush(palette::paper);
  p.drawRoundedRect(QRectF(body.left() + 2 * unit, body.top() + 2 * unit, 5 * unit, 2 * unit),
                    unit * 0.5, unit * 0.5);
  p.setBrush(palette::amber);
  p.drawEllipse(QPointF(body.right() - 2 * unit, body.bottom() - 2.2 * unit), unit, unit);
}

void drawOptical(QPainter& p, const QRectF& box) {
  const QPointF centre = box.center();
  // The radius is half the shorter side less half a pixel, so the outline stays inside the box.
  // The hole is 22% of the radius and the inner ring 45%.
  const qreal radius = std::min(box.width(), box.height()) / 2 - 0.5;
  QPainterPath disc;
  disc.addEllipse(centre, radius, radius);
  QPainterPath hole;
  hole.addEllipse(centre, radius * 0.22, radius * 0.22);
  // The colours start at 30 degrees. Paper sits at both 0 and 1, so the sweep closes without a
  // seam.
  QConicalGradient sheen(centre, 30);
  sheen.setColorAt(0.00, palette::paper);
  sheen.setColorAt(0.15, palette::sky.lighter(150));
  sheen.setColorAt(0.30, palette::mist);
  sheen.setColorAt(0.50, palette::paper);
  sheen.setColorAt(0.65, palette::amber.lighter(150));
  sheen.setColorAt(0.80, palette::coral.lighter(165));
  sheen.setColorAt(1.00, palette::paper);
  p.setPen(kOutline);
  p.setBrush(sheen);
  // The hole is cut out of the path rather than painted, so the background shows through it.
  p.drawPath(disc.subtracted(hole));
  p.setPen(QPen(palette::slate, 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, radius * 0.45, radius * 0.45);
}

void drawNetwork(QPainter& p, const QRectF& box) {
  const qreal unit = box.width() / 16;
  // The drive takes units 1.5 to 8.5. A stem runs from its bottom down to the network line at 13
  // units, where a 4-unit sky square marks the joint.
  drawDriveBox(p, QRectF(box.left() + 0.5, box.top() + 1.5 * unit, box.width() - 1, 7 * unit));
  // The drive hangs on a line of the network.
  const qreal x = std::round(box.center().x()) + 0.5;
  const qreal line = std::round(box.top() + 13 * unit) + 0.5;
  p.setPen(QPen(palette::ink, unit * 1.2));
  p.drawLine(QPointF(x, box.top() + 8.5 * unit), QPointF(x, line));
  p.setPen(QPen(palette::ink, unit * 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(box.left() + 1.5 * unit, line), QPointF(box.right() - 1.5 * unit, line));
  p.setPen(kOutline);
  p.setBrush(palette::sky);
  p.drawRect(QRectF(x - 2 * unit, line - 2 * unit, 4 * unit, 4 * unit));
}

void drawHome(QPainter& p, const QRectF& box) {
  const qreal unit = box.width() / 16;
  // at maps grid units to the box's coordinates.
  const auto at = [&](qreal x, qreal y) { return box.topLeft() + QPointF(x, y) * unit; };
  p.setPen(kOutline);
  p.setBrush(verticalGradient(QRectF(at(3.5, 7.5), at(12.5, 14.5)), palette::paper,
                              palette::cream.darker(108)));
  p.drawRect(QRectF(at(3.5, 7.5), at(12.5, 14.5)));
  p.setBrush(palette::teal);
  p.drawRect(QRectF(at(6.5, 10.5), at(9.5, 14.5)));
  // The roof's outer edge climbs to the apex at (8, 1.5) and its inner edge comes back through (8,
  // 4), which makes a thick chevron. It is drawn last, so it overlaps the top of the wall at 7.5.
  QPolygonF roof{at(1, 8.5), at(8, 1.5), at(15, 8.5), at(13, 8.5), at(8, 4), at(3, 8.5)};
  p.setBrush(palette::coral);
  p.drawPolygon(roof);
}

void drawFolder(QPainter& p, const QRectF& box, bool open) {
  const qreal unit = box.width() / 16;
  const auto at = [&](qreal x, qreal y) { return box.topLeft() + QPointF(x, y) * unit; };
  p.setPen(kOutline);
  // The back with its tab.
  QPolygonF back{at(1.5, 3.5), at(6, 3.5), at(7.5, 5), at(14.5, 5), at(14.5, 13.5), at(1.5, 13.5)};
  p.setBrush(palette::amber.darker(112));
  p.drawPolygon(back);
  if (open) {
    p.setBrush(palette::paper);
    // When open, a paper sheet stands inside the folder. The front is a parallelogram whose top
    // edge (0.5 to 12.5) is shifted left of its bottom edge (1.5 to 15.5), so it leans forward.
    p.drawRect(QRectF(at(3.5, 6.5), at(13.5, 11.5)));
    // The front, tipped forward.
    QPolygonF front{at(0.5, 8.5), at(12.5, 8.5), at(15.5, 13.5), at(1.5, 13.5)};
    p.setBrush(
        verticalGradient(QRectF(at(0.5, 8.5), at(15.5, 13.5)), palette::amberTint, palette::amber));
    p.drawPolygon(front);
  } else {
    p.setBrush(
        verticalGradient(QRectF(at(1.5, 6.5), at(14.5, 13.5)), palette::amberTint, palette::amber));
    // The closed front covers the back from 6.5 units down, leaving the tab and a strip of the
    // back showing.
    p.drawRect(QRectF(at(1.5, 6.5), at(14.5, 13.5)));
  }
}

#pragma once
// The program icon as a short list of plain shapes on a 256 x 256 square, so the same design
// can be painted into PNGs of every size and written out as an SVG file by hand.

#include <QColor>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <span>
#include <vector>

struct IconShape {
  enum class Kind { Rect, Ellipse, Polygon };
  Kind kind = Kind::Rect;
  QRectF box = {};  // bounds of a rect or an ellipse; for a polygon the extent of its gradient
  qreal radius = 0;
  QPolygonF points = {};
  QColor top = {}, bottom = {};  // vertical fill gradient over box; equal colours fill flat
  QColor stroke = Qt::transparent;
  qreal strokeWidth = 0;
  qreal rotation = 0;  // degrees, clockwise about the centre of box
};

// The design for an icon of size pixels; sizes up to 24 get a simpler one without the tilt,
// which would blur, and with outlines on whole pixels. The SVG takes the large one (256).
std::vector<IconShape> programIconShapes(int size);
void paintIcon(QPainter& p, std::span<const IconShape> shapes, qreal size);
QString iconSvg(std::span<const IconShape> shapes);

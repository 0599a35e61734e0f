/*
 * Builds the program icon as a list of IconShape values on a 256 x 256 design square, then turns
 * that list into painted pixels or into SVG text. programIconShapes picks one of two designs by
 * size: a tilted two-card design from largeShapes, or one from smallShapes, snapped to the pixel
 * grid, for sizes up to 24. paintIcon and iconSvg both go through the list in order, so later
 * shapes cover earlier ones in either output. Both rotate each shape about the centre of its box.
 */
#include "icon.h"

#include <QLinearGradient>
#include <QTextStream>
#include <QTransform>

#include "drawing.h"

namespace {

using Kind = IconShape::Kind;

// Black at the given opacity, used for drop shadows; alpha 0.25 gives qRound(63.75) = 64.
QColor shade(qreal alpha) {
  return QColor(0, 0, 0, qRound(alpha * 255));
}

// Equal top and bottom colours make paintIcon use a plain brush and make writeShape emit no
// gradient.
IconShape flat(Kind kind, const QRectF& box, const QColor& colour, qreal radius = 0) {
  return {.kind = kind, .box = box, .radius = radius, .top = colour, .bottom = colour};
}

// A rounded card with an ink outline.
IconShape card(const QRectF& box, qreal radius, const QColor& top, const QColor& bottom,
               qreal outline, qreal rotation = 0) {
  // The outline colour is always ink; transparent top and bottom give a frame with no fill, as
  // used for the photo border.
  return {.kind = Kind::Rect,
          .box = box,
          .radius = radius,
          .top = top,
          .bottom = bottom,
          .stroke = palette::ink,
          .strokeWidth = outline,
          .rotation = rotation};
}

// The lower end is 15% darker, and the box is the polygon's bounds, so the gradient spans the hill
// from its peak to its base.
IconShape hill(const QPolygonF& points, const QColor& colour) {
  return {.kind = Kind::Polygon,
          .box = points.boundingRect(),
          .points = points,
          .top = colour,
          .bottom = colour.darker(115)};
}

// The photograph inside the front frame: sky, sun, a far and a near hill.
void addPhoto(std::vector<IconShape>& shapes, const QRectF& photo, QPointF sun, qreal sunRadius,
              const QPolygonF& far, const QPolygonF& near) {
  // The sky goes first so that the sun and hills pushed after it are drawn over it.
  shapes.push_back({.kind = Kind::Rect,
                    .box = photo,
                    .top = palette::sky.darker(108),
                    .bottom = QColor(0xD4, 0xEC, 0xF8)});
  // The half-diagonal turns the sun's centre and radius into its bounding box.
  const QPointF corner(sunRadius, sunRadius);
  shapes.push_back(flat(Kind::Ellipse, QRectF(sun - corner, sun + corner), palette::amber));
  shapes.push_back(hill(far, palette::teal));
  shapes.push_back(hill(near, palette::leaf));
}

// Shapes run back to front: the tilted back card with its shadow and play sign, then the front
// card with its shadow, photo and photo outline.
std::vector<IconShape> largeShapes() {
  std::vector<IconShape> shapes;
  const QRectF back(78, 30, 158, 118), front(18, 82, 190, 146), photo(38, 102, 150, 106);
  const qreal tilt = 9;
  // The shadow is offset by (5, 7) and turned by the same tilt about its own centre, which is the
  // card's centre moved by that offset, so it stays a shifted copy of the card.
  IconShape backShadow = flat(Kind::Rect, back.translated(5, 7), shade(0.25), 16);
  backShadow.rotation = tilt;
  shapes.push_back(backShadow);
  shapes.push_back(
      card(back, 16, palette::coral.lighter(115), palette::coral.darker(105), 8, tilt));
  // A play sign on the slide behind: the pictures take turns.
  QTransform turn;
  // The polygon's points are mapped rather than given a rotation, because the rotation field turns
  // about the polygon's own box centre, not about the card's centre (157, 89).
  turn.translate(back.center().x(), back.center().y())
      .rotate(tilt)
      .translate(-back.center().x(), -back.center().y());
  IconShape play = flat(Kind::Polygon, {}, palette::paper);
  play.points = turn.map(QPolygonF{{170, 42}, {170, 70}, {194, 56}});
  // The box must follow the mapped points, since the gradient extent and any rotation centre are
  // taken from it.
  play.box = play.points.boundingRect();
  play.stroke = palette::paper;
  play.strokeWidth = 6;
  shapes.push_back(play);
  shapes.push_back(flat(Kind::Rect, front.translated(6, 8), shade(0.3), 18));
  shapes.push_back(card(front, 18, palette::paper, palette::mist, 8));
  addPhoto(
      shapes, photo, {150, 134}, 15,
      QPolygonF{{38, 208}, {38, 178}, {84, 136}, {118, 170}, {140, 152}, {188, 190}, {188, 208}},
      QPolygonF{{38, 208}, {38, 194}, {98, 174}, {150, 186}, {188, 176}, {188, 208}});
  // Pushed last so that its 4-wide ink outline covers the edges of the sky and hills beneath it.
  shapes.push_back(card(photo, 2, Qt::transparent, Qt::transparent, 4));
  return shapes;
}

// Small sizes are laid out in pixels of the size itself, on a grid of 16 cells stretched to
// it, so every outline is one device pixel wide and lies on whole pixels.
std::vector<IconShape> smallShapes(int size) {
  // px is one device pixel in design units: 16 at size 16, about 10.67 at size 24.
  const qreal px = 256.0 / size;
  // Snaps a cell boundary to a whole device pixel, then converts back: at size 24, cell 5 gives
  // round(7.5) = 8 pixels, or 85.33 units.
  const auto edge = [&](qreal cell) { return std::round(cell * size / 16) * px; };
  // A rectangle whose outline runs through cells a to b.
  const auto outlined = [&](qreal left, qreal top, qreal right, qreal bottom) {
    // The half-pixel shift centres a stroke of width px on pixel centres, so the outline fills one
    // pixel column instead of blurring over two.
    return QRectF(QPointF(edge(left), edge(top)), QPointF(edge(right), edge(bottom)))
        .translated(px / 2, px / 2);
  };
  std::vector<IconShape> shapes;
  shapes.push_back(
      card(outlined(4, 1, 15, 10), 24, palette::coral.lighter(110), palette::coral, px));
  shapes.push_back(card(outlined(0, 4, 12, 15), 24, palette::paper, palette::mist, px));
  // The photo is not shifted: its edges stay on pixel boundaries inside the front card's outline.
  const QRectF photo(QPointF(edge(2), edge(6)), QPointF(edge(11), edge(14)));
  // u is one grid cell in design units at any size; the sun and hill points below use it and are
  // not snapped.
  const qreal l = photo.left(), r = photo.right(), b = photo.bottom(), u = 16;
  addPhoto(shapes, photo, {8.5 * u, 8.2 * u}, 1.4 * u,
           QPolygonF{{l, b},
                     {l, 11.5 * u},
                     {4.5 * u, 8.6 * u},
                     {7 * u, 11 * u},
                     {9 * u, 10 * u},
                     {r, 11.5 * u},
                     {r, b}},
           QPolygonF{{l, b}, {l, 13 * u}, {6 * u, 11.6 * u}, {r, 12.6 * u}, {r, b}});
  return shapes;
}

// Only the RGB part is written; writeShape adds alpha separately as fill-opacity.
QString svgColour(const QColor& colour) {
  return colour.name(QColor::HexRgb);
}

// index gives each shape's gradient a distinct id within one SVG.
void writeShape(QTextStream& out, const IconShape& s, int index) {
  const bool gradient = s.top != s.bottom;
  if (gradient)
    out << QStringLiteral(
               "  <linearGradient id=\"g%1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%2\" "
               "x2=\"0\" y2=\"%3\"><stop offset=\"0\" stop-color=\"%4\"/><stop offset=\"1\" "
               "stop-color=\"%5\"/></linearGradient>\n")
               .arg(index)
               .arg(s.box.top())
               .arg(s.box.bottom())
               .arg(svgColour(s.top), svgColour(s.bottom));
  QString paint = gradient ? QStringLiteral("fill=\"url(#g%1)\"").arg(index)
                           : QStringLiteral("fill=\"%1\"").arg(svgColour(s.top));
  // Opacity is read only from top. A fully clear top removes the fill, including any gradient
  // reference. For example, shade(0.3) has alpha 77 and is written as fill-opacity 0.302.
  if (s.top.alpha() == 0)
    paint = QStringLiteral("fill=\"none\"");
  else if (s.top.alpha() < 255)
    paint += QStringLiteral(" fill-opacity=\"%1\"").arg(s.top.alphaF(), 0, 'g', 3);
  if (s.strokeWidth > 0)
    paint += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"round\"")
                 .arg(svgColour(s.stroke))
                 .arg(s.strokeWidth);
  // In SVG's y-down space, a positive rotate turns clockwise about the given point, which matches
  // paintIcon's translate, rotate, translate.
  if (s.rotation != 0)
    paint += QStringLiteral(" transform=\"rotate(%1 %2 %3)\"")
                 .arg(s.rotation)
                 .arg(s.box.center().x())
                 .arg(s.box.center().y());
  const QRectF& b = s.box;
  switch (s.kind) {
    case Kind::Rect:
      // With only rx set, SVG uses the same ry, which matches the equal radii passed to
      // drawRoundedRect.
      out << QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>\n")
                 .arg(b.x())
                 .arg(b.y())
                 .arg(b.width())
                 .arg(b.height())
                 .arg(s.radius)
                 .arg(paint);
      break;
    case Kind::Ellipse:
      out << QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5/>\n")
                 .arg(b.center().x())
                 .arg(b.center().y())
                 .arg(b.width() / 2)
                 .arg(b.height() / 2)
                 .arg(paint);
      break;
    case Kind::Polygon: {
      QStringList points;
      for (QPointF point : s.points)
        points << QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
      out << QStringLiteral("  <polygon points=\"%1\" %2/>\n").arg(points.join(' '), paint);
      break;
    }
  }
}

}  // namespace

// Sizes up to 24 get the snapped small design; every larger size, including 256 for the SVG, gets
// the large one.
std::vector<IconShape> programIconShapes(int size) {
  return size <= 24 ? smallShapes(size) : largeShapes();
}

// Shapes are in 256 units. The outer save and restore keep the scale from staying on the caller's
// painter, and the inner pair keeps one shape's rotation from reaching the next.
void paintIcon(QPainter& p, std::span<const IconShape> shapes, qreal size) {
  p.save();
  p.scale(size / 256, size / 256);
  for (const IconShape& s : shapes) {
    p.save();
    p.translate(s.box.center());
    p.rotate(s.rotation);
    p.translate(-s.box.center());
    p.setPen(s.strokeWidth > 0
                 ? QPen(s.stroke, s.strokeWidth, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin)
                 : QPen(Qt::NoPen));
    p.setBrush(s.top == s.bottom ? QBrush(s.top)
                                 : QBrush(verticalGradient(s.box, s.top, s.bottom)));
    switch (s.kind) {
      case Kind::Rect:
        p.drawRoundedRect(s.box, s.radius, s.radius);
        break;
      case Kind::Ellipse:
        p.drawEllipse(s.box);
        break;
      case Kind::Polygon:
        p.drawPolygon(s.points);
        break;
    }
    p.restore();
  }
  p.restore();
}

// The canvas is always 256 square, matching the design units, so shapes are written unscaled.
QString iconSvg(std::span<const IconShape> shapes) {
  QString text;
  QTextStream out(&text);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
         "viewBox=\"0 0 256 256\">\n";
  int index = 0;
  // The index rises once per shape, so gradient ids match the shapes' positions in the list.
  for (const IconShape& shape : shapes) writeShape(out, shape, index++);
  out << "</svg>\n";
  return text;
}

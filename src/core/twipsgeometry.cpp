/*
 * Keeps each control's exact place in twips as a dynamic property and derives its pixel geometry
 * from it, so repeated moves in twips gather no rounding error. Every setter reads the kept
 * rectangle, changes one edge or the height, and places it again, which stores the property and
 * sets the pixels together.
 */
#include "core/twipsgeometry.h"

#include <QVariant>
#include <QWidget>
#include <cmath>

#include "core/twips.h"

namespace {

constexpr char kTwipsProperty[] = "twipsGeometry";

// Floors the edges but rounds the sizes: at scale 1 a left of 22.5 twips is pixel 1, while a width
// of 22.5 is lround(1.5) = 2.
QRect pixelsOf(const QRectF& twips) {
  const int left = int(std::floor(twipsToPixelsF(twips.left())));
  const int top = int(std::floor(twipsToPixelsF(twips.top())));
  const int width = int(std::lround(twipsToPixelsF(twips.width())));
  const int height = int(std::lround(twipsToPixelsF(twips.height())));
  return QRect(left, top, width, height);
}

}  // namespace

void placeTwips(QWidget* control, const QRectF& twips) {
  control->setProperty(kTwipsProperty, twips);
  control->setGeometry(pixelsOf(twips));
}

QRectF twipsGeometry(const QWidget* control) {
  const QVariant kept = control->property(kTwipsProperty);
  if (kept.isValid()) return kept.toRectF();
  const QRect g = control->geometry();
  return QRectF(pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()),
                pixelsToTwips(g.height()));
}

void setTopTwips(QWidget* control, qreal top) {
  QRectF g = twipsGeometry(control);
  g.moveTop(top);
  placeTwips(control, g);
}

void setLeftTwips(QWidget* control, qreal left) {
  QRectF g = twipsGeometry(control);
  g.moveLeft(left);
  placeTwips(control, g);
}

void setHeightTwips(QWidget* control, qreal height) {
  QRectF g = twipsGeometry(control);
  g.setHeight(height);
  placeTwips(control, g);
}

void moveUpTwips(QWidget* control, qreal by) {
  setTopTwips(control, twipsGeometry(control).top() - by);
}

void moveRightTwips(QWidget* control, qreal by) {
  setLeftTwips(control, twipsGeometry(control).left() + by);
}

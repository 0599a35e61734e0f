#include "rotation/quarterturn.h"

#include <QPainter>
#include <QTransform>

QImage onWhite(const QImage& picture) {
  if (picture.isNull()) return {};
  if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
  QImage sheet(picture.size(), QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.drawImage(0, 0, picture);
  return sheet;
}

// Qt turns by exact quarters without resampling: each pixel is moved, none is blended.
QImage quarterTurn(const QImage& picture, double angleDegrees) {
  if (angleDegrees != 90 && angleDegrees != -90) return picture;
  return picture.transformed(QTransform().rotate(angleDegrees));
}

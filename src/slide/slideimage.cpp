#include "slide/slideimage.h"

#include <QPainter>

#include "core/twips.h"
#include "slide/composition.h"

namespace {
QSize pixelsOf(QSize twips) {
  return {twipSizeToPixels(twips.width()), twipSizeToPixels(twips.height())};
}
QPoint pixelsAt(QPoint twips) {
  return {twipsToPixels(twips.x()), twipsToPixels(twips.y())};
}

QImage drawOn(QImage canvas, QPoint at, const QImage& picture) {
  QPainter painter(&canvas);
  painter.drawImage(at, picture);
  painter.end();
  return canvas;
}
}  // namespace

QImage surroundCanvas(QSize canvasTwips, const QColor& surround) {
  QImage canvas(pixelsOf(canvasTwips), QImage::Format_RGB32);
  canvas.fill(surround);
  return canvas;
}

QImage composeFittedImage(const QString& path, const PictureInfo& info, QSize canvasTwips,
                          const QColor& surround) {
  QImage canvas = surroundCanvas(canvasTwips, surround);
  if (!info.readable) return canvas;
  const Placement placement = fitPicture(info.size * kTwipsPerPixel, canvasTwips);
  const QSize drawn = pixelsOf(placement.size);
  QImage picture = loadPicture(path, drawn);  // decoded at reduced size when shown smaller
  if (picture.isNull()) return canvas;
  if (picture.size() != drawn)  // a small picture is enlarged
    picture = picture.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return drawOn(std::move(canvas), pixelsAt(placement.offset), picture);
}

QImage composeCentredImage(const QString& path, QPoint offsetTwips, QSize canvasTwips,
                           const QColor& surround) {
  QImage canvas = surroundCanvas(canvasTwips, surround);
  const QImage picture = loadPicture(path);
  if (picture.isNull()) return canvas;
  return drawOn(std::move(canvas), pixelsAt(offsetTwips), picture);
}

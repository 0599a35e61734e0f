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

ComposedSlide composeFittedSlide(const QString& path, const PictureInfo& info,
                                 const SlideLook& look) {
  const QSize canvasTwips = fittedCanvasTwips(look.geometry);
  if (canvasTwips.isEmpty()) return {info, {}, false};
  return {info, composeFittedImage(path, info, canvasTwips, QColor(look.surround)), false};
}

ComposedSlide composeNaturalSlide(const QString& path, const PictureInfo& info,
                                  const SlideLook& look) {
  const QSize areaTwips = naturalCanvasTwips(look.geometry);
  if (areaTwips.isEmpty()) return {info, {}, false};
  const QColor surround(look.surround);
  // A picture that cannot be read shows the surround colour, never the previous picture.
  if (!info.readable) return {info, surroundCanvas(areaTwips, surround), false};

  const NaturalPlan plan = planNatural(info.size * kTwipsPerPixel, areaTwips);
  switch (plan.mode) {
    case NaturalMode::HandOverToFitted:
      return composeFittedSlide(path, info, look);
    case NaturalMode::CopyFile:  // the page shows the picture itself, at its own size
      return {info, loadPicture(path), true};
    case NaturalMode::Centre:
      break;
  }
  return {info, composeCentredImage(path, plan.offset, areaTwips, surround), false};
}

ComposedSlide composeSlide(const QString& path, const SlideLook& look) {
  const PictureInfo info = probePicture(path);
  return look.stretch ? composeFittedSlide(path, info, look)
                      : composeNaturalSlide(path, info, look);
}

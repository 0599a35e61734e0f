#include "slide/slideimage.h"

#include <QPainter>

#include "core/twips.h"
#include "slide/composition.h"

namespace {
// Logical pixels as the twips give them, then device pixels.
int devicePixels(int logical, qreal ratio) {
  return qRound(logical * ratio);
}
QSize pixelsOf(QSize twips, qreal ratio) {
  return {devicePixels(twipSizeToPixels(twips.width()), ratio),
          devicePixels(twipSizeToPixels(twips.height()), ratio)};
}
QPoint pixelsAt(QPoint twips, qreal ratio) {
  return {devicePixels(twipsToPixels(twips.x()), ratio),
          devicePixels(twipsToPixels(twips.y()), ratio)};
}

// A picture keeps its own pixels on the screen: its size in twips at the screen's design scale.
QSize pictureTwips(QSize pixels) {
  return {pixelsToTwips(pixels.width()), pixelsToTwips(pixels.height())};
}

QImage drawOn(QImage canvas, QPoint at, const QImage& picture) {
  QPainter painter(&canvas);
  painter.drawImage(at, picture);
  painter.end();
  return canvas;
}
}  // namespace

QImage surroundCanvas(QSize canvasTwips, const QColor& surround, qreal pixelRatio) {
  QImage canvas(pixelsOf(canvasTwips, pixelRatio), QImage::Format_RGB32);
  canvas.fill(surround);
  return canvas;
}

QImage composeFittedImage(PictureFile& file, QSize canvasTwips, const QColor& surround,
                          qreal pixelRatio) {
  QImage canvas = surroundCanvas(canvasTwips, surround, pixelRatio);
  const PictureInfo info = file.info();
  if (!info.readable) return canvas;
  const Placement placement = fitPicture(pictureTwips(info.size), canvasTwips);
  const QSize drawn = pixelsOf(placement.size, pixelRatio);
  QImage picture = file.load(drawn);  // decoded at reduced size when shown smaller
  if (picture.isNull()) return canvas;
  if (picture.size() != drawn)  // a small picture is enlarged
    picture = picture.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return drawOn(std::move(canvas), pixelsAt(placement.offset, pixelRatio), picture);
}

// The picture keeps its size in logical pixels: on a dense screen it is enlarged to match.
QImage composeCentredImage(PictureFile& file, QPoint offsetTwips, QSize canvasTwips,
                           const QColor& surround, qreal pixelRatio) {
  QImage canvas = surroundCanvas(canvasTwips, surround, pixelRatio);
  QImage picture = file.load();
  if (picture.isNull()) return canvas;
  if (pixelRatio != 1.0)
    picture = picture.scaled(picture.size() * pixelRatio, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
  return drawOn(std::move(canvas), pixelsAt(offsetTwips, pixelRatio), picture);
}

namespace {
QImage fittedFrame(const QImage& frame, const SlideLook& look) {
  const QSize canvasTwips = fittedCanvasTwips(look.geometry);
  QImage canvas = surroundCanvas(canvasTwips, QColor(look.surround), look.pixelRatio);
  const Placement placement = fitPicture(pictureTwips(frame.size()), canvasTwips);
  const QSize drawn = pixelsOf(placement.size, look.pixelRatio);
  return drawOn(std::move(canvas), pixelsAt(placement.offset, look.pixelRatio),
                frame.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
}  // namespace

QImage composeFrame(const QImage& frame, const SlideLook& look) {
  if (frame.isNull()) return {};
  if (look.stretch) return fittedFrame(frame, look);
  const QSize areaTwips = naturalCanvasTwips(look.geometry);
  const NaturalPlan plan = planNatural(pictureTwips(frame.size()), areaTwips);
  if (plan.mode == NaturalMode::HandOverToFitted) return fittedFrame(frame, look);
  const qreal ratio = look.pixelRatio;
  const QPoint at = plan.mode == NaturalMode::Centre ? plan.offset : QPoint(0, 0);
  const QImage shown = ratio == 1.0 ? frame
                                    : frame.scaled(frame.size() * ratio, Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation);
  return drawOn(surroundCanvas(areaTwips, QColor(look.surround), ratio), pixelsAt(at, ratio),
                shown);
}

namespace {

ComposedSlide fittedSlide(PictureFile& picture, const SlideLook& look) {
  const PictureInfo info = picture.info();
  const QSize canvasTwips = fittedCanvasTwips(look.geometry);
  if (canvasTwips.isEmpty()) return {info, {}, false};
  return {info, composeFittedImage(picture, canvasTwips, QColor(look.surround), look.pixelRatio),
          false};
}

ComposedSlide naturalSlide(PictureFile& file, const SlideLook& look) {
  const PictureInfo info = file.info();
  const QSize areaTwips = naturalCanvasTwips(look.geometry);
  if (areaTwips.isEmpty()) return {info, {}, false};
  const QColor surround(look.surround);
  const qreal ratio = look.pixelRatio;
  // A picture that cannot be read shows the surround colour, never the previous picture.
  if (!info.readable) return {info, surroundCanvas(areaTwips, surround, ratio), false};

  NaturalPlan plan = planNatural(pictureTwips(info.size), areaTwips);
  // A copy of the file would be too small on a dense screen: draw it enlarged like the others.
  if (plan.mode == NaturalMode::CopyFile && ratio != 1.0) plan = {NaturalMode::Centre, {0, 0}};
  switch (plan.mode) {
    case NaturalMode::HandOverToFitted:
      return fittedSlide(file, look);
    case NaturalMode::CopyFile: {  // the page shows the picture itself, at its own size
      QImage picture = file.load();
      if (!picture.hasAlphaChannel()) return {info, std::move(picture), true};
      // A copy would show its transparent parts on the page's white, not on the surround.
      return {info, drawOn(surroundCanvas(areaTwips, surround, ratio), {0, 0}, picture), false};
    }
    case NaturalMode::Centre:
      break;
  }
  return {info, composeCentredImage(file, plan.offset, areaTwips, surround, ratio), false};
}

// Says why the picture is not on the slide, when it is not.
ComposedSlide withRefusal(ComposedSlide slide, const PictureFile& picture) {
  slide.refusal = picture.refusal();
  if (slide.refusal != PictureRefusal::None && !slide.info.size.isValid())
    slide.info.size = picture.claimedSize();
  return slide;
}

}  // namespace

ComposedSlide composeFittedSlide(PictureFile& picture, const SlideLook& look) {
  return withRefusal(fittedSlide(picture, look), picture);
}

ComposedSlide composeNaturalSlide(PictureFile& picture, const SlideLook& look) {
  return withRefusal(naturalSlide(picture, look), picture);
}

ComposedSlide composeSlide(const QString& path, const SlideLook& look) {
  PictureFile picture(path);
  return look.stretch ? composeFittedSlide(picture, look) : composeNaturalSlide(picture, look);
}

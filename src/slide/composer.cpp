// The two composers: the picture scaled to fit the fitted canvas, or kept at its own size and
// centred on the slide area; either way the result is the slide bitmap.
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include "app/program.h"
#include "platform/colourvalue.h"
#include "platform/twips.h"
#include "slide/slide.h"

namespace {

QSize pixelsOf(QSize twips) { return {twipSizeToPixels(twips.width()), twipSizeToPixels(twips.height())}; }
QPoint pixelsAt(QPoint twips) { return {twipsToPixels(twips.x()), twipsToPixels(twips.y())}; }

QImage blankCanvas(QSize twips, int surroundColour) {
  QImage canvas(pixelsOf(twips), QImage::Format_RGB32);
  canvas.fill(colourOrWhite(surroundColour));
  return canvas;
}

}  // namespace

ScreenGeometry Slide::geometry() const {
  const State& s = p_.state;
  return {s.ScreenWidth, s.ScreenHeight, s.MarginX, s.MarginY};
}

void Slide::LoadPictureNormal(const QString& path) {
  PictureNormal.path = path;
  PictureNormal.info = probePicture(path);
}

void Slide::SaveSlideBitmap(const QImage& canvas) {
  QSaveFile file(p_.paths.slidePicture());
  if (!file.open(QIODevice::WriteOnly)) return;
  QImageWriter writer(&file, "bmp");
  if (writer.write(canvas)) file.commit();
}

// A picture that cannot be read shows the surround colour, never the previous picture.
void Slide::ComposeUnreadable(QSize canvasTwips) {
  SaveSlideBitmap(blankCanvas(canvasTwips, p_.state.SurroundColour));
}

void Slide::ComposeFittedPicture() {
  const QSize canvasTwips = fittedCanvasTwips(geometry());
  if (canvasTwips.isEmpty()) return;
  if (!PictureNormal.info.readable) return ComposeUnreadable(canvasTwips);

  const QSize pictureTwips = PictureNormal.info.size * kTwipsPerPixel;
  const Placement placement = fitPicture(pictureTwips, canvasTwips);
  const QImage scaled = loadPicture(PictureNormal.path, pixelsOf(placement.size));
  if (scaled.isNull()) return ComposeUnreadable(canvasTwips);

  QImage canvas = blankCanvas(canvasTwips, p_.state.SurroundColour);
  QPainter painter(&canvas);
  const QSize drawn = pixelsOf(placement.size);
  if (scaled.size() == drawn)
    painter.drawImage(pixelsAt(placement.offset), scaled);
  else  // a small picture is enlarged
    painter.drawImage(
        QRect(pixelsAt(placement.offset), drawn),
        scaled.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  painter.end();
  SaveSlideBitmap(canvas);
}

void Slide::ComposeNaturalPicture() {
  const QSize areaTwips = naturalCanvasTwips(geometry());
  if (areaTwips.isEmpty()) return;
  if (!PictureNormal.info.readable) return ComposeUnreadable(areaTwips);

  const QSize pictureTwips = PictureNormal.info.size * kTwipsPerPixel;
  const NaturalPlan plan = planNatural(pictureTwips, areaTwips);
  if (plan.mode == NaturalMode::HandOverToFitted) return ComposeFittedPicture();
  if (plan.mode == NaturalMode::CopyFile) {
    const QString target = p_.paths.slidePicture();
    QFile::remove(target);
    QFile::copy(p_.state.CurrentPicturePath, target);
    return;
  }
  const QImage picture = loadPicture(PictureNormal.path);
  if (picture.isNull()) return ComposeUnreadable(areaTwips);
  QImage canvas = blankCanvas(areaTwips, p_.state.SurroundColour);
  QPainter painter(&canvas);
  painter.drawImage(pixelsAt(plan.offset), picture);
  painter.end();
  SaveSlideBitmap(canvas);
}

// The two composers: the picture scaled to fit the fitted canvas, or kept at its own size and
// centred on the slide area; either way the result is the slide bitmap.
#include <QFile>
#include <QSaveFile>

#include "core/colourvalue.h"
#include "platform/bmpwriter.h"
#include "slide/slide.h"
#include "slide/slideimage.h"

ScreenGeometry Slide::geometry() const {
  const State& s = state_;
  return {s.ScreenWidth, s.ScreenHeight, s.MarginX, s.MarginY};
}

SlideLook Slide::look() const {
  return {bool(state_.StretchPictures), colourOrWhite(state_.SurroundColour).rgb(), geometry()};
}

void Slide::LoadPictureNormal(const QString& path) {
  PictureNormal.path = path;
  PictureNormal.info = probePicture(path);
}

void Slide::SaveSlideBitmap(const QImage& canvas) {
  QSaveFile file(paths_.slidePicture());
  if (!file.open(QIODevice::WriteOnly)) return;
  if (writeBmp(file, canvas)) file.commit();
}

// The bitmap file of the slide just composed: the canvas as BMP, or the picture file itself.
void Slide::WriteSlideBitmap() {
  if (composed_.image.isNull() && !composed_.copyOfFile) return;  // no canvas to draw on
  if (!composed_.copyOfFile) return SaveSlideBitmap(composed_.image);
  const QString target = paths_.slidePicture();
  QFile::remove(target);
  QFile::copy(state_.CurrentPicturePath, target);
}

void Slide::ComposeFittedPicture() {
  composed_ = composeFittedSlide(PictureNormal.path, PictureNormal.info, look());
  WriteSlideBitmap();
}

void Slide::ComposeNaturalPicture() {
  composed_ = composeNaturalSlide(PictureNormal.path, PictureNormal.info, look());
  WriteSlideBitmap();
}

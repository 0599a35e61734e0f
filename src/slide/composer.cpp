// The two composers: the picture scaled to fit the fitted canvas, or kept at its own size and
// centred on the slide area; either way the result is the slide bitmap.
#include "core/colourvalue.h"
#include "platform/bmpwriter.h"
#include "platform/wholefile.h"
#include "slide/slide.h"
#include "slide/slideimage.h"

ScreenGeometry Slide::geometry() const {
  const State& s = state_;
  return {s.ScreenWidth, s.ScreenHeight, s.MarginX, s.MarginY};
}

SlideLook Slide::look() const {
  return {bool(state_.StretchPictures), colourOrWhite(state_.SurroundColour).rgb(), geometry(),
          view_.slidePixelRatio()};
}

void Slide::LoadPictureNormal(const QString& path) {
  PictureNormal.path = path;
  PictureNormal.info = probePicture(path);
}

// The bitmap file of the slide just composed: the canvas as BMP, or the picture file itself.
void Slide::WriteSlideBitmap() {
  bitmapFailed_ = false;
  if (composed_.image.isNull() && !composed_.copyOfFile) return;  // no canvas to draw on
  if (composed_.copyOfFile) {
    // The picture is as large as the slide area; no sound file of that size is larger.
    constexpr qint64 kMaxCopiedBytes = 256LL * 1024 * 1024;
    bitmapFailed_ = !copyWhole(state_.CurrentPicturePath, paths_.slidePicture(), kMaxCopiedBytes,
                               WriteMode::Scratch);
    return;
  }
  bitmapFailed_ = !writeWhole(
      paths_.slidePicture(), [&](QIODevice& file) { return writeBmp(file, composed_.image); },
      WriteMode::Scratch);
}

void Slide::ComposeFittedPicture() {
  composed_ = composeFittedSlide(PictureNormal.path, PictureNormal.info, look());
  WriteSlideBitmap();
}

void Slide::ComposeNaturalPicture() {
  composed_ = composeNaturalSlide(PictureNormal.path, PictureNormal.info, look());
  WriteSlideBitmap();
}

// The two composers: the picture scaled to fit the fitted canvas, or kept at its own size and
// centred on the slide area; either way the result is the slide bitmap.
#include "core/colourvalue.h"
#include "core/twips.h"
#include "platform/bmpwriter.h"
#include "platform/wholefile.h"
#include "slide/slide.h"
#include "slide/slideimage.h"

ScreenGeometry Slide::geometry() const {
  const State& s = state_;
  return {s.ScreenWidth, s.ScreenHeight, s.MarginX, s.MarginY};
}

void Slide::LoadPictureNormal(const QString& path) {
  PictureNormal.path = path;
  PictureNormal.info = probePicture(path);
}

void Slide::SaveSlideBitmap(const QImage& canvas) {
  const bool written =
      writeWhole(paths_.slidePicture(), [&](QIODevice& file) { return writeBmp(file, canvas); });
  composed_ = {canvas, {}, !written};
}

void Slide::CopySlideBitmap(const QString& picture) {
  // The picture is as large as the slide area; no sound file of that size is larger.
  constexpr qint64 kMaxCopiedBytes = 256LL * 1024 * 1024;
  const bool copied = copyWhole(picture, paths_.slidePicture(), kMaxCopiedBytes);
  composed_ = {{}, picture, !copied};
}

void Slide::ComposeFittedPicture() {
  const QSize canvasTwips = fittedCanvasTwips(geometry());
  if (canvasTwips.isEmpty()) return;
  SaveSlideBitmap(composeFittedImage(PictureNormal.path, PictureNormal.info, canvasTwips,
                                     colourOrWhite(state_.SurroundColour),
                                     view_.slidePixelRatio()));
}

void Slide::ComposeNaturalPicture() {
  const QSize areaTwips = naturalCanvasTwips(geometry());
  if (areaTwips.isEmpty()) return;
  const QColor surround = colourOrWhite(state_.SurroundColour);
  const qreal ratio = view_.slidePixelRatio();
  // A picture that cannot be read shows the surround colour, never the previous picture.
  if (!PictureNormal.info.readable)
    return SaveSlideBitmap(surroundCanvas(areaTwips, surround, ratio));

  NaturalPlan plan = planNatural(PictureNormal.info.size * kTwipsPerPixel, areaTwips);
  // A copy of the file would be too small on a dense screen: draw it enlarged like the others.
  if (plan.mode == NaturalMode::CopyFile && ratio != 1.0) plan = {NaturalMode::Centre, {0, 0}};
  switch (plan.mode) {
    case NaturalMode::HandOverToFitted:
      return ComposeFittedPicture();
    case NaturalMode::CopyFile:
      return CopySlideBitmap(state_.CurrentPicturePath);
    case NaturalMode::Centre:
      return SaveSlideBitmap(
          composeCentredImage(PictureNormal.path, plan.offset, areaTwips, surround, ratio));
  }
}

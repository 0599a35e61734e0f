// The two composers: the picture scaled to fit the fitted canvas, or kept at its own size and
// centred on the slide area; either way the result is the slide bitmap.
#include "core/colourvalue.h"
#include "platform/bmpwriter.h"
#include "platform/wholefile.h"
#include "slide/interfacewait.h"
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

// The bitmap file of the slide just composed: the canvas as BMP, or the picture file itself.
void Slide::WriteSlideBitmap() {
  bitmapFailed_ = false;
  if (composed_.image.isNull() && !composed_.copyOfFile) return;  // no canvas to draw on
  if (composed_.copyOfFile) {
    // The page view reads this one back from the file: it is written before the page.
    bitmapWriter_.finish();
    // The picture is as large as the slide area; no sound file of that size is larger.
    constexpr qint64 kMaxCopiedBytes = 256LL * 1024 * 1024;
    bitmapFailed_ = !copyWhole(state_.CurrentPicturePath, paths_.slidePicture(), kMaxCopiedBytes,
                               WriteMode::Scratch);
    return;
  }
  // The page view is handed the canvas itself, so the file can follow after the picture is on
  // screen; a write that fails is logged by the writer and changes nothing on screen.
  const QImage canvas = composed_.image;
  bitmapWriter_.write(
      paths_.slidePicture(), [canvas](QIODevice& file) { return writeBmp(file, canvas); },
      WriteMode::Scratch);
}

void Slide::ComposeFittedPicture() {
  ComposeWhileEventsFlow(&composeFittedSlide);
}

void Slide::ComposeNaturalPicture() {
  ComposeWhileEventsFlow(&composeNaturalSlide);
}

// The picture is opened, its header read and decoded on a thread the interface thread waits
// for with its events flowing, so that no file, however slow to decode, freezes the window.
void Slide::ComposeWhileEventsFlow(ComposedSlide (*compose)(PictureFile&, const SlideLook&)) {
  const QString path = PictureNormal.path;
  const SlideLook slideLook = look();
  std::unique_ptr<PictureFile> file = std::move(PictureNormal.file);
  ComposedSlide slide;
  waitWithEventsFlowing([&] {
    if (!file || file->path() != path) file = std::make_unique<PictureFile>(path);
    slide = compose(*file, slideLook);
    file.reset();  // drawn: the file is not kept open
  });
  PictureNormal.info = slide.info;
  composed_ = std::move(slide);
  WriteSlideBitmap();
}

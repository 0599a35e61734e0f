// The two composers: the picture scaled to fit the fitted canvas, or kept at its own size and
// centred on the slide area; either way the result is the slide bitmap.
#include "base/log.h"
#include "core/colourvalue.h"
#include "files/wholefile.h"
#include "slide/interfacewait.h"
#include "slide/slide.h"
#include "slide/slideimage.h"
#include "writers/bmpwriter.h"

ScreenGeometry Slide::geometry() const {
  const State& s = state_;
  return {s.ScreenWidth, s.ScreenHeight, s.MarginX, s.MarginY};
}

SlideLook Slide::look() const {
  return {bool(state_.StretchPictures), colourOrWhite(state_.SurroundColour).rgb(), geometry(),
          view_.slidePixelRatio()};
}

// The slide on show is in memory; its files are written once, when they are wanted (the
// program's end), never at every step: a show at 3840 x 2160 would otherwise write a 23 MB
// bitmap at each picture. The bitmap is the canvas as BMP, or a copy of the picture file.
void Slide::WriteSlideFiles() {
  if (!slideFilesOwed_) return;
  slideFilesOwed_ = false;
  bool written = true;
  if (composed_.copyOfFile) {
    // The picture is as large as the slide area; no sound file of that size is larger.
    constexpr qint64 kMaxCopiedBytes = 256LL * 1024 * 1024;
    written =
        copyWhole(PictureNormal.path, paths_.slidePicture(), kMaxCopiedBytes, WriteMode::Scratch);
  } else if (!composed_.image.isNull()) {
    const QImage& canvas = composed_.image;
    written = writeWhole(
        paths_.slidePicture(), [&canvas](QIODevice& file) { return writeBmp(file, canvas); },
        WriteMode::Scratch);
  }
  if (!WritePage(paths_.slidePage(), slidePageText_) || !written)
    qCWarning(lcKavel) << "the last slide's files could not be written into the data folder";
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
  slideFilesOwed_ = true;
}

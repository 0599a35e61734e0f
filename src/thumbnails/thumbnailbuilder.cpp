#include "thumbnails/thumbnailbuilder.h"

#include "core/paths.h"
#include "core/state.h"
#include "slide/slide.h"
#include "thumbnails/cachenames.h"
#include "thumbnails/thumbnailcache.h"

bool thumbnailBuilderHeldBack(const State& s) {
  return s.ThumbnailsShowing || s.Loading || s.ScreensaverActive || s.ButtonHeld || s.KeyBusy ||
         s.TransPreviewBusy || s.ThumbFolderBusy || s.RebuildThumbnails || s.SlideBusy;
}

ThumbnailBuilder::ThumbnailBuilder(State& state, ThumbnailCache& cache, Slide& slide)
    : state_(state), cache_(cache), slide_(slide) {
  QObject::connect(
      &decoder_, &ThumbnailDecoder::decoded,
      [this](const QString& path, const ThumbnailPicture& picture) { Finish(path, picture); });
}

QSet<QString>& ThumbnailBuilder::passedOver() {
  if (passedOverFolder_ != state_.PictureFolder) {
    passedOverFolder_ = state_.PictureFolder;
    passedOver_.clear();
  }
  return passedOver_;
}

// The flags are looked at once, at the start of a pass: work that starts while the picture
// is decoded does not stop the pass.
ThumbnailBuilder::Pass ThumbnailBuilder::RunIdlePass() {
  State& s = state_;
  if (thumbnailBuilderHeldBack(s) || decoder_.busy()) return Pass::HeldBack;
  // Without a cache nothing could be written: there is nothing to make.
  if (!cache_.usable()) return Pass::NothingToDo;
  const QStringList& pictures = slide_.pictureFiles;
  const int at = firstPictureWithoutThumbnail(pictures, cache_.names(), passedOver());
  if (at < 0) return Pass::NothingToDo;
  s.ThumbIndex = at;
  makingName_ = pictures[at];
  makingFolder_ = s.PictureFolder;
  if (!decoder_.start(Paths::join(s.PictureFolder, makingName_))) return Pass::HeldBack;
  return Pass::Started;
}

void ThumbnailBuilder::Finish(const QString&, const ThumbnailPicture& picture) {
  const Thumbnail thumbnail = composeThumbnail(picture);
  const bool written = thumbnail.cache && cache_.store(makingName_, thumbnail.image);
  if (!written && makingFolder_ == state_.PictureFolder) passedOver().insert(makingName_);
}

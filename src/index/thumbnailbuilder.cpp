#include "index/thumbnailbuilder.h"

#include "core/paths.h"
#include "core/state.h"
#include "desktop/dialogcount.h"
#include "slide/slide.h"
#include "thumbnails/cachenames.h"
#include "thumbnails/thumbnailmark.h"

bool thumbnailBuilderHeldBack(const State& s) {
  return openDialogCount() > 0 || s.ThumbnailsShowing || s.Loading || s.ScreensaverActive ||
         s.ButtonHeld || s.KeyBusy || s.TransPreviewBusy || s.ThumbFolderBusy ||
         s.RebuildThumbnails || s.SlideBusy;
}

ThumbnailBuilder::ThumbnailBuilder(State& state, ThumbnailCache& cache, Slide& slide)
    : state_(state), cache_(cache), slide_(slide) {
  QObject::connect(&decoder_, &ThumbnailDecoder::decoded,
                   [this](const QString&, const ThumbnailPicture& picture) { Finish(picture); });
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
  // Without a cache for this folder nothing could be written: there is nothing to make.
  if (!cache_.serves(s.PictureFolder)) return Pass::NothingToDo;
  const QStringList& pictures = slide_.pictureFiles;
  const int at = firstPictureWithoutThumbnail(pictures, cache_.names(), passedOver());
  if (at < 0) return Pass::NothingToDo;
  s.ThumbIndex = at;
  making_ = cache_.originOf(s.PictureFolder, pictures[at]);
  // A cache emptied meanwhile would not take the result: the decode stops there.
  if (!decoder_.start(Paths::join(s.PictureFolder, making_.name), cache_.changedSince(making_)))
    return Pass::HeldBack;
  return Pass::Started;
}

// The cache takes the result only if it still serves the folder the making started for and was
// not emptied meanwhile (a folder chosen while the picture was read).
void ThumbnailBuilder::Finish(const ThumbnailPicture& picture) {
  if (picture.stopped) return;  // made again at a later pass
  const Thumbnail thumbnail = composeThumbnail(picture);
  const bool current = cache_.isCurrent(making_) && making_.folder == state_.PictureFolder;
  const bool written =
      thumbnail.cache && cache_.store(making_, thumbnail.image, picture.modifiedNs);
  if (current && !written) passedOver().insert(making_.name);
}

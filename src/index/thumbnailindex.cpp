#include "index/thumbnailindex.h"

#include <QApplication>
#include <QSignalBlocker>
#include <algorithm>

#include "codecs/colourstage.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/virtualkeys.h"
#include "desktop/busypointer.h"
#include "index/indexpages.h"
#include "index/thumbnailindexwindow.h"
#include "rotation/picturerotation.h"
#include "rotation/rotatestrip.h"
#include "settings/exithandler.h"
#include "slide/poller.h"
#include "slide/slide.h"
#include "thumbnails/thumbnailcache.h"
#include "thumbnails/thumbnailpicture.h"

ThumbnailIndex::ThumbnailIndex(State& state, ThumbnailIndexWindow& window, ThumbnailCache& cache,
                               Slide& slide, ExitHandler& exit, PictureRotation& rotation,
                               RotateStrip& strip, std::function<void()> focusTheFocusForm)
    : state_(state),
      window_(window),
      cache_(cache),
      slide_(slide),
      exit_(exit),
      rotation_(rotation),
      strip_(strip),
      focusTheFocusForm_(std::move(focusTheFocusForm)) {
  QObject::connect(&pageMaker_, &PageThumbnailMaker::made,
                   [this](const PageThumbnailJob& job, const ThumbnailPicture& picture) {
                     ThumbnailMade(job, picture);
                   });
}

// Without a writable program folder there is no cache for the whole run.
void ThumbnailIndex::PrepareThumbnailFolder() {
  State& s = state_;
  if (s.UsingCdSettings) return;
  BusyFlag busy(s.ThumbFolderBusy);
  cache_.setFolder(ThumbnailCache::folderBeside(s.ProgramFolder));
  cache_.prepare(s.PictureFolder, slide_.pictureFiles);
}

// A run without a cache (a folder shown for this run only, a program folder that cannot be
// written) stays without one.
void ThumbnailIndex::CacheFollowsThePictureFolder() {
  State& s = state_;
  if (!cache_.usable() || cache_.serves(s.PictureFolder)) return;
  BusyFlag busy(s.ThumbFolderBusy);
  cache_.prepare(s.PictureFolder, slide_.pictureFiles);
}

void ThumbnailIndex::BuildThumbnailIndex() {
  State& s = state_;
  CacheFollowsThePictureFolder();
  s.ThumbScrollPos = 1;
  s.ThumbFileCount = int(slide_.pictureFiles.size());
  s.ThumbScrollMax = thumbnailPageCount(s.ThumbFileCount);
  {
    const QSignalBlocker quiet(window_.pageScrollBar);  // the page is drawn once, below
    window_.pageScrollBar->setRange(1, s.ThumbScrollMax);
    window_.pageScrollBar->setValue(1);
  }
  DrawThumbnailPage();
}

// Cached thumbnails are read back; the others are made from their pictures on the workers,
// written to the cache when big enough, and shown as they arrive.
void ThumbnailIndex::DrawThumbnailPage() {
  State& s = state_;
  const BusyPointer busy;
  pageMaker_.cancel();  // what the last page asked for is no longer wanted
  window_.hideAllSlots();
  if (s.ThumbScrollPos < 1) return;
  const QStringList& pictures = slide_.pictureFiles;
  QList<int> toMake;
  for (int slot = 1; slot <= kSlotsPerPage; ++slot) {
    const int entry = pictureOfSlot(s.ThumbScrollPos, slot);
    if (entry >= pictures.size()) continue;
    s.ThumbIndex = entry;
    const QImage cached = s.RebuildThumbnails || !cache_.serves(s.PictureFolder)
                              ? QImage()
                              : cache_.read(pictures[entry]);
    if (cached.isNull())
      toMake << slot;
    else
      window_.showSlot(slot, srgbForScreen(cached), thumbnailCaption(pictures[entry]));
  }
  MakeThumbnails(toMake);
  cache_.refresh();
  window_.setPageLine(pageLine(s.ThumbScrollPos, s.ThumbScrollMax));
}

void ThumbnailIndex::MakeThumbnails(const QList<int>& emptySlots) {
  State& s = state_;
  const QStringList& pictures = slide_.pictureFiles;
  QList<PageThumbnailJob> jobs;
  for (int slot : emptySlots) {
    const QString& name = pictures[pictureOfSlot(s.ThumbScrollPos, slot)];
    window_.showSlot(slot, composeThumbnail({}).image, thumbnailCaption(name));
    jobs.append(
        {slot, name, Paths::join(s.PictureFolder, name), cache_.originOf(s.PictureFolder, name)});
  }
  pageFolder_ = s.PictureFolder;
  pageMaker_.make(jobs);
}

// A result is shown only while its slot still holds its picture; the cache takes it anyway
// when it belongs there.
void ThumbnailIndex::ThumbnailMade(const PageThumbnailJob& job, const ThumbnailPicture& picture) {
  const Thumbnail thumbnail = composeThumbnail(picture);
  if (pageFolder_ != state_.PictureFolder) return;
  if (thumbnail.cache) cache_.store(job.origin, thumbnail.image, picture.modifiedNs);
  if (PictureNameOfSlot(job.slot) == job.name)
    window_.showSlot(job.slot, srgbForScreen(thumbnail.image), thumbnailCaption(job.name));
}

void ThumbnailIndex::SelectThumbnail() {
  State& s = state_;
  const QStringList& pictures = slide_.pictureFiles;
  if (s.ThumbIndex < 0 || s.ThumbIndex >= pictures.size()) return;
  s.CurrentPicturePath = Paths::join(s.PictureFolder, pictures[s.ThumbIndex]);
  slide_.ShowCurrentPicture();
  slide_.DrawPathCaption();
  s.PictureIndex = slide_.positionOf(s.ThumbIndex);  // the show goes on from there
}

void ThumbnailIndex::ShowThumbnailIndex() {
  state_.ScreensaverActive = false;
  window_.show();
  window_.raise();
  window_.activateWindow();  // its keys are its own: Escape ends the program
  window_.setFocus();
  state_.ThumbnailsShowing = true;
}

// Unticking the rotate check box turns rotate mode off through its own handler; the pointer
// and the colours are put back here too, whatever state the box was in.
void ThumbnailIndex::CloseThumbnailIndex() {
  window_.CheckRotate->setChecked(false);
  window_.setThumbnailPointer(std::nullopt);
  strip_.PaintRotateModeBlack();
  window_.hide();
  state_.ThumbnailsShowing = false;
  if (focusTheFocusForm_) focusTheFocusForm_();
}

void ThumbnailIndex::RotateThumbnailPicture(int slot) {
  const BusyFlag rebuilding(state_.RebuildThumbnails);  // keeps the idle builder out of the cache
  if (rotation_.RotatePicture(PictureNameOfSlot(slot))) DrawThumbnailPage();
}

QString ThumbnailIndex::PictureNameOfSlot(int slot) const {
  const int page = state_.ThumbScrollPos;
  if (page < 1 || slot < 1 || slot > kSlotsPerPage) return {};
  const int entry = pictureOfSlot(page, slot);
  const QStringList& pictures = slide_.pictureFiles;
  return entry < pictures.size() ? pictures[entry] : QString();
}

void ThumbnailIndex::PageScrollBarChanged(int value) {
  State& s = state_;
  if (s.ThumbFolderBusy) return;
  s.ThumbScrollPos = value;
  DrawThumbnailPage();
}

void ThumbnailIndex::ThumbnailReleased(int slot) {
  if (window_.CheckRotate->isChecked()) {
    RotateThumbnailPicture(slot);
    return;
  }
  SelectSlotAndClose(slot);
}

// A caption selects whatever the rotate mode.
void ThumbnailIndex::CaptionPressed(int slot) {
  SelectSlotAndClose(slot);
}

void ThumbnailIndex::SelectSlotAndClose(int slot) {
  State& s = state_;
  if (s.ThumbScrollPos < 1) return;
  s.ThumbIndex = pictureOfSlot(s.ThumbScrollPos, slot);
  SelectThumbnail();
  window_.hide();
  s.ThumbnailsShowing = false;
  if (focusTheFocusForm_) focusTheFocusForm_();
}

void ThumbnailIndex::ThumbnailIndexKeyDown(int keyCode) {
  if (keyCode == vk::Escape || keyCode == vk::Q) return exit_.ExitProgram();
  TurnToPage(pageAfterKey(state_.ThumbScrollPos, state_.ThumbScrollMax, keyCode));
}

void ThumbnailIndex::IndexWheelTurned(int angleDelta) {
  const int notches = wheelNotches(wheelRemainder_, angleDelta);
  TurnToPage(std::clamp(state_.ThumbScrollPos - notches, 1, std::max(state_.ThumbScrollMax, 1)));
}

// The scroll bar's change draws the page, once, and only when the page is another.
void ThumbnailIndex::TurnToPage(int page) {
  if (page != window_.pageScrollBar->value()) window_.pageScrollBar->setValue(page);
}

/*
 * Opens and closes the thumbnail index window, keeping State's ThumbnailsShowing flag in step with
 * it, and hands Escape pressed on that window to the exit handler.
 */
#include "thumbnails/thumbnailindex.h"

#include "core/state.h"
#include "core/virtualkeys.h"
#include "settings/exithandler.h"
#include "thumbnails/thumbnailindexwindow.h"

ThumbnailIndex::ThumbnailIndex(State& state, ThumbnailIndexWindow& window, ExitHandler& exit,
                               std::function<void()> focusTheFocusForm)
    : state_(state),
      window_(window),
      exit_(exit),
      focusTheFocusForm_(std::move(focusTheFocusForm)) {}

void ThumbnailIndex::ShowThumbnailIndex() {
  state_.ScreensaverActive = false;
  window_.show();
  window_.raise();
  state_.ThumbnailsShowing = true;
}

void ThumbnailIndex::CloseThumbnailIndex() {
  window_.hide();
  state_.ThumbnailsShowing = false;
  // The callback may be empty, so it is called only when one was given.
  if (focusTheFocusForm_) focusTheFocusForm_();
}

void ThumbnailIndex::ThumbnailIndexKeyDown(int keyCode) {
  // Every other key is ignored here.
  if (keyCode == vk::Escape) exit_.ExitProgram();
}

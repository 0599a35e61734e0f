#pragma once
// The thumbnail index: preparing the cache at start-up, building and drawing the pages of the
// index window, and what a click on it does.

#include <QString>
#include <functional>

#include "thumbnails/pagethumbnails.h"

struct State;
class ExitHandler;
class PictureRotation;
class RotateStrip;
class Slide;
class ThumbnailCache;
class ThumbnailIndexWindow;

class ThumbnailIndex {
 public:
  // cache: the thumbnail cache, pointed at its folder by PrepareThumbnailFolder. rotation and
  // strip: what turns a picture in rotate mode, and the strip whose colours leave with it.
  // focusTheFocusForm gives the keyboard back to the focus form once the index is closed.
  ThumbnailIndex(State& state, ThumbnailIndexWindow& window, ThumbnailCache& cache, Slide& slide,
                 ExitHandler& exit, PictureRotation& rotation, RotateStrip& strip,
                 std::function<void()> focusTheFocusForm);

  void PrepareThumbnailFolder();
  void BuildThumbnailIndex();
  void DrawThumbnailPage();
  void SelectThumbnail();
  // Stops the show and brings the index window to the front.
  void ShowThumbnailIndex();
  void CloseThumbnailIndex();

  // Events of the window
  void PageScrollBarChanged(int value);
  void ThumbnailReleased(int slot);
  void CaptionPressed(int slot);
  // Escape and Q end the program as on the slide; PageUp, PageDown, Home and End turn pages.
  void ThumbnailIndexKeyDown(int keyCode);
  // One page a notch: down turns on, up turns back.
  void IndexWheelTurned(int angleDelta);

  // The thumbnails of the page shown that are still being made arrive through the event queue;
  // tests and tools wait for them here.
  void FinishPageThumbnails() { pageMaker_.finishAll(); }
  bool MakingPageThumbnails() const { return pageMaker_.busy(); }

  // The file name of the picture in a slot (1..16) of the page shown; empty when none.
  QString PictureNameOfSlot(int slot) const;

  // Turns the picture of a slot in rotate mode and draws the page again; the window stays open.
  void RotateThumbnailPicture(int slot);

 private:
  // Selects the picture of a slot of the page shown and closes the window.
  void SelectSlotAndClose(int slot);
  // Shows the slots as empty white boxes and has their thumbnails made by the workers.
  void MakeThumbnails(const QList<int>& emptySlots);
  void ThumbnailMade(const PageThumbnailJob& job, const ThumbnailPicture& picture);
  // A cache kept for another folder is given this one (its thumbnails go).
  void CacheFollowsThePictureFolder();
  // Shows this page, through the scroll bar as a user's turn would.
  void TurnToPage(int page);

  State& state_;
  ThumbnailIndexWindow& window_;
  ThumbnailCache& cache_;
  Slide& slide_;
  ExitHandler& exit_;
  PictureRotation& rotation_;
  RotateStrip& strip_;
  std::function<void()> focusTheFocusForm_;
  PageThumbnailMaker pageMaker_;
  QString pageFolder_;  // the folder whose page the maker works for
  int wheelRemainder_ = 0;
};

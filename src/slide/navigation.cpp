// Stepping through the folder with wrap-around, the transition decision, and the caption.
#include "core/colourvalue.h"
#include "files/filenames.h"
#include "slide/captioncolour.h"
#include "slide/infoline.h"
#include "slide/slide.h"

// No value means the policy is unset, and ShowCurrentPicture then presents nothing.
std::optional<bool> transitionFor(TransitionPolicy mode, bool screensaverActive) {
  switch (mode) {
    case TransitionPolicy::None:
      return false;
    case TransitionPolicy::ScreensaverOnly:
      return screensaverActive;
    case TransitionPolicy::SlidesOnly:
      return !screensaverActive;
    case TransitionPolicy::Both:
      return true;
    case TransitionPolicy::Unset:
      break;
  }
  return std::nullopt;
}

QString captionPath(const State& state) {
  const QString& path = state.CurrentPicturePath;
  // With subfolders, the caption drops the picture folder's prefix, adding a slash when the folder
  // lacks one; a path outside the folder stays whole.
  if (!state.IncludeSubfolders) return path;
  const QString top =
      state.PictureFolder.endsWith('/') ? state.PictureFolder : state.PictureFolder + '/';
  return path.startsWith(top) ? path.mid(top.size()) : path;
}

// Wraps both ways: with count 5, Left from 0 gives 4 and Right from 4 gives 0. An index below zero
// first becomes the last, so Right from -1 also gives 0.
int steppedIndex(int index, int count, Direction direction) {
  if (direction == Direction::Left) --index;
  if (index < 0) index = count - 1;
  if (direction == Direction::Right) ++index;
  if (index > count - 1) index = 0;
  return index;
}

void Slide::ShowPictureAgain(bool& panelOpen) {
  const bool wasOpen = panelOpen;
  // The index goes up by one and is then stepped Left, so it lands back on the same picture;
  // panelOpen is held false during the step.
  state_.PictureIndex += 1;
  state_.StepDirection = Direction::Left;
  panelOpen = false;
  StepPicture();
  panelOpen = wasOpen;
}

void Slide::StepPicture() {
  State& s = state_;
  loupe_.close();  // any step gives the fitted slide back
  if (pictureFiles.isEmpty()) return ShowNoPicturesPage();
  s.PictureIndex = steppedIndex(s.PictureIndex, s.PictureCount, s.StepDirection);
  // The listing happens after the index is stepped, so stepping uses the old count; an entry
  // beyond the new list gives an empty name.
  ListPictures();  // the folder is read afresh; the count stays as it was
  const int entry = pictureAt(s.PictureIndex);
  const QString name = entry >= 0 && entry < pictureFiles.size() ? pictureFiles[entry] : QString();
  s.CurrentPicturePath = Paths::join(s.PictureFolder, name);
  ShowCurrentPicture();
  DrawPathCaption();
  view_.setWaitCursor(false);
}

int Slide::pictureAt(int position) const {
  return state_.ShufflePictures ? shuffle_.pictureAt(position) : position;
}

int Slide::positionOf(int entry) const {
  return state_.ShufflePictures ? shuffle_.positionOf(entry) : entry;
}

void Slide::SetShuffle(bool shuffle) {
  State& s = state_;
  if (shuffle == s.ShufflePictures) return;
  // The entry on show is looked up before the flag changes and its position is found after, so
  // switching shuffle keeps the same picture.
  const int entry = pictureAt(s.PictureIndex);
  s.ShufflePictures = shuffle;
  if (shuffle) shuffle_.fit(int(pictureFiles.size()), -1);
  s.PictureIndex = positionOf(entry);
  PrepareAround(s.PictureIndex);  // the neighbours are others now
}

void Slide::ShowCurrentPicture() {
  State& s = state_;
  if (s.OptionsPanelOpen || s.TransitionsPanelOpen || s.HelpPanelOpen) return;
  BusyFlag busy(s.SlideBusy);
  loupe_.close();
  if (SetFocusFormTopmost) SetFocusFormTopmost();
  if (const auto use = transitionFor(s.TransitionMode, s.ScreensaverActive)) {
    s.UseTransition = *use;
    PresentPicture();
  }
}

void Slide::DrawPathCaption() {
  view_.clearCaption();
  if (state_.HidePath) return;
  PickCaptionColour();
  // The path as it is on disk: names differ by case here. Bytes of a name that are not UTF-8
  // show as the replacement character.
  view_.printCaption(" " + displayPath(captionPath(state_)));
}

void Slide::ToggleLoupe() {
  if (loupe_.isOpen()) return loupe_.close();
  const PictureInfo& info = PictureNormal.info;
  // The loupe opens only when the read picture is the one on show and its header could be read,
  // since the loupe needs the picture's size.
  if (!info.readable || PictureNormal.path != state_.CurrentPicturePath) return;
  loupe_.open(PictureNormal.path, info.size, look());
}

void Slide::DrawInfoLine() {
  const QString text = ShowInfoLine && PictureNormal.path == state_.CurrentPicturePath
                           ? infoLineText(PictureNormal.info)
                           : QString();
  if (text.isEmpty()) return view_.hideInfoLine();
  const QColor back = view_.captionBackColour();
  // The text colour is derived from the caption's back colour, so the info band matches the
  // caption strip.
  view_.showInfoLine(text, back, colourFromValue(captionTextColour(valueFromColour(back))));
}

void Slide::PickCaptionColour() {
  view_.setCaptionTextColour(
      colourFromValue(captionTextColour(valueFromColour(view_.captionBackColour()))));
}

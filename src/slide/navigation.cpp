// Stepping through the folder with wrap-around, the transition decision, and the caption.
#include "app/form1.h"
#include "app/program.h"
#include "platform/colourvalue.h"
#include "slide/captioncolour.h"
#include "slide/slide.h"

namespace {

// UseTransition for a mode and the show's state; nullopt for a mode that presents nothing.
std::optional<int> transitionFor(const QString& mode, int screensaverActive) {
  const bool show = screensaverActive == 1;
  if (mode == "none") return 0;
  if (mode == "screensaver only") return show ? 1 : 0;
  if (mode == "slides only") return show ? 0 : 1;
  if (mode == "both") return 1;
  return std::nullopt;
}

}  // namespace

void Slide::StepPicture() {
  State& s = p_.state;
  if (File1.isEmpty()) return ShowBlankPage();
  if (s.StepDirection == "Left") --s.PictureIndex;
  if (s.PictureIndex < 0) s.PictureIndex = s.PictureCount - 1;
  if (s.StepDirection == "Right") ++s.PictureIndex;
  if (s.PictureIndex > s.PictureCount - 1) s.PictureIndex = 0;
  ListPictures();  // the folder is read afresh; the count stays as it was
  const QString name = s.PictureIndex >= 0 && s.PictureIndex < File1.size() ? File1[s.PictureIndex] : QString();
  s.CurrentPicturePath = Paths::join(s.PictureFolder, name);
  ShowCurrentPicture();
  DrawPathCaption();
  p_.form1->unsetCursor();
}

void Slide::ShowCurrentPicture() {
  State& s = p_.state;
  if (s.OptionsPanelOpen == 1 || s.TransitionsPanelOpen == 1 || s.HelpPanelOpen == 1) return;
  s.SlideBusy = 1;
  if (SetFocusFormTopmost) SetFocusFormTopmost();
  if (const auto use = transitionFor(s.TransitionMode, s.ScreensaverActive)) {
    s.UseTransition = *use;
    PresentPicture();
  }
  s.SlideBusy = 0;
}

void Slide::DrawPathCaption() {
  CaptionStrip* strip = p_.form1->Picture1;
  strip->clear();
  if (p_.state.HidePath != 0) return;
  PickCaptionColour();
  strip->print(" " + p_.state.CurrentPicturePath.toLower());
}

void Slide::PickCaptionColour() {
  CaptionStrip* strip = p_.form1->Picture1;
  strip->setTextColour(colourFromValue(captionTextColour(valueFromColour(strip->backColour()))));
}

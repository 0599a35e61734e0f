#include "slide/poller.h"

#include <climits>

#include "app/form1.h"
#include "app/program.h"
#include "dialogs/form2.h"
#include "dialogs/form3.h"
#include "input/edges.h"
#include "platform/platform.h"
#include "platform/twips.h"
#include "slide/slide.h"

void MousePoller::TimerMouse1Tick() {
  State& s = p_.state;
  if (s.TransPreviewBusy == 1 || s.ReminderPending == 1) return;
  PollMouseButtons();
  if (!p_.form1) return;  // the program ended during the poll
  CountAutomaticShow();
}

void MousePoller::CountAutomaticShow() {
  State& s = p_.state;
  if (s.ScreensaverActive != 1) {
    s.SlideElapsedMs = 0;
    return;
  }
  s.SlideElapsedMs += 100;
  if (s.SlideElapsedMs >= s.SlideIntervalMs) {
    s.SlideElapsedMs = 0;
    s.StepDirection = "Right";
    p_.slide->StepPicture();
  }
}

bool MousePoller::PollerIdle() const {
  const State& s = p_.state;
  return s.ReminderPending == 1 || s.Loading == 1 || s.EdgeTrackingBusy == 1 ||
         s.ThumbnailsShowing == 1 || (p_.form2 && p_.form2->isVisible()) ||
         (p_.form3 && p_.form3->isVisible());
}

void MousePoller::PollMouseButtons() {
  State& s = p_.state;
  p_.platform.yield(1000);
  if (PollerIdle() || !p_.form1) return;
  if (s.ColourDialogOpen == 1) return;
  if (const auto cursor = p_.platform.cursorPixels()) {
    s.MouseX = pixelsToTwips(cursor->x());
    s.MouseY = pixelsToTwips(cursor->y());
  }
  p_.platform.yield(1);
  if (p_.platform.leftButtonDown())
    HandleLeftButton();
  else
    HandleLeftButtonUp();
}

void MousePoller::Step(const char* direction) {
  State& s = p_.state;
  if (s.ClickArmed == 0) {
    s.StepDirection = direction;
    p_.slide->StepPicture();
  }
  s.ButtonHeld = 1;
  s.StepDirection = "";
}

void MousePoller::HandleLeftButton() {
  State& s = p_.state;
  if (s.HelpPanelOpen == 1 || s.TransitionsPanelOpen == 1 || s.OptionsPanelOpen == 1) {
    if (s.ScreensaverActive == 1) {  // the click only stops the automatic show
      s.ScreensaverActive = 0;
      p_.platform.yield(1);
    } else {
      s.ButtonHeld = 1;
    }
    return;
  }
  Step("Left");
}

void MousePoller::HandleLeftButtonUp() {
  State& s = p_.state;
  if (s.ButtonHeld == 1) {  // a button was just released
    s.ReminderShown = 0;
    s.ButtonHeld = 0;
    return;
  }
  if (p_.platform.rightButtonDown()) {  // the open panels are not consulted for the right button
    Step("Right");
    return;
  }
  s.EdgeTrackingBusy = 1;
  p_.edges->TrackMouseAtEdges();
  s.EdgeTrackingBusy = 0;
}

void MousePoller::ComputeSlideInterval() {
  State& s = p_.state;
  const long long ms = 1000LL * s.SlideSeconds;
  s.SlideIntervalMs = int(std::clamp<long long>(ms, INT_MIN, INT_MAX));
}

void MousePoller::TimerForTransitionsTick() {
  State& s = p_.state;
  if (s.TransPreviewBusy == 0) return;
  s.TransClickElapsedMs += 100;
  s.ClickArmed = 0;
}

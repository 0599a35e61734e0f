#include "slide/poller.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/layout.h"
#include "core/slideinterval.h"
#include "core/twips.h"
#include "desktop/platform.h"
#include "slide/interfacewait.h"
#include "slide/slide.h"

namespace {
// The automatic show waits past its interval for a moving picture's first loop, up to this long
// after the picture came: a longer loop is not waited for.
constexpr int kLongestAwaitedLoopMs = 30000;
}  // namespace

MousePoller::MousePoller(State& state, Platform& platform, Slide& slide, MainView& view,
                         PollerHooks hooks)
    : state_(state),
      platform_(platform),
      slide_(slide),
      view_(view),
      hooks_(std::move(hooks)),
      keepAwake_(platform) {}

void MousePoller::MouseTimerTick() {
  keepAwake_.Follow(state_.ScreensaverActive);  // however the show was started or stopped
  // A press while a dialog asks, or while the slide waits for its picture, was not for the slide.
  const bool elsewhere = state_.ReminderPending || interfaceWaitsForWork();
  if (elsewhere) platform_.forgetButtonPresses();
  if (state_.TransPreviewBusy || elsewhere) return;
  PollMouseButtons();
  if (!view_.isOpen()) return;  // the program ended during the poll
  if (hooks_.blinkClickOnTheNumbers) hooks_.blinkClickOnTheNumbers();
  CountAutomaticShow();
  KeepPointerAway();
}

void MousePoller::KeepPointerAway() {
  if (pointerRest_.tick(platform_.cursorPixels(), state_.ScreensaverActive))
    platform_.hidePointerUntilMoved();
}

void MousePoller::CountAutomaticShow() {
  State& s = state_;
  keepAwake_.Follow(s.ScreensaverActive);  // a click of this tick may have stopped the show
  if (!s.ScreensaverActive) {
    s.SlideElapsedMs = 0;
    return;
  }
  s.SlideElapsedMs += layout::kTickMs;
  // A short moving picture plays its loop whole before the show moves on.
  const bool loopAwaited =
      !slide_.animation().loopPlayed() && s.SlideElapsedMs < kLongestAwaitedLoopMs;
  if (s.SlideElapsedMs >= s.SlideIntervalMs && !loopAwaited) {
    s.SlideElapsedMs = 0;
    keepAwake_.AutomaticStep();
    s.StepDirection = Direction::Right;
    slide_.StepPicture();
  }
}

bool MousePoller::PollerIdle() const {
  const State& s = state_;
  return s.ReminderPending || s.Loading || s.EdgeTrackingBusy || s.ThumbnailsShowing ||
         (hooks_.dialogShowing && hooks_.dialogShowing());
}

void MousePoller::PollMouseButtons() {
  State& s = state_;
  platform_.yield(1000);
  if (PollerIdle() || !view_.isOpen()) {
    // Presses while idle went to a dialog, the index or the control that opened them; once
    // they close, an old press must not step the slide.
    platform_.forgetButtonPresses();
    return;
  }
  if (hooks_.blinkCancelTips) hooks_.blinkCancelTips();
  if (s.ColourDialogOpen) return;
  if (const auto cursor = platform_.cursorPixels()) {
    s.MouseX = pixelsToTwips(cursor->x());
    s.MouseY = pixelsToTwips(cursor->y());
    cursorKnown_ = true;
  }
  platform_.yield(1);
  if (platform_.leftButtonDown())
    HandleLeftButton();
  else if (platform_.buttonHeldQuietly())
    return;  // the click already stepped; held on, it repeats only after the delay
  else
    HandleLeftButtonUp();
}

void MousePoller::Step(Direction direction) {
  State& s = state_;
  if (!s.ClickArmed) {
    s.StepDirection = direction;
    slide_.StepPicture();
  }
  s.ButtonHeld = true;
  s.StepDirection = Direction::None;
}

void MousePoller::HandleLeftButton() {
  State& s = state_;
  if (s.HelpPanelOpen || s.TransitionsPanelOpen || s.OptionsPanelOpen) {
    if (s.ScreensaverActive) {  // the click only stops the automatic show
      s.ScreensaverActive = false;
      platform_.yield(1);
    } else {
      s.ButtonHeld = true;
    }
    return;
  }
  Step(Direction::Left);
}

void MousePoller::HandleLeftButtonUp() {
  State& s = state_;
  if (s.ButtonHeld) {  // a button was just released
    s.ReminderShown = false;
    s.ButtonHeld = false;
    return;
  }
  if (platform_.rightButtonDown()) {  // the open panels are not consulted for the right button
    Step(Direction::Right);
    return;
  }
  if (!cursorKnown_) return;  // on Wayland, until the pointer first came over our window
  BusyFlag busy(s.EdgeTrackingBusy);
  if (hooks_.trackEdges) hooks_.trackEdges();
}

void MousePoller::ComputeSlideInterval() {
  state_.SlideIntervalMs = slideIntervalMs(state_.SlideSeconds);
}

void MousePoller::TimerForTransitionsTick() {
  if (!state_.TransPreviewBusy) return;
  state_.TransClickElapsedMs += layout::kTickMs;
  state_.ClickArmed = false;
}

int wheelNotches(int& remainder, int angleDelta) {
  if ((remainder < 0 && angleDelta > 0) || (remainder > 0 && angleDelta < 0))
    remainder = 0;  // turned back before a notch was complete
  remainder += angleDelta;
  const int notches = remainder / layout::kWheelNotch;
  remainder -= notches * layout::kWheelNotch;
  return notches;
}

// Like a button on the slide, but not a click: the first one after start-up steps too.
void MousePoller::WheelTurned(int angleDelta) {
  State& s = state_;
  const int notches = wheelNotches(wheelRemainder_, angleDelta);
  if (PollerIdle() || !view_.isOpen() || s.ColourDialogOpen || s.SlideBusy) return;
  const Direction direction = notches < 0 ? Direction::Right : Direction::Left;
  for (int i = 0; i < std::abs(notches); ++i) {
    s.StepDirection = direction;
    slide_.StepPicture();
    s.StepDirection = Direction::None;
  }
}

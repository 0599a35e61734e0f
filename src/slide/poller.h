#pragma once
// The 100 ms mouse poller: reads the cursor and the buttons as they are at each tick, turns a
// pressed button into a step, lets the edge tracking run when no button is down, and counts
// the automatic show's interval, keeping the screen awake while the show runs; it also makes two
// labels blink. The wheel over the slide steps too.

#include <functional>

#include "core/mainview.h"
#include "core/state.h"
#include "slide/keepawake.h"
#include "slide/pointerrest.h"

class Platform;
class Slide;

// What the poller asks of the parts above it.
struct PollerHooks {
  // True while a dialog window (the reminder, the folder chooser) is on screen.
  std::function<bool()> dialogShowing;
  // The edge tracking, run at a tick with no button down.
  std::function<void()> trackEdges;
  // The two blinking labels: the hint under the transition check boxes, every tick, and the
  // close label of the help panel's tips box, every tick that polls.
  std::function<void()> blinkClickOnTheNumbers;
  std::function<void()> blinkCancelTips;
};

// Whole notches in a turn of angleDelta, signed; what is left short of a notch stays in
// remainder for the next turn (smooth wheels send small deltas), dropped when the turn reverses.
int wheelNotches(int& remainder, int angleDelta);

class MousePoller {
 public:
  MousePoller(State& state, Platform& platform, Slide& slide, MainView& view, PollerHooks hooks);

  void MouseTimerTick();
  void PollMouseButtons();
  void ComputeSlideInterval();
  void TimerForTransitionsTick();
  // The wheel turned over the slide by angleDelta (eighths of a degree, 120 to a notch; up is
  // positive): one step per notch, down for the next picture.
  void WheelTurned(int angleDelta);

 private:
  bool PollerIdle() const;
  void HandleLeftButton();
  void HandleLeftButtonUp();
  void Step(Direction direction);
  void CountAutomaticShow();
  // Hides the pointer once it stood still a while during the show.
  void KeepPointerAway();

  State& state_;
  Platform& platform_;
  Slide& slide_;
  MainView& view_;
  PollerHooks hooks_;
  KeepAwake keepAwake_;
  PointerRest pointerRest_;
  int wheelRemainder_ = 0;  // a smooth wheel's turn short of a notch
  // Whether the cursor was ever read: until then MouseX and MouseY hold no place of the pointer,
  // and the edges must not act on them.
  bool cursorKnown_ = false;
};

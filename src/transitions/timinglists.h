#pragma once
// The two timing lists of the transitions panel: how long a picture stays and how long an
// effect lasts, 60 down to 1 seconds. A picture must stay at least as long as its effect; a
// choice that breaks the rule is refused with a beep, the previous choice is selected again,
// and a flashing warning covers the panel until the mouse passes over it.

#include <QTimer>

#include "core/mainview.h"
#include "core/state.h"
#include "settings/settingscontrols.h"

class MousePoller;
class Platform;
class SettingsFiles;
class TransitionsForm;

// A picture stays at least as long as its effect takes; equal is allowed.
constexpr bool timingAllowed(int slideSeconds, int transitionSeconds) {
  return slideSeconds >= transitionSeconds;
}

class TimingLists {
 public:
  // Connects itself to the form's lists.
  TimingLists(State& state, Platform& platform, SettingsFiles& files, MousePoller& poller,
              MainView& view, TransitionsForm& form);

  // A mouse button pressed on an entry of a list (the list has selected it).
  void ListTimingMouseDown(int entry);
  void ListTransitionTimingMouseDown(int entry);

  // Selects the entries that show SlideSeconds and TransitionSeconds.
  void SelectTimingListEntries();
  // Flashes the warning for as long as it stays visible, events flowing meanwhile.
  void FlashTimingWarning();
  // The flash timer's tick: the other colouring of the warning.
  void FlashNextPhase();

  QTimer flashTimer;

 private:
  void Refuse(TimingList list, int previousSeconds);
  void selectEntry(TimingList list, int seconds);

  State& state_;
  Platform& platform_;
  SettingsFiles& files_;
  MousePoller& poller_;
  MainView& view_;
  TransitionsForm& form_;
};

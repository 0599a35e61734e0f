#include "transitions/timinglists.h"

#include "core/colourvalue.h"
#include "core/layout.h"
#include "desktop/platform.h"
#include "settings/settingscontrols.h"
#include "settings/settingsfiles.h"
#include "slide/poller.h"
#include "transitions/transitionsform.h"

namespace {

// The warning's two colourings: red on white, then white on the panel's own colour.
const QColor kWhite = Qt::white;
const QColor kRed = colourFromValue(255);
const QColor kPanel = colourFromValue(layout::kTransitionsPanelColour);

}  // namespace

TimingLists::TimingLists(State& state, Platform& platform, SettingsFiles& files,
                         MousePoller& poller, MainView& view, TransitionsForm& form)
    : state_(state), platform_(platform), files_(files), poller_(poller), view_(view), form_(form) {
  flashTimer.setInterval(layout::kWarningFlashPhaseMs);
  QObject::connect(&flashTimer, &QTimer::timeout, [this] { FlashNextPhase(); });
  QListWidget* slides = form.ListTiming;
  QListWidget* effects = form.ListTransitionTiming;
  QObject::connect(slides, &QListWidget::itemPressed, [this, slides](QListWidgetItem* item) {
    ListTimingMouseDown(slides->row(item));
  });
  QObject::connect(effects, &QListWidget::itemPressed, [this, effects](QListWidgetItem* item) {
    ListTransitionTimingMouseDown(effects->row(item));
  });
}

void TimingLists::ListTimingMouseDown(int entry) {
  State& s = state_;
  form_.PictureTimingWarning->hide();
  s.ClickArmed = false;
  const int seconds = secondsOfTimingEntry(entry);
  if (!timingAllowed(seconds, s.TransitionSeconds))
    return Refuse(TimingList::ListTiming, s.SlideSeconds);
  s.SlideSeconds = seconds;
  files_.WriteTimingFile();
  poller_.ComputeSlideInterval();
}

// A new effect length leaves the picture interval as it is.
void TimingLists::ListTransitionTimingMouseDown(int entry) {
  State& s = state_;
  form_.PictureTimingWarning->hide();
  s.ClickArmed = false;
  const int seconds = secondsOfTimingEntry(entry);
  if (!timingAllowed(s.SlideSeconds, seconds))
    return Refuse(TimingList::ListTransitionTiming, s.TransitionSeconds);
  s.TransitionSeconds = seconds;
  files_.WriteTimingFile();
}

// The mouse tracking stays away while the warning is up, so the panel stays open meanwhile.
void TimingLists::Refuse(TimingList list, int previousSeconds) {
  platform_.beep();
  form_.PictureTimingWarning->show();
  form_.PictureTimingWarning->raise();
  FlashTimingWarning();
  selectEntry(list, previousSeconds);
  view_.showFlap(Flap::Transitions);
  SelectTimingListEntries();
  state_.TransitionsPanelOpen = true;
}

void TimingLists::selectEntry(TimingList list, int seconds) {
  files_.controls().selectTimingEntry(list, timingListIndex(seconds));
}

void TimingLists::SelectTimingListEntries() {
  SettingsControls& lists = files_.controls();
  lists.selectTimingEntry(TimingList::ListTiming, 0);
  lists.selectTimingEntry(TimingList::ListTransitionTiming, 0);
  platform_.yield(1);
  selectEntry(TimingList::ListTiming, state_.SlideSeconds);
  selectEntry(TimingList::ListTransitionTiming, state_.TransitionSeconds);
  platform_.yield(1);
}

// Each colouring lasts a fixed time, whatever the machine's speed; the wait sleeps between
// events, and the mouse passing over the box hides it from inside the wait.
void TimingLists::FlashTimingWarning() {
  TimingWarningBox* box = form_.PictureTimingWarning;
  if (box->isHidden()) return;
  box->printWarning(kWhite, kRed);
  flashTimer.start();
  platform_.waitUntil([this, box] { return box->isHidden() || !view_.isOpen(); });
  flashTimer.stop();
}

void TimingLists::FlashNextPhase() {
  TimingWarningBox* box = form_.PictureTimingWarning;
  if (box->background() == kWhite)
    box->printWarning(kPanel, kWhite);
  else
    box->printWarning(kWhite, kRed);
}

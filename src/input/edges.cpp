#include "input/edges.h"

#include "core/twips.h"
#include "desktop/platform.h"
#include "input/keys.h"

EdgeTracker::EdgeTracker(State& state, Platform& platform, MainView& view, KeyInput& keys,
                         EdgeHooks hooks)
    : state_(state), platform_(platform), view_(view), keys_(keys), hooks_(std::move(hooks)) {}

EdgeGeometry EdgeTracker::geometry() const {
  return EdgeGeometry::of(state_.ScreenWidth, state_.ScreenHeight);
}

EdgeInputs EdgeTracker::inputs() const {
  const State& s = state_;
  EdgeInputs in;
  in.mouseX = s.MouseX;
  in.mouseY = s.MouseY;
  in.helpOpen = s.HelpPanelOpen;
  in.transitionsOpen = s.TransitionsPanelOpen;
  in.optionsOpen = s.OptionsPanelOpen;
  in.cursorParked = s.CursorParked;
  in.cursorParking = s.CursorParking;
  in.timingWarningVisible = view_.timingWarningVisible();
  return in;
}

// Where the pointer cannot be moved (Wayland) the flap opened under it all the same: the edge
// that opened it lies inside the flap or beyond it, so the flap stays open as it would with the
// pointer moved in.
void EdgeTracker::moveCursorTwips(int x, int y) {
  if (!platform_.pointerMovable()) return;
  platform_.moveCursorPixels(QPoint(twipsToPixels(x), twipsToPixels(y)));
}

void EdgeTracker::TrackMouseAtEdges() {
  if (!view_.isOpen()) return;
  const EdgeGeometry g = geometry();
  std::vector<EdgeStep> steps = decideEdgeSteps(g, inputs());
  if (keys_.helpAwaitsPointer()) {
    if (helpReached(g, state_.MouseY))
      keys_.pointerReachedHelp();
    else
      std::erase(steps, EdgeStep::CloseFlaps);  // not before the pointer has been inside
  }
  for (EdgeStep step : steps) carryOut(step, g);
}

void EdgeTracker::carryOut(EdgeStep step, const EdgeGeometry& g) {
  switch (step) {
    case EdgeStep::ClearParked:
      state_.CursorParked = false;
      state_.CursorParking = false;
      return;
    case EdgeStep::CloseFlaps:
      return CloseFlapsAndRefocus();
    case EdgeStep::OpenHelp:
      return OpenHelpPanel(g);
    case EdgeStep::OpenTransitions:
      return OpenTransitionsPanel(g);
    case EdgeStep::OpenOptions:
      return OpenOptionsPanel(g);
    case EdgeStep::ShowThumbnailIndex:
      if (hooks_.showThumbnailIndex) hooks_.showThumbnailIndex();
      return;
  }
}

void EdgeTracker::CloseAllFlaps() {
  State& s = state_;
  s.OptionsPanelOpen = false;
  s.TransitionsPanelOpen = false;
  s.HelpPanelOpen = false;
  if (!view_.isOpen()) return;
  for (Flap flap : {Flap::Help, Flap::Transitions, Flap::Options}) view_.hideFlap(flap);
}

void EdgeTracker::CloseFlapsAndRefocus() {
  if (view_.timingWarningVisible()) return;
  CloseAllFlaps();
  platform_.yield(100);
  keys_.FocusTheFocusForm();
}

void EdgeTracker::OpenHelpPanel(const EdgeGeometry& g) {
  view_.showFlap(Flap::Help);
  moveCursorTwips(state_.MouseX, g.helpTop() + g.panelSize - 300);
  state_.HelpPanelOpen = true;
}

void EdgeTracker::RevealTransitionsPanel() {
  view_.showFlap(Flap::Transitions);
  if (hooks_.selectTimingListEntries) hooks_.selectTimingListEntries();
  view_.showFlap(Flap::Transitions);  // in front again, once its lists are set
}

void EdgeTracker::OpenTransitionsPanel(const EdgeGeometry& g) {
  RevealTransitionsPanel();
  const int left = g.Mx + g.browserWidth - g.panelSize;
  moveCursorTwips(left + g.panelSize - 2 * g.Mx, g.My + g.browserHeight / 2);
  state_.TransitionsPanelOpen = true;
}

void EdgeTracker::OpenOptionsPanel(const EdgeGeometry& g) {
  view_.showFlap(Flap::Options);
  moveCursorTwips(300 + g.Mx, g.My + g.browserHeight / 2);
  state_.OptionsPanelOpen = true;
}

void EdgeTracker::MainWindowMouseMove(int x, int y) {
  State& s = state_;
  s.MouseX = x;
  s.MouseY = y;
  // Not waiting for the first click either: the margins open their flaps from the start.
  if (s.Loading || s.ReminderPending || s.CursorParking || s.CursorParked ||
      view_.timingWarningVisible())
    return;
  if (x > s.ScreenWidth - s.MarginX) {  // the strip right of the slide
    CloseAllFlaps();
    RevealTransitionsPanel();  // the cursor is not moved on this route
    s.TransitionsPanelOpen = true;
  }
  BusyFlag busy(s.EdgeTrackingBusy);
  TrackMouseAtEdges();
}

void EdgeTracker::CaptionMouseMove() {
  State& s = state_;
  if (s.CursorParked) {
    s.CursorParking = true;
    platform_.yield(1);
    return;
  }
  if (s.HelpPanelOpen || view_.timingWarningVisible()) return;
  CloseAllFlaps();
  keys_.ToggleHelpPanel();
}

void EdgeTracker::PanelMouseDown() {
  state_.ClickArmed = false;
}

void EdgeTracker::OptionsPanelMouseMove() {
  state_.HelpPanelOpen = false;
  view_.hideFlap(Flap::Help);
}

void EdgeTracker::TimingWarningMouseMove() {
  view_.hideTimingWarning();
  platform_.yield(1);
}

#include "input/edges.h"

#include "app/form1.h"
#include "app/program.h"
#include "input/formdot.h"
#include "app/placeholders.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "platform/twips.h"

EdgeGeometry EdgeTracker::geometry() const {
  const State& s = p_.state;
  return EdgeGeometry::of(s.ScreenWidth, s.ScreenHeight, s.MarginX, s.MarginY);
}

bool EdgeTracker::anyFlapOpen() const {
  const State& s = p_.state;
  return s.HelpPanelOpen == 1 || s.TransitionsPanelOpen == 1 || s.OptionsPanelOpen == 1;
}

bool EdgeTracker::timingWarningVisible() const {
  return p_.form1 && p_.form1->PictureTimingWarning->isVisible();
}

void EdgeTracker::moveCursorTwips(int x, int y) {
  p_.platform.moveCursorPixels(QPoint(twipsToPixels(x), twipsToPixels(y)));
}

// The right margin, the caption strip and the corner left of the margin while a flap is open
// are left to other routes; so are the areas over or beyond an open flap.
bool EdgeTracker::outsideTrackedArea(const EdgeGeometry& g) const {
  const State& s = p_.state;
  if (anyFlapOpen() && s.MouseX <= g.Mx) return true;
  if (s.MouseX >= g.W - g.Mx || s.MouseY >= g.My + g.browserHeight) return true;
  if (s.HelpPanelOpen == 1 && s.MouseY <= g.panelSize + g.My) return true;
  if (s.TransitionsPanelOpen == 1 && s.MouseX >= g.Mx + g.browserWidth) return true;
  if (s.OptionsPanelOpen == 1 && s.MouseX <= g.panelSize + g.Mx) return true;
  return false;
}

void EdgeTracker::TrackMouseAtEdges() {
  State& s = p_.state;
  if (!p_.form1 || timingWarningVisible()) return;
  const EdgeGeometry g = geometry();
  if (outsideTrackedArea(g)) return;

  // A parked cursor coming back into the inner screen only clears the parked state.
  if (s.MouseX < g.W - 4 * g.Mx && s.MouseY < g.H - g.My && s.CursorParked == 1) {
    s.CursorParked = 0;
    s.CursorParking = 0;
    return;
  }
  if (s.CursorParked == 0 && s.HelpPanelOpen == 1 && g.aboveHelpPanel(s.MouseY))
    CloseFlapsAndRefocus();
  if (s.CursorParked == 0 && s.TransitionsPanelOpen == 1 && g.inMiddleBand(s.MouseX))
    CloseFlapsAndRefocus();
  if (s.OptionsPanelOpen == 1 && g.inMiddleBand(s.MouseX)) CloseFlapsAndRefocus();

  if (g.inBottomBand(s.MouseY)) {
    if (anyFlapOpen()) return;
    if (!timingWarningVisible() && s.CursorParked == 0 && s.CursorParking == 0) OpenHelpPanel(g);
  }
  if (g.inRightBand(s.MouseX)) {
    if (anyFlapOpen()) return;
    if (!timingWarningVisible() && s.CursorParked == 0 && s.CursorParking == 0)
      OpenTransitionsPanel(g);
  }
  if (g.inLeftMargin(s.MouseX)) {
    if (anyFlapOpen()) return;
    if (!timingWarningVisible()) OpenOptionsPanel(g);
  }
  if (g.inTopMargin(s.MouseY) && !timingWarningVisible()) p_.later->ShowThumbnailIndex();
}

void EdgeTracker::CloseAllFlaps() {
  State& s = p_.state;
  s.OptionsPanelOpen = 0;
  s.TransitionsPanelOpen = 0;
  s.HelpPanelOpen = 0;
  if (!p_.form1) return;
  p_.form1->Picture2->hide();
  p_.form1->Picture3->hide();
  p_.form1->Picture4->hide();
}

void EdgeTracker::CloseFlapsAndRefocus() {
  if (timingWarningVisible()) return;
  CloseAllFlaps();
  p_.platform.yield(100);
  p_.keys->FocusTheFocusForm();
}

void EdgeTracker::OpenHelpPanel(const EdgeGeometry& g) {
  p_.form1->Picture2->show();
  p_.form1->Picture2->raise();
  moveCursorTwips(p_.state.MouseX, g.helpTop() + g.panelSize - 300);
  p_.state.HelpPanelOpen = 1;
}

void EdgeTracker::RevealTransitionsPanel() {
  p_.form1->Picture3->show();
  p_.later->SelectTimingListEntries();
  p_.form1->Picture3->raise();
}

void EdgeTracker::OpenTransitionsPanel(const EdgeGeometry& g) {
  RevealTransitionsPanel();
  const int left = g.Mx + g.browserWidth - g.panelSize;
  moveCursorTwips(left + g.panelSize - 2 * g.Mx, g.My + g.browserHeight / 2);
  p_.state.TransitionsPanelOpen = 1;
}

void EdgeTracker::OpenOptionsPanel(const EdgeGeometry& g) {
  p_.form1->Picture4->show();
  p_.form1->Picture4->raise();
  moveCursorTwips(300 + g.Mx, g.My + g.browserHeight / 2);
  p_.state.OptionsPanelOpen = 1;
}

void EdgeTracker::Form1MouseMove(int x, int y) {
  State& s = p_.state;
  s.MouseX = x;
  s.MouseY = y;
  if (s.Loading == 1 || s.ReminderPending == 1 || s.ClickArmed == 1 || s.CursorParking == 1 ||
      s.CursorParked == 1 || timingWarningVisible())
    return;
  if (x > s.ScreenWidth - s.MarginX) {  // the strip right of the slide
    CloseAllFlaps();
    RevealTransitionsPanel();  // the cursor is not moved on this route
    s.TransitionsPanelOpen = 1;
  }
  s.EdgeTrackingBusy = 1;
  TrackMouseAtEdges();
  s.EdgeTrackingBusy = 0;
}

void EdgeTracker::CaptionMouseMove() {
  State& s = p_.state;
  if (s.CursorParked == 1) {
    s.CursorParking = 1;
    p_.platform.yield(1);
    return;
  }
  if (s.HelpPanelOpen == 1 || timingWarningVisible()) return;
  CloseAllFlaps();
  p_.keys->ToggleHelpPanel();
}

void EdgeTracker::PanelMouseDown() { p_.state.ClickArmed = 0; }

void EdgeTracker::OptionsPanelMouseMove() {
  p_.state.HelpPanelOpen = 0;
  p_.form1->Picture2->hide();
}

void EdgeTracker::TimingWarningMouseMove() {
  p_.form1->PictureTimingWarning->hide();
  p_.platform.yield(1);
}

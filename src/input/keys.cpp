#include "input/keys.h"

#include "app/form1.h"
#include "app/placeholders.h"
#include "app/program.h"
#include "dialogs/form2.h"
#include "input/edgegeometry.h"
#include "input/formdot.h"
#include "input/virtualkeys.h"
#include "platform/platform.h"
#include "platform/twips.h"
#include "settings/exithandler.h"
#include "settings/settingsfiles.h"
#include "slide/slide.h"

namespace {
// Where the C key sends the cursor; the window system keeps it in the bottom-right corner.
constexpr QPoint kParkingPixel(2000, 2000);
// How long the help toggle waits for a moved cursor to settle.
constexpr int kCursorSettleMs = 150;
}  // namespace

void KeyInput::FormDotKeyDown(int keyCode) {
  if (p_.state.ReminderPending == 1 || p_.state.KeyBusy == 1) return;
  KeyPress(keyCode);
}

void KeyInput::Form1KeyDown(int keyCode) {
  if (p_.state.KeyBusy == 1) return;
  KeyPress(keyCode);
}

// Keys that arrive while one is handled (auto-repeat included) are dropped, not queued.
void KeyInput::KeyPress(int keyCode) {
  State& s = p_.state;
  s.KeyBusy = 1;
  p_.platform.yield(1);
  s.LastKeyCode = keyCode;
  DispatchKey();
  s.KeyBusy = 0;
  p_.platform.yield(1);
}

void KeyInput::DispatchKey() {
  State& s = p_.state;
  const int key = s.LastKeyCode;
  if (key == vk::Escape || key == vk::End) return p_.exit->ExitProgram();
  if (key == vk::Enter) return ToggleCaption();
  if (key == vk::F1) ToggleHelpPanel();
  if ((key == vk::Left || key == vk::Up || key == vk::Right || key == vk::Down) &&
      s.OptionsPanelOpen != 1)
    StepByArrow();
  if (key == vk::Home) p_.later->ShowThumbnailIndex();
  if (key == vk::S && StartShow()) return;
  if (key == vk::C) return ParkCursor();
  if (s.ScreensaverActive == 1) {
    s.ScreensaverActive = 0;
    p_.platform.yield(1);
  }
}

void KeyInput::ToggleCaption() {
  State& s = p_.state;
  Form1& f = *p_.form1;
  f.Picture4->hide();  // OptionsPanelOpen keeps its value
  if (s.HidePath == 0) {
    s.HidePath = 1;
    f.Picture1->clear();
    p_.files->SetHidePathFile(true);
  } else {
    s.HidePath = 0;
    p_.slide->DrawPathCaption();
    f.Picture1->show();
    p_.files->SetHidePathFile(false);
  }
}

void KeyInput::StepByArrow() {
  State& s = p_.state;
  p_.form1->Picture4->hide();
  p_.form1->setCursor(Qt::WaitCursor);
  const int key = s.LastKeyCode;
  s.StepDirection = (key == vk::Left || key == vk::Up) ? "Left" : "Right";
  p_.slide->StepPicture();
}

bool KeyInput::StartShow() {
  p_.platform.beep();
  if (p_.state.ScreensaverActive != 0) return false;  // running: the last test stops it
  p_.state.ScreensaverActive = 1;
  p_.platform.yield(1);
  return true;
}

void KeyInput::ParkCursor() {
  State& s = p_.state;
  s.CursorParked = 1;
  s.CursorParking = 1;
  p_.platform.yield(1);
  p_.platform.moveCursorPixels(kParkingPixel);
  p_.platform.yield(1);
  s.CursorParking = 0;
  p_.platform.yield(1);
}

void KeyInput::FormDotLostFocus() {
  State& s = p_.state;
  if (p_.form2 && p_.form2->isVisible()) return;
  if (s.ClickArmed == 0 || s.Loading == 1) return;
  Form1& f = *p_.form1;
  if (f.Picture2->isVisible() || f.Picture3->isVisible() || f.Picture4->isVisible()) return;
  if (p_.platform.leftButtonDown())
    s.StepDirection = "Left";
  else if (p_.platform.rightButtonDown())
    s.StepDirection = "Right";
  s.ClickArmed = 0;
  p_.slide->StepPicture();
}

void KeyInput::ToggleHelpPanel() {
  State& s = p_.state;
  if (s.ReminderPending == 1 || s.Loading == 1 || s.ClickArmed == 1 ||
      (p_.form2 && p_.form2->isVisible()) || s.ReminderShown == 1)
    return;
  if (s.HelpPanelOpen == 0) return OpenHelpPanel();
  s.HelpPanelOpen = 0;
  p_.form1->Picture2->hide();
}

void KeyInput::OpenHelpPanel() {
  State& s = p_.state;
  Form1& f = *p_.form1;
  s.HelpPanelOpen = 1;
  f.Picture2->show();
  f.Picture2->raise();
  f.Picture3->hide();
  s.TransitionsPanelOpen = 0;
  f.Picture4->hide();
  s.OptionsPanelOpen = 0;
  s.EdgeTrackingBusy = 1;
  p_.platform.yield(1);
  const EdgeGeometry g = EdgeGeometry::of(s.ScreenWidth, s.ScreenHeight, s.MarginX, s.MarginY);
  const int halfBrowser = (g.browserWidth + 1) / 2;  // rounded to whole twips
  const int helpTop = g.helpTop();
  p_.platform.moveCursorPixels(QPoint(twipsToPixels(halfBrowser), twipsToPixels(helpTop + 1500)));
  s.MouseX = halfBrowser;
  s.MouseY = helpTop + 1500;
  p_.platform.pause(kCursorSettleMs);  // the poller keeps away meanwhile
  s.EdgeTrackingBusy = 0;
  p_.platform.yield(1);
}

void KeyInput::SetFocusFormTopmost() {
  FormDot* dot = p_.formDot.get();
  if (!dot) return;
  if (!dot->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    dot->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (dot->isVisible()) dot->raise();
}

void KeyInput::SetReminderTopmost() {
  Form2* reminder = p_.form2.get();
  if (!reminder) return;
  reminder->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (reminder->isVisible()) reminder->raise();
}

void KeyInput::ClearReminderTopmost() {
  Form2* reminder = p_.form2.get();
  if (!reminder) return;
  const bool visible = reminder->isVisible();
  reminder->setWindowFlag(Qt::WindowStaysOnTopHint, false);
  if (visible) reminder->show();  // changing the flags hides a window
}

void KeyInput::FocusTheFocusForm() {
  FormDot* dot = p_.formDot.get();
  if (!dot) return;
  dot->raise();
  dot->activateWindow();
  dot->setFocus();
}

#include "input/keys.h"

#include <algorithm>
#include <span>

#include "core/layout.h"
#include "core/twips.h"
#include "core/virtualkeys.h"
#include "desktop/platform.h"
#include "input/edgegeometry.h"
#include "input/focusform.h"
#include "settings/exithandler.h"
#include "settings/settingsfiles.h"
#include "slide/interfacewait.h"
#include "slide/slide.h"

// The key table, read top to bottom. A line whose keys match and whose guard holds runs its
// action; Stop ends the dispatch there. A key that gets past every line stops a running show.
std::span<const KeyInput::KeyBinding> KeyInput::keyTable() {
  static const KeyBinding table[] = {
      // Escape closes the loupe first; only then does it end the program.
      {{vk::Escape}, &KeyInput::LoupeOpen, &KeyInput::ToggleLoupe},
      {{vk::Escape, vk::End}, nullptr, &KeyInput::EndProgram},
      {{vk::Enter}, nullptr, &KeyInput::ToggleCaption},
      {{vk::F1}, nullptr, &KeyInput::ToggleHelpPanelByKey},
      {{vk::Left, vk::Up, vk::Right, vk::Down},
       &KeyInput::OptionsPanelClosed,
       &KeyInput::StepByArrow},
      {{vk::Home}, nullptr, &KeyInput::ShowThumbnailIndex},
      {{vk::S}, nullptr, &KeyInput::StartShow},
      {{vk::C}, nullptr, &KeyInput::ParkCursor},
      // The keys other viewers step and end with, for those who bring their habits along.
      {{vk::Space, vk::PageDown, vk::Backspace, vk::PageUp},
       &KeyInput::OptionsPanelClosed,
       &KeyInput::StepByArrow},
      {{vk::Q}, nullptr, &KeyInput::EndProgram},
      {{vk::I}, nullptr, &KeyInput::ToggleInfoLine},
      {{vk::Z}, nullptr, &KeyInput::ToggleLoupe},
  };
  return table;
}

KeyInput::KeyInput(State& state, Platform& platform, MainView& view, Slide& slide,
                   SettingsFiles& files, ExitHandler& exit, FocusForm& focusForm, KeyHooks hooks)
    : state_(state),
      platform_(platform),
      view_(view),
      slide_(slide),
      files_(files),
      exit_(exit),
      focusForm_(focusForm),
      hooks_(std::move(hooks)) {}

namespace {
// While the slide waits for its picture to be decoded, a key that ends the program is answered
// even though the step that waits is a key's too.
bool endsProgramWhileSlideWaits(int keyCode) {
  return interfaceWaitsForWork() &&
         (keyCode == vk::Escape || keyCode == vk::End || keyCode == vk::Q);
}
}  // namespace

void KeyInput::FocusFormKeyDown(int keyCode) {
  if (state_.ReminderPending) return;
  if (state_.KeyBusy && !endsProgramWhileSlideWaits(keyCode)) return;
  KeyPress(keyCode);
}

void KeyInput::MainWindowKeyDown(int keyCode) {
  if (state_.KeyBusy && !endsProgramWhileSlideWaits(keyCode)) return;
  KeyPress(keyCode);
}

// Keys that arrive while one is handled (auto-repeat included) are dropped, not queued.
void KeyInput::KeyPress(int keyCode) {
  {
    BusyFlag busy(state_.KeyBusy);
    platform_.yield(1);
    state_.LastKeyCode = keyCode;
    DispatchKey();
  }
  platform_.yield(1);
}

void KeyInput::DispatchKey() {
  const int key = state_.LastKeyCode;
  for (const KeyBinding& line : keyTable()) {
    if (std::find(line.keys.begin(), line.keys.end(), key) == line.keys.end()) continue;
    if (line.guard && !(this->*line.guard)()) continue;
    if ((this->*line.action)() == Then::Stop) return;
  }
  StopShow();
}

bool KeyInput::LoupeOpen() const {
  return slide_.loupe().isOpen();
}

void KeyInput::StopShow() {
  if (!state_.ScreensaverActive) return;
  state_.ScreensaverActive = false;
  platform_.yield(1);
}

KeyInput::Then KeyInput::EndProgram() {
  exit_.ExitProgram();
  return Then::Stop;
}

KeyInput::Then KeyInput::ToggleCaption() {
  State& s = state_;
  view_.hideFlap(Flap::Options);  // OptionsPanelOpen keeps its value
  s.HidePath = !s.HidePath;
  if (s.HidePath)
    view_.clearCaption();
  else
    slide_.DrawPathCaption();
  files_.SetHidePathFile(s.HidePath);
  return Then::Stop;
}

// The info line comes and goes like the caption, and a running show goes on.
KeyInput::Then KeyInput::ToggleInfoLine() {
  slide_.ShowInfoLine = !slide_.ShowInfoLine;
  slide_.DrawInfoLine();
  files_.SetShowInfoFile(slide_.ShowInfoLine);
  return Then::Stop;
}

// The loupe comes and goes, and a running show goes on under it.
KeyInput::Then KeyInput::ToggleLoupe() {
  slide_.ToggleLoupe();
  return Then::Stop;
}

KeyInput::Then KeyInput::ToggleHelpPanelByKey() {
  ToggleHelpPanel();
  return Then::Continue;
}

KeyInput::Then KeyInput::StepByArrow() {
  view_.hideFlap(Flap::Options);
  view_.setWaitCursor(true);
  const int key = state_.LastKeyCode;
  const bool back = key == vk::Left || key == vk::Up || key == vk::Backspace || key == vk::PageUp;
  state_.StepDirection = back ? Direction::Left : Direction::Right;
  slide_.StepPicture();
  return Then::Continue;
}

KeyInput::Then KeyInput::ShowThumbnailIndex() {
  if (hooks_.showThumbnailIndex) hooks_.showThumbnailIndex();
  return Then::Continue;
}

// S starts the show; pressed while it runs, it goes on to the last line, which stops it.
KeyInput::Then KeyInput::StartShow() {
  platform_.beep();
  if (state_.ScreensaverActive) return Then::Continue;
  state_.ScreensaverActive = true;
  platform_.yield(1);
  return Then::Stop;
}

// Where the pointer cannot be sent to the corner (Wayland), it is hidden over our windows until
// the user moves it, which is what the parking is for.
KeyInput::Then KeyInput::ParkCursor() {
  State& s = state_;
  s.CursorParked = true;
  s.CursorParking = true;
  platform_.yield(1);
  if (platform_.pointerMovable())
    platform_.moveCursorPixels(layout::kParkingPixel);
  else
    platform_.hidePointerUntilMoved();
  platform_.yield(1);
  s.CursorParking = false;
  platform_.yield(1);
  return Then::Stop;
}

void KeyInput::FocusFormLostFocus() {
  State& s = state_;
  if (hooks_.reminderShowing && hooks_.reminderShowing()) return;
  if (!s.ClickArmed || s.Loading) return;
  if (view_.flapVisible(Flap::Help) || view_.flapVisible(Flap::Transitions) ||
      view_.flapVisible(Flap::Options))
    return;
  // Only a click on the slide steps: focus going to one of our own windows or to another
  // program changes no picture.
  const bool left = platform_.leftButtonDown();
  const bool right = !left && platform_.rightButtonDown();
  s.ClickArmed = false;
  if (!left && !right) return;
  s.StepDirection = left ? Direction::Left : Direction::Right;
  slide_.StepPicture();
}

// The help panel does not wait for the first click on the slide: a user who switched the
// reminder off would otherwise find F1 and the caption strip dead until then, and the help
// panel is the only way to the folder chooser and the colours. The first click is still taken
// through the focus form once the panel has closed.
void KeyInput::ToggleHelpPanel() {
  State& s = state_;
  if (s.ReminderPending || s.Loading || (hooks_.reminderShowing && hooks_.reminderShowing()) ||
      s.ReminderShown)
    return;
  if (!s.HelpPanelOpen) return OpenHelpPanel();
  s.HelpPanelOpen = false;
  view_.hideFlap(Flap::Help);
}

void KeyInput::OpenHelpPanel() {
  State& s = state_;
  s.HelpPanelOpen = true;
  view_.showFlap(Flap::Help);
  view_.hideFlap(Flap::Transitions);
  s.TransitionsPanelOpen = false;
  view_.hideFlap(Flap::Options);
  s.OptionsPanelOpen = false;
  if (!platform_.pointerMovable()) {
    // The pointer stays where it is, most likely above the panel: the panel stays open until
    // the pointer has been inside it, and the usual rules apply from then on.
    helpAwaitsPointer_ = true;
    platform_.yield(1);
    return;
  }
  {
    BusyFlag busy(s.EdgeTrackingBusy);  // the poller keeps away while the cursor settles
    platform_.yield(1);
    const EdgeGeometry g = EdgeGeometry::of(s.ScreenWidth, s.ScreenHeight);
    const int halfBrowser = (g.browserWidth + 1) / 2;  // rounded to whole twips
    const int helpTop = g.helpTop();
    platform_.moveCursorPixels(QPoint(twipsToPixels(halfBrowser), twipsToPixels(helpTop + 1500)));
    s.MouseX = halfBrowser;
    s.MouseY = helpTop + 1500;
    platform_.pause(layout::kCursorSettleMs);
  }
  platform_.yield(1);
}

// The focus form is part of the main window: in front of its siblings there, and the main
// window is the one made active.
void KeyInput::SetFocusFormTopmost() {
  if (focusForm_.isVisible()) focusForm_.raise();
}

void KeyInput::FocusTheFocusForm() {
  focusForm_.raise();
  focusForm_.activateWindow();
  focusForm_.setFocus();
}

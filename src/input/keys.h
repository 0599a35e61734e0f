#pragma once
// The keyboard: the two key handlers, the dispatcher with its table of keys, the click on the
// slide noticed through the focus form's loss of focus, and the help toggle.

#include <functional>
#include <initializer_list>
#include <span>

#include "core/mainview.h"
#include "core/state.h"

class ExitHandler;
class FocusForm;
class Platform;
class SettingsFiles;
class Slide;

// What the keys ask of the parts beside them.
struct KeyHooks {
  std::function<void()> showThumbnailIndex;
  // True while the reminder is on screen.
  std::function<bool()> reminderShowing;
};

class KeyInput {
 public:
  KeyInput(State& state, Platform& platform, MainView& view, Slide& slide, SettingsFiles& files,
           ExitHandler& exit, FocusForm& focusForm, KeyHooks hooks);

  void FocusFormKeyDown(int keyCode);
  void MainWindowKeyDown(int keyCode);
  void DispatchKey();
  void FocusFormLostFocus();
  void ToggleHelpPanel();

  // True while a help panel opened without moving the pointer into it waits for the pointer
  // to come inside; the edge tracking ends the wait.
  bool helpAwaitsPointer() const { return helpAwaitsPointer_ && state_.HelpPanelOpen; }
  void pointerReachedHelp() { helpAwaitsPointer_ = false; }

  void SetFocusFormTopmost();
  // Brings the focus form to the front and gives it the keyboard.
  void FocusTheFocusForm();

  // Whether the dispatch goes on to the next line of the table after an action.
  enum class Then { Continue, Stop };
  // One line of the key table: the keys it answers, an optional guard, and its action.
  struct KeyBinding {
    std::initializer_list<int> keys;
    bool (KeyInput::*guard)() const;
    Then (KeyInput::*action)();
  };

 private:
  static std::span<const KeyBinding> keyTable();
  void KeyPress(int keyCode);
  Then EndProgram();
  Then ToggleCaption();
  Then ToggleInfoLine();
  Then ToggleLoupe();
  bool LoupeOpen() const;
  Then ToggleHelpPanelByKey();
  Then StepByArrow();
  Then ShowThumbnailIndex();
  Then StartShow();
  Then ParkCursor();
  bool OptionsPanelClosed() const { return !state_.OptionsPanelOpen; }
  void StopShow();
  void OpenHelpPanel();

  State& state_;
  Platform& platform_;
  MainView& view_;
  Slide& slide_;
  SettingsFiles& files_;
  ExitHandler& exit_;
  FocusForm& focusForm_;
  KeyHooks hooks_;
  bool helpAwaitsPointer_ = false;
};

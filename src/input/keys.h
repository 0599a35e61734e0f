#pragma once
// The keyboard: the focus form that holds it, the two key handlers, the dispatcher, the
// click on the slide noticed through the focus form's loss of focus, and the help toggle.

class Program;

class KeyInput {
 public:
  explicit KeyInput(Program& program) : p_(program) {}

  void FormDotKeyDown(int keyCode);
  void Form1KeyDown(int keyCode);
  void DispatchKey();
  void FormDotLostFocus();
  void ToggleHelpPanel();

  void SetFocusFormTopmost();
  void SetReminderTopmost();
  void ClearReminderTopmost();
  // Brings the focus form to the front and gives it the keyboard.
  void FocusTheFocusForm();

 private:
  void KeyPress(int keyCode);
  void ToggleCaption();
  void StepByArrow();
  bool StartShow();  // true when it started the show (and the dispatch stops)
  void ParkCursor();
  void OpenHelpPanel();

  Program& p_;
};

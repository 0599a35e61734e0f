#pragma once
// The usage reminder: shown at every start until "Don't remind me again" was ticked, which
// leaves the flag file "reminder.txt" in the data folder. Start-up waits until its "OK".

#include <functional>

class MainView;
class Paths;
class ReminderDialog;
struct State;

class Reminder {
 public:
  // giveKeyboardBack puts the focus form on top and gives it the keyboard.
  Reminder(State& state, const Paths& paths, MainView& view, ReminderDialog& dialog,
           std::function<void()> giveKeyboardBack);

  // Shows the reminder, or, when it is switched off, lets start-up go on at once.
  void ShowReminderIfDue();
  void OkReleased();

  void SetReminderTopmost();
  void ClearReminderTopmost();

 private:
  State& state_;
  const Paths& paths_;
  MainView& view_;
  ReminderDialog& dialog_;
  std::function<void()> giveKeyboardBack_;
};

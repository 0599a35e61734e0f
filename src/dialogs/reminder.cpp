/*
 * Runs the start-up reminder. ShowReminderIfDue shows the dialog on top unless the flag file
 * exists. OkReleased writes that flag when the box is ticked, closes the dialog, hands back the
 * keyboard and clears the pending, loading and shown states.
 */
#include "dialogs/reminder.h"

#include "base/log.h"
#include "core/mainview.h"
#include "core/paths.h"
#include "core/state.h"
#include "dialogs/reminderdialog.h"
#include "settings/settingsio.h"

Reminder::Reminder(State& state, const Paths& paths, MainView& view, ReminderDialog& dialog,
                   std::function<void()> giveKeyboardBack)
    : state_(state),
      paths_(paths),
      view_(view),
      dialog_(dialog),
      giveKeyboardBack_(std::move(giveKeyboardBack)) {}

void Reminder::ShowReminderIfDue() {
  State& s = state_;
  if (!flagFilePresent(paths_.reminderFlag())) {
    dialog_.show();
    view_.showPleaseWait(false);
    s.ReminderShown = true;
    SetReminderTopmost();
    return;
  }
  // With the flag present nothing is shown: the dialog closes, loses its on-top flag and
  // ClickArmed is set at once.
  dialog_.close();
  s.ReminderPending = false;
  ClearReminderTopmost();
  s.ClickArmed = true;
}

void Reminder::OkReleased() {
  State& s = state_;
  s.ClickArmed = false;
  // A failed write is only logged; with no flag file the reminder shows again at the next start.
  if (dialog_.dontRemindCheck->isChecked() && !createFlagFile(paths_.reminderFlag()))
    qCWarning(lcKavel) << "cannot switch the reminder off:" << paths_.reminderFlag();
  dialog_.close();
  if (giveKeyboardBack_) giveKeyboardBack_();
  s.ReminderPending = false;
  s.Loading = false;
  s.ReminderShown = false;
}

void Reminder::SetReminderTopmost() {
  dialog_.setTopmost(true);
  dialog_.activateWindow();
}

void Reminder::ClearReminderTopmost() {
  dialog_.setTopmost(false);
}

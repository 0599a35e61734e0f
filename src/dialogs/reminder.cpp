#include "dialogs/reminder.h"

#include "core/state.h"

void ShowReminderIfDue(State& state) {
  state.ReminderPending = false;
  state.ClickArmed = true;
}

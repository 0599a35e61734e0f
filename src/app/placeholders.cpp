#include "app/placeholders.h"

#include "app/program.h"

void Placeholders::BuildTransitionChecks() {}

void Placeholders::ShowReminderIfDue() {
  p_.state.ReminderPending = 0;
  p_.state.ClickArmed = 1;
}

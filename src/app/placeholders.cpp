#include "app/placeholders.h"

#include "app/program.h"
#include "settings/settingsfiles.h"

// The check boxes come with the transitions panel; the settings they stand for are read here
// so that timing and the selection are in force when start-up ends.
void Placeholders::BuildTransitionChecks() {
  p_.files->ReadTimingFile();
  p_.files->ReadTransitionsFile();
}

void Placeholders::ShowReminderIfDue() {
  p_.state.ReminderPending = 0;
  p_.state.ClickArmed = 1;
}

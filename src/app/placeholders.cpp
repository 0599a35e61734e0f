#include "app/placeholders.h"

#include "app/program.h"
#include "input/keys.h"
#include "input/virtualkeys.h"
#include "settings/exithandler.h"
#include "settings/settingsfiles.h"
#include "thumbnails/form0.h"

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

void Placeholders::ShowThumbnailIndex() {
  p_.state.ScreensaverActive = 0;
  if (p_.form0) {
    p_.form0->show();
    p_.form0->raise();
  }
  p_.state.ThumbnailsShowing = 1;
}

void Placeholders::CloseThumbnailIndex() {
  if (p_.form0) p_.form0->hide();
  p_.state.ThumbnailsShowing = 0;
  p_.keys->FocusTheFocusForm();
}

void Placeholders::ThumbnailIndexKeyDown(int keyCode) {
  if (keyCode == vk::Escape) p_.exit->ExitProgram();
}

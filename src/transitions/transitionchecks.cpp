#include "transitions/transitionchecks.h"

#include "settings/settingsfiles.h"

void TransitionChecks::BuildTransitionChecks() {
  files_.ReadTimingFile();
  files_.ReadTransitionsFile();
}

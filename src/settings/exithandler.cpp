#include "settings/exithandler.h"

#include "app/state.h"
#include "platform/platform.h"
#include "settings/profile.h"
#include "settings/settingsio.h"

ExitHandler::ExitHandler(State& state, Platform& platform, const Paths& paths,
                         std::function<void()> unloadAllForms)
    : state_(state),
      platform_(platform),
      paths_(paths),
      unloadAllForms_(std::move(unloadAllForms)) {}

void ExitHandler::ExitProgram() {
  const ProfileFolders folders = profileFolders(state_, paths_);
  if (state_.ExitOption == "restore previous") {
    deleteListedFiles(folders.settings);
    copyListedFiles(folders.backup, folders.settings);
  } else if (state_.ExitOption == "clear") {
    deleteListedFiles(folders.settings);
  }
  if (unloadAllForms_) unloadAllForms_();
  platform_.endProcess();
}

#include "settings/exithandler.h"

#include "core/state.h"
#include "platform/platform.h"
#include "settings/profile.h"
#include "settings/settingsio.h"

ExitHandler::ExitHandler(State& state, Platform& platform, const Paths& paths,
                         std::function<void()> unloadAllWindows)
    : state_(state),
      platform_(platform),
      paths_(paths),
      unloadAllWindows_(std::move(unloadAllWindows)) {}

void ExitHandler::ExitProgram() {
  const ProfileFolders folders = profileFolders(state_, paths_);
  if (state_.ExitOption == ExitChoice::RestorePrevious) {
    deleteListedFiles(folders.settings);
    copyListedFiles(folders.backup, folders.settings);
  } else if (state_.ExitOption == ExitChoice::Clear) {
    deleteListedFiles(folders.settings);
  }
  if (unloadAllWindows_) unloadAllWindows_();
  platform_.screenSaver().uninhibit();  // the screen may blank again
  platform_.endProcess();
}

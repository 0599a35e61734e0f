/*
 * Carries out the settings-on-exit choice on the folders of the profile in use, then leaves
 * through Leave, which every way out shares. Leave unloads the windows first, then gives the
 * screen saver back, and ends the process last.
 */
#include "settings/exithandler.h"

#include "base/log.h"
#include "core/state.h"
#include "desktop/platform.h"
#include "settings/probe.h"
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
  // Only RestorePrevious and Clear touch files; Leave and any other value go straight on to Leave.
  if (state_.ExitOption == ExitChoice::RestorePrevious) {
    // A backup that was not taken whole would replace good settings with missing ones.
    if (backupIsComplete(folders.backup))
      mirrorListedFiles(folders.backup, folders.settings);
    else
      qCWarning(lcKavel) << "the settings backup is incomplete; the settings are kept";
  } else if (state_.ExitOption == ExitChoice::Clear) {
    deleteListedFiles(folders.settings);
  }
  Leave();
}

void ExitHandler::Leave() {
  // The hook is optional: a handler built without it skips the unloading and still ends the
  // process.
  if (unloadAllWindows_) unloadAllWindows_();
  platform_.screenSaver().uninhibit();  // the screen may blank again
  platform_.endProcess();
}

/*
 * Chooses the settings and backup folders: the CD pair when UsingCdSettings is set, otherwise the
 * pair beside ProgramFolder.
 */
#include "settings/profile.h"

#include "core/paths.h"
#include "core/state.h"

ProfileFolders profileFolders(const State& state, const Paths& paths) {
  if (state.UsingCdSettings) return {paths.cdSettings(), paths.cdBackup()};
  if (state.ProgramFolder.isEmpty()) return {};
  return {Paths::programSettings(state.ProgramFolder), Paths::programBackup(state.ProgramFolder)};
}

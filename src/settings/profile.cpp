#include "settings/profile.h"

#include "app/paths.h"
#include "app/state.h"

ProfileFolders profileFolders(const State& state, const Paths& paths) {
  if (state.UsingCdSettings == 1) return {paths.cdSettings(), paths.cdBackup()};
  if (state.ProgramFolder.isEmpty()) return {};
  return {Paths::programSettings(state.ProgramFolder), Paths::programBackup(state.ProgramFolder)};
}

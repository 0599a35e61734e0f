#pragma once
// One run of the program as far as the settings go: fresh state and objects over the same
// folders, the start-up calls in the program's order, and the exit.

#include "core/paths.h"
#include "core/state.h"
#include "dialogs/reminderdialog.h"
#include "settings/exithandler.h"
#include "settings/settingsfiles.h"
#include "settings/settingsstore.h"
#include "support/controlstates.h"
#include "support/scriptedplatform.h"
#include "thumbnails/thumbnailcache.h"

struct SettingsRun {
  SettingsRun(const Paths& paths, const QString& programFolder)
      : paths(paths), thumbnails(ThumbnailCache::folderBeside(programFolder)) {
    state.ProgramFolder = programFolder;
    state.PictureFolder = programFolder;
  }

  void startUp() {
    state.Loading = 1;
    store.CreateDataFolders();
    store.ChooseSettingsLocation();
    state.DefaultSettingsFolder = paths.defaultSettings();
    store.BackUpSettings();
    store.WriteFactoryDefaults();
    store.ApplyGlobalDefaults();
    files.ReadStartupFolderFile();
    files.ApplyStartupFolderChoice(thumbnails);
    files.ReadNoStretchFile();
    files.ReadSurroundColourFile();
    files.ReadBorderColourFile();
    files.ReadHidePathFile();
    showInfo = files.ReadShowInfoFile();
    files.ReadTransOptionsFile();
    files.ReadExitOptionsFile();
    files.ReadTimingFile();
    files.ReadTransitionsFile();
    state.Loading = 0;
  }

  void exitProgram() { ExitHandler(state, platform, paths).ExitProgram(); }

  const Paths& paths;
  State state;
  ScriptedPlatform platform;
  SettingsStore store{state, platform, paths};
  ControlStates controls;
  SettingsFiles files{state, paths, controls};
  ThumbnailCache thumbnails;
  bool showInfo = false;  // the info line's flag file, read at start-up
};

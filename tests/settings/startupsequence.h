#pragma once
// One run of the whole program over the same folders, as far as the settings go: the real
// start-up reads them, the real exit applies the exit choice.

#include "app/mainwindow.h"
#include "app/program.h"
#include "app/startup.h"
#include "core/paths.h"
#include "core/state.h"
#include "dialogs/reminderdialog.h"
#include "platform/scriptedplatform.h"
#include "settings/exithandler.h"
#include "settings/settingsfiles.h"
#include "settings/settingsstore.h"

struct SettingsRun {
  SettingsRun(const Paths& paths, const QString& programFolder)
      : program(platform, paths, programFolder) {}

  void startUp() {
    // The user answers the reminder of a first start, as start-up waits for that.
    platform.whileWaiting = [this] { program.reminderDialog->okButton->click(); };
    program.startup->LoadMainWindow();
    program.mainWindow->mouseTimer.stop();  // the tests change settings by hand
  }
  void exitProgram() { program.exit->ExitProgram(); }

  ScriptedPlatform platform;
  Program program;
  State& state = program.state;
  SettingsStore& store = *program.store;
  SettingsFiles& files = *program.files;
};

/*
 * Carries out the settings steps that change something: the data folder, the settings folder and a
 * fixed transition mode.
 */
#include "app/settingsbridge.h"

#include <QDir>

#include "app/program.h"

void SettingsBridge::CreateDataFolders() { QDir().mkpath(p_.paths.dataFolder()); }

void SettingsBridge::ChooseSettingsLocation() {
  p_.state.SettingsFolder = Paths::programSettings(p_.state.ProgramFolder);
}

void SettingsBridge::ReadTransOptionsFile() { p_.state.TransitionMode = "screensaver only"; }

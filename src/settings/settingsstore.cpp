#include "settings/settingsstore.h"

#include "base/log.h"
#include "core/paths.h"
#include "core/state.h"
#include "desktop/platform.h"
#include "files/filesystem.h"
#include "files/folders.h"
#include "files/wholefile.h"
#include "settings/factorydefaults.h"
#include "settings/probe.h"
#include "settings/profile.h"
#include "settings/settingsio.h"

SettingsStore::SettingsStore(State& state, Platform& platform, const Paths& paths)
    : state_(state), platform_(platform), paths_(paths) {}

void SettingsStore::CreateDataFolders() {
  QStringList folders;
  if (!state_.ProgramFolder.isEmpty())
    folders << Paths::programSettings(state_.ProgramFolder)
            << Paths::programBackup(state_.ProgramFolder);
  // The data home itself may be missing on a new account; it takes the place of the drive.
  makeFolders(parentFolder(paths_.makerFolder()));
  folders << paths_.makerFolder() << paths_.dataFolder() << paths_.cdRoot() << paths_.cdSettings()
          << paths_.cdBackup() << paths_.defaultSettings();
  for (const QString& folder : folders) makeFolder(folder);
}

void SettingsStore::ChooseSettingsLocation() {
  bool writable = false;
  if (!state_.ProgramFolder.isEmpty()) {
    // The probe makes a file of its own and removes only that: a user's file named "test"
    // beside the program is never touched.
    const std::optional<QString> probe = createProbeFile(state_.ProgramFolder);
    writable = probe && removeFile(*probe);
  }
  state_.UsingCdSettings = !writable;
  state_.SettingsFolder =
      writable ? Paths::programSettings(state_.ProgramFolder) : paths_.cdSettings();
}

void SettingsStore::BackUpSettings() {
  const ProfileFolders folders = profileFolders(state_, paths_);
  if (folders.backup.isEmpty()) return;
  // Only a backup known to be whole may be restored at exit: the mark goes first and comes
  // back only when every file was copied.
  const QString mark = backupCompleteMark(folders.backup);
  removeFile(mark);
  if (mirrorListedFiles(folders.settings, folders.backup))
    writeWhole(mark, QByteArray());
  else
    qCWarning(lcKavel) << "the settings backup is incomplete; it will not be restored";
}

void SettingsStore::WriteFactoryDefaults() {
  const QString& defaults = state_.DefaultSettingsFolder;
  if (defaults.isEmpty() || countTextFiles(defaults) > 3) return;
  removeFile(Paths::join(defaults, "nostretch.txt"));
  removeFile(Paths::join(defaults, "hidepicpath.txt"));
  for (const char* flag : {"subfolders.txt", "shuffle.txt"})
    removeFile(Paths::join(defaults, flag));
  removeFile(Paths::join(defaults, "showinfo.txt"));
  for (const auto& [name, bytes] : factoryDefaultFiles())
    writeWhole(Paths::join(defaults, name), bytes);
}

void SettingsStore::ApplyGlobalDefaults() {
  // Only the program's own files count: a user's notes in a "settings" folder that was there
  // before the program are no settings.
  if (state_.SettingsFolder.isEmpty() || countSettingsFiles(state_.SettingsFolder) > 3) return;
  copyListedFiles(state_.DefaultSettingsFolder, state_.SettingsFolder);
}

void SettingsStore::SetAsGlobalDefault() {
  mirrorListedFiles(profileFolders(state_, paths_).settings, paths_.defaultSettings());
  platform_.beep();
}

#pragma once
// Where the settings live: the data folder tree, the choice between the program-folder and
// the CD profile, the backup taken at start, the global defaults and storing the current
// settings as the new global defaults. Failures are ignored: a step that cannot be done is
// skipped.

class Paths;
class Platform;
struct State;

class SettingsStore {
 public:
  SettingsStore(State& state, Platform& platform, const Paths& paths);

  // Creates the program's "settings" and "backup" folders and the data folder tree, parents
  // first; folders that exist or cannot be made are skipped.
  void CreateDataFolders();
  // Probes whether the program folder is writable with a new file of its own ("test", or
  // another free name when that is taken) and picks the profile.
  void ChooseSettingsLocation();
  // Makes the profile's backup folder a copy of its settings folder, marked whole when
  // every file was copied.
  void BackUpSettings();
  // Seeds the global defaults with the factory files while it holds 3 or fewer ".txt" files.
  void WriteFactoryDefaults();
  // Copies the global defaults into a settings folder holding 3 or fewer ".txt" files.
  void ApplyGlobalDefaults();
  // Replaces the global defaults with the settings in use, then beeps once.
  void SetAsGlobalDefault();

 private:
  State& state_;
  Platform& platform_;
  const Paths& paths_;
};

// Which pictures are shown and in what order: two flag files.
#include "core/state.h"
#include "settings/settingsfiles.h"
#include "settings/settingsio.h"

// The option is on exactly when a regular file named subfolders.txt can be opened in the settings
// folder; its content is never read, so an empty file counts.
void SettingsFiles::ReadSubfoldersFile() {
  state_.IncludeSubfolders = flagFilePresent(settingsFile("subfolders.txt"));
  controls_.setOptionTicked(OptionTick::CheckIncludeSubfolders, state_.IncludeSubfolders);
}

void SettingsFiles::ReadShuffleFile() {
  state_.ShufflePictures = flagFilePresent(settingsFile("shuffle.txt"));
  controls_.setOptionTicked(OptionTick::CheckShuffle, state_.ShufflePictures);
}

// This only makes or removes the file; state_ and the tick box keep their values until
// ReadSubfoldersFile runs again.
void SettingsFiles::SetSubfoldersFile(bool present) {
  setFlagFile(settingsFile("subfolders.txt"), present);
}

void SettingsFiles::SetShuffleFile(bool present) {
  setFlagFile(settingsFile("shuffle.txt"), present);
}

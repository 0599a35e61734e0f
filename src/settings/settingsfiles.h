#pragma once
// The settings files: for each, the writer that stores the setting in its exact line form
// and the reader that applies it at start-up, with the reader's fallback when the file is
// missing or unreadable. Nine files live in SettingsFolder, "DirInUse.txt" in the data
// folder. Readers set the shared state and the control states kept in controls(); the hooks
// let the program carry results over to its widgets.

#include <QString>
#include <functional>

#include "settings/settingscontrols.h"

class Paths;
struct State;

struct SettingsHooks {
  // Recomputes SlideIntervalMs after SlideSeconds was read. Unset: 1000 x SlideSeconds.
  std::function<void()> ComputeSlideInterval;
  // The surround colour read from its file (background of the slide composer's canvas).
  std::function<void(int colour)> SurroundColourApplied;
  // The border colour read from its file (backgrounds of the main window and caption strip).
  std::function<void(int colour)> BorderColourApplied;
  // The hidden-path flag was found: the caption strip is to be cleared.
  std::function<void()> CaptionCleared;
  // A reader changed controls(): option buttons, check boxes, timing lists or the chooser.
  std::function<void()> ControlsChanged;
};

class SettingsFiles {
 public:
  SettingsFiles(State& state, const Paths& paths, SettingsHooks hooks = {});

  SettingsControls& controls() { return controls_; }
  const SettingsControls& controls() const { return controls_; }
  SettingsHooks& hooks() { return hooks_; }

  // "timing.txt": SlideSeconds and TransitionSeconds.
  void WriteTimingFile();
  void ReadTimingFile();
  // "transitions.txt": the 25 check boxes; the reader fills SelectedTransitions.
  void WriteTransitionsFile();
  void ReadTransitionsFile();
  // "transoptions.txt": the four transition-effect buttons and TransitionMode. The writer
  // does nothing while Loading is 1.
  void WriteTransOptionsFile();
  void ReadTransOptionsFile();
  // "exitoptions.txt": the three settings-on-exit buttons and ExitOption.
  void WriteExitOptionsFile();
  void ReadExitOptionsFile();
  // "startupfolder.txt": the two start-up buttons and ClearThumbsOnStart. The writer does
  // nothing while Loading is 1; otherwise it sets ClearThumbsOnStart to 1 and stores it.
  void WriteStartupFolderFile();
  void ReadStartupFolderFile();
  // After ReadStartupFolderFile at start-up: empties the thumbnail cache once when asked
  // to, then takes the last folder used as the picture folder when that was chosen.
  void ApplyStartupFolderChoice();
  // Flag files "nostretch.txt" and "hidepicpath.txt": present or not.
  void ReadNoStretchFile();
  void ReadHidePathFile();
  void SetNoStretchFile(bool present);
  void SetHidePathFile(bool present);
  // "surroundcolour.txt" and "bordercolour.txt": one colour each. A colour not yet read or
  // chosen is written as white.
  void WriteSurroundColourFile();
  void ReadSurroundColourFile();
  void WriteBorderColourFile();
  void ReadBorderColourFile();
  // "DirInUse.txt" in the data folder: LastFolderUsed and the chooser's hidden folder. The
  // folder chooser's "Select Dir" writes the folder it takes.
  void ReadFolderInUseFile();
  void WriteFolderInUseFile(const QString& folder);

  QString settingsFile(const QString& name) const;

 private:
  void controlsChanged();

  State& state_;
  const Paths& paths_;
  SettingsHooks hooks_;
  SettingsControls controls_;
};

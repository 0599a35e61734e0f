#pragma once
// The settings files: for each, the writer that stores the setting in its exact line form
// and the reader that applies it at start-up, with the reader's fallback when the file is
// missing or unreadable. Nine files live in SettingsFolder, "DirInUse.txt" in the data
// folder. Readers set the shared state and select the saved choices on the controls that show
// them; writers store what those controls show. The hooks carry other results to the windows.

#include <QString>
#include <array>
#include <functional>

#include "settings/settingscontrols.h"

class Paths;
struct State;
class ThumbnailCache;

struct SettingsHooks {
  // The border colour read from its file (backgrounds of the main window and caption strip).
  std::function<void(int colour)> BorderColourApplied;
  // The hidden-path flag was found: the caption strip is to be cleared.
  std::function<void()> CaptionCleared;
  // The folder last used was read: the folder chooser's hidden lists go to it.
  std::function<void(const QString& folder)> PointFolderChooser;
};

class SettingsFiles {
 public:
  SettingsFiles(State& state, const Paths& paths, SettingsControls& controls,
                SettingsHooks hooks = {});

  SettingsControls& controls() { return controls_; }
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
  // Empties the thumbnail cache once when the file asked for it, and takes the folder last
  // used when the file says so.
  void ApplyStartupFolderChoice(ThumbnailCache& cache);
  // Flag files "nostretch.txt", "hidepicpath.txt" and "showinfo.txt" (the info line over the
  // slide is shown): present or not.
  void ReadNoStretchFile();
  void ReadHidePathFile();
  // Whether "showinfo.txt" is there.
  bool ReadShowInfoFile() const;
  void SetNoStretchFile(bool present);
  void SetHidePathFile(bool present);
  // Flag files "subfolders.txt" (the pictures of the folder's subfolders are shown too) and
  // "shuffle.txt" (in a random order): the readers set the state and tick the panel's boxes.
  void ReadSubfoldersFile();
  void ReadShuffleFile();
  void SetSubfoldersFile(bool present);
  void SetShuffleFile(bool present);
  void SetShowInfoFile(bool present);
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
  void selectTransitionTicks(const std::array<int, 25>& ticks);

  State& state_;
  const Paths& paths_;
  SettingsControls& controls_;
  SettingsHooks hooks_;
};

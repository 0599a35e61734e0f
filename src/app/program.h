#pragma once
// The running program: builds the shared state, the windows and the parts, hands each part
// what it needs, and connects the windows' events to their handlers. Nothing else here.

#include <QString>
#include <memory>

#include "app/startpoint.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/twips.h"

class Platform;
class MainWindow;
class ThumbnailIndexWindow;
class ReminderDialog;
class FolderChooser;
class FocusForm;
class Slide;
class StartUp;
class SettingsStore;
class SettingsFiles;
class ExitHandler;
class MousePoller;
class KeyInput;
class EdgeTracker;
class ThumbnailIndex;
class ThumbnailCache;
class ThumbnailBuilder;
class TransitionChecks;
class Reminder;
class FolderChoice;
class TimingLists;
class OptionChoices;
class HelpActions;
class PanelLayout;
class PanelControls;
class RotateStrip;
class PictureRotation;

class Program {
 public:
  // launchFolder: the folder that stands for the program's own; opened: a folder or picture
  // to show for this run instead of the one the settings name.
  Program(Platform& platform, Paths paths, QString launchFolder, OpenRequest opened = {});
  ~Program();

  State state;
  Platform& platform;
  // The design drawn to the size of the screen, before any window is built.
  const DesignScaleScope designScale;
  const Paths paths;
  const QString launchFolder;
  const OpenRequest opened;

  // Windows
  std::unique_ptr<MainWindow> mainWindow;
  std::unique_ptr<ThumbnailIndexWindow> thumbnailIndexWindow;
  std::unique_ptr<FocusForm> focusForm;
  std::unique_ptr<ReminderDialog> reminderDialog;
  std::unique_ptr<FolderChooser> folderChooser;

  // Parts
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<PanelControls> panelControls;
  std::unique_ptr<SettingsFiles> files;
  std::unique_ptr<ExitHandler> exit;
  std::unique_ptr<Slide> slide;
  std::unique_ptr<MousePoller> poller;
  std::unique_ptr<KeyInput> keys;
  std::unique_ptr<EdgeTracker> edges;
  std::unique_ptr<ThumbnailCache> thumbnailCache;
  std::unique_ptr<ThumbnailIndex> thumbnailIndex;
  std::unique_ptr<ThumbnailBuilder> thumbnailBuilder;
  std::unique_ptr<RotateStrip> rotateStrip;
  std::unique_ptr<PictureRotation> pictureRotation;
  std::unique_ptr<TransitionChecks> transitionChecks;
  std::unique_ptr<Reminder> reminder;
  std::unique_ptr<FolderChoice> folderChoice;
  std::unique_ptr<TimingLists> timingLists;
  std::unique_ptr<OptionChoices> optionChoices;
  std::unique_ptr<HelpActions> helpActions;
  std::unique_ptr<PanelLayout> panelLayout;
  std::unique_ptr<StartUp> startup;

  // Closes the windows in order: focus form, reminder, folder chooser, index, main window.
  void UnloadAllWindows();
  bool anyWindowOpen() const;

 private:
  void buildParts();
  void buildPanels();
  void buildRotation();
  void connectEvents();
  void connectDialogs();
  // Stops the timers and cuts the windows' signals, before they go.
  void SilenceWindows();
};

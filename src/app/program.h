#pragma once
// The running program: builds the shared state, the windows and the parts, hands each part
// what it needs, and connects the windows' events to their handlers. Nothing else here.

#include <QString>
#include <memory>

#include "core/paths.h"
#include "core/state.h"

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

class Program {
 public:
  // launchFolder: the folder the program was started from (the executable's folder).
  Program(Platform& platform, Paths paths, QString launchFolder);
  ~Program();

  State state;
  Platform& platform;
  const Paths paths;
  const QString launchFolder;

  // Windows
  std::unique_ptr<MainWindow> mainWindow;
  std::unique_ptr<ThumbnailIndexWindow> thumbnailIndexWindow;
  std::unique_ptr<FocusForm> focusForm;
  std::unique_ptr<ReminderDialog> reminderDialog;
  std::unique_ptr<FolderChooser> folderChooser;

  // Parts
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<SettingsFiles> files;
  std::unique_ptr<ExitHandler> exit;
  std::unique_ptr<Slide> slide;
  std::unique_ptr<MousePoller> poller;
  std::unique_ptr<KeyInput> keys;
  std::unique_ptr<EdgeTracker> edges;
  std::unique_ptr<ThumbnailCache> thumbnailCache;
  std::unique_ptr<ThumbnailIndex> thumbnailIndex;
  std::unique_ptr<ThumbnailBuilder> thumbnailBuilder;
  std::unique_ptr<TransitionChecks> transitionChecks;
  std::unique_ptr<Reminder> reminder;
  std::unique_ptr<FolderChoice> folderChoice;
  std::unique_ptr<StartUp> startup;

  // Closes the windows in order: focus form, reminder, folder chooser, index, main window.
  void UnloadAllWindows();
  bool anyWindowOpen() const;

 private:
  void buildParts();
  void connectEvents();
  void connectDialogs();
  // Stops the timers and cuts the windows' signals, before they go.
  void SilenceWindows();
};

#pragma once
// Start-up: turns a bare launch into the running full-screen show, step by step.

#include <QDateTime>
#include <QString>

#include "app/startpoint.h"
#include "core/paths.h"
#include "core/state.h"

class Platform;
class MainWindow;
class ThumbnailIndexWindow;
class FocusForm;
class ReminderDialog;
class SettingsStore;
class SettingsFiles;
class Slide;
class KeyInput;
class ThumbnailCache;
class ThumbnailIndex;
class TransitionChecks;
class Reminder;
class PanelLayout;

class StartUp {
 public:
  // Start-up touches every part once, in its order.
  struct Parts {
    State& state;
    Platform& platform;
    const Paths& paths;
    const QString& launchFolder;
    const OpenRequest& opened;
    MainWindow& mainWindow;
    ThumbnailIndexWindow& thumbnailIndexWindow;
    FocusForm& focusForm;
    ReminderDialog& reminderDialog;
    SettingsStore& store;
    SettingsFiles& files;
    Slide& slide;
    KeyInput& keys;
    ThumbnailIndex& thumbnailIndex;
    ThumbnailCache& thumbnailCache;
    TransitionChecks& transitionChecks;
    Reminder& reminder;
    PanelLayout& panelLayout;
  };
  explicit StartUp(Parts parts) : p_(parts) {}

  // The load handler of the main window: the whole start-up sequence, in order. It starts on
  // a screen of any size: on one the design was not drawn for, the design is scaled to it.
  void LoadMainWindow();
  void PlaceSlideArea();

 private:
  void MeasureScreen();
  void SizeSlideArea();
  void AdjustLayoutForScreen();
  void SetProgramFolder();
  void PrepareSettings();
  void ReadPictureChoices();
  void OpenRequestedPath();
  // Temporaries of writes an earlier run was ended in the middle of.
  void RemoveLeftovers();
  void ShowFirstSlide();
  void ShowMainWindow();
  void BuildPanels();
  void WaitForReminder();
  void HandKeyboardToFocusForm();
  void FinishLoading();

  Parts p_;
  // The command line named a folder other than the one the settings name, for this run only.
  bool oneRunFolder_ = false;
  QDateTime startedAt_;
};

// The folder the program was started from, with at most two trailing separators removed.
QString trimProgramFolder(QString folder);

#pragma once
// What the program does with the folder chooser: opening it from the help panel, resetting
// its lists from the folder in use each time it becomes active, the preview, "Select Dir"
// (which makes the open folder the picture folder and remembers it), "Cancel" and Escape.

#include <QHash>
#include <QString>
#include <functional>

class FolderChooser;
class MainView;
class Platform;
class SettingsFiles;
class Slide;
struct State;

struct FolderChoiceHooks {
  // Builds the thumbnail index afresh for the picture list just read.
  std::function<void()> rebuildThumbnailIndex;
  std::function<void()> setFocusFormTopmost;
  // Brings the focus form to the front and gives it the keyboard.
  std::function<void()> focusTheFocusForm;
};

class ThumbnailCache;

class FolderChoice {
 public:
  FolderChoice(State& state, Platform& platform, MainView& view, Slide& slide, SettingsFiles& files,
               FolderChooser& chooser, ThumbnailCache& cache, FolderChoiceHooks hooks);

  // The last step of the help panel's "Click HERE to load other pictures", once the panel has
  // stopped the show, closed itself and read "DirInUse.txt": clears the preview and shows the
  // chooser without waiting for it.
  void ShowFolderChooser();

  // The window's events.
  void FolderChooserActivated();
  void DriveChosen(const QString& root);
  void FolderOpened(const QString& folder);
  void FilePressed(const QString& name);
  void SeePicsClicked();
  void SeeAllFilesClicked();
  void SelectDirReleased();
  void CancelReleased();
  void FolderChooserKeyDown(int keyCode);

  // The hidden lists go back to the folder recorded in "DirInUse.txt", and the picture
  // folder to the one whose pictures are shown.
  void CancelFolderChoice();

  // The folder the dialog opens at when it becomes active: the hidden lists' folder, or the
  // folder of the pictures on show while no folder is remembered.
  QString startFolder() const;
  // Points the hidden lists at the folder "DirInUse.txt" names.
  void PointFolderInUse(const QString& folder) { folderInUse_ = folder; }
  FolderChoiceHooks& hooks() { return hooks_; }

 private:
  void OpenFolder(const QString& folder);
  void LoadChosenFolder();
  void GiveKeyboardBack();

  State& state_;
  Platform& platform_;
  MainView& view_;
  Slide& slide_;
  SettingsFiles& files_;
  FolderChooser& chooser_;
  ThumbnailCache& cache_;
  FolderChoiceHooks hooks_;
  QString folderInUse_;                   // the hidden lists: the folder "DirInUse.txt" names
  QHash<QString, QString> driveFolders_;  // the folder last opened on each drive
  bool selecting_ = false;
};

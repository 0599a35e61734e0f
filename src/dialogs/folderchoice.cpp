#include "dialogs/folderchoice.h"

#include <QGuiApplication>

#include "core/mainview.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/virtualkeys.h"
#include "desktop/busypointer.h"
#include "desktop/platform.h"
#include "dialogs/folderchooser.h"
#include "files/filelist.h"
#include "files/filesystem.h"
#include "files/folders.h"
#include "settings/settingsfiles.h"
#include "slide/slide.h"
#include "thumbnails/thumbnailcache.h"

namespace {
const QString kAllFiles = QStringLiteral("*.*");
// Rounds of events let through while the slide changes over, so the blank page and the
// closing dialog are drawn before the new folder is read.
constexpr int kSettleRounds = 1000;
}  // namespace

FolderChoice::FolderChoice(State& state, Platform& platform, MainView& view, Slide& slide,
                           SettingsFiles& files, FolderChooser& chooser, ThumbnailCache& cache,
                           FolderChoiceHooks hooks)
    : state_(state),
      platform_(platform),
      view_(view),
      slide_(slide),
      files_(files),
      chooser_(chooser),
      cache_(cache),
      hooks_(std::move(hooks)) {}

void FolderChoice::ShowFolderChooser() {
  chooser_.clearPreview();
  chooser_.show();
  chooser_.raise();
  chooser_.activateWindow();
}

// Browsing that ended without "Select Dir" is forgotten: the lists go back to the folder in
// use, with the pictures pattern.
void FolderChoice::FolderChooserActivated() {
  chooser_.seePicsOption->setChecked(true);
  const QString folder = startFolder();
  const bool moved = folder != chooser_.openFolder();
  chooser_.showFolder(folder, kPictureListPattern);
  if (moved) chooser_.clearPreview();
}

// With no folder remembered the dialog opens where the pictures on show are, not at the
// process's working folder, which is "/" for a program started from a desktop menu.
QString FolderChoice::startFolder() const {
  if (!folderInUse_.isEmpty()) return folderInUse_;
  if (!slide_.pictureListFolder.isEmpty()) return slide_.pictureListFolder;
  return state_.PictureFolder;
}

void FolderChoice::DriveChosen(const QString& root) {
  OpenFolder(driveFolders_.value(root, root));
}

void FolderChoice::FolderOpened(const QString& folder) {
  OpenFolder(folder);
}

void FolderChoice::OpenFolder(const QString& folder) {
  if (folder == chooser_.openFolder()) return;
  chooser_.showFolder(folder, chooser_.filePattern());
  driveFolders_.insert(chooser_.chosenDrive(), folder);
  chooser_.clearPreview();
}

void FolderChoice::FilePressed(const QString& name) {
  chooser_.showPreview(childFolder(chooser_.openFolder(), name));
}

void FolderChoice::SeePicsClicked() {
  chooser_.showFolder(chooser_.openFolder(), kPictureListPattern);
}

void FolderChoice::SeeAllFilesClicked() {
  chooser_.showFolder(chooser_.openFolder(), kAllFiles);
}

void FolderChoice::FolderChooserKeyDown(int keyCode) {
  if (keyCode == vk::Escape && !selecting_) CancelFolderChoice();
}

void FolderChoice::CancelFolderChoice() {
  files_.ReadFolderInUseFile();
  if (!slide_.pictureListFolder.isEmpty()) state_.PictureFolder = slide_.pictureListFolder;
}

void FolderChoice::CancelReleased() {
  if (selecting_) return;
  CancelFolderChoice();
  if (hooks_.setFocusFormTopmost) hooks_.setFocusFormTopmost();
  state_.Loading = false;
  chooser_.hide();
  if (hooks_.focusTheFocusForm) hooks_.focusTheFocusForm();
}

// Takes the folder the file list shows. A folder still being read (a slow mount) is not taken:
// reading it again for the slide would hold the whole program up.
void FolderChoice::SelectDirReleased() {
  if (selecting_ || chooser_.reading()) return;
  BusyFlag busy(selecting_);
  State& s = state_;
  const QString folder = chooser_.openFolder();
  s.Loading = true;
  const BusyPointer pointer;
  view_.showPleaseWait(true);
  slide_.ShowBlankPage();
  platform_.yield(kSettleRounds);
  files_.WriteFolderInUseFile(folder);
  // The cache folder may hold the user's own files: only our thumbnails go.
  cache_.empty();
  s.PictureFolder = folder;
  platform_.yield(1);
  chooser_.hide();
  platform_.yield(kSettleRounds);
  LoadChosenFolder();
  view_.showPleaseWait(false);
  s.Loading = false;
  GiveKeyboardBack();
}

// The new folder's first picture, its path under it, and the index built afresh.
void FolderChoice::LoadChosenFolder() {
  State& s = state_;
  slide_.ShowFirstPicture();
  s.PictureIndex = 0;
  if (s.PictureCount > 0)
    slide_.DrawPathCaption();
  else
    view_.clearCaption();  // no picture: no path of the folder left behind
  if (hooks_.rebuildThumbnailIndex) hooks_.rebuildThumbnailIndex();
}

void FolderChoice::GiveKeyboardBack() {
  if (hooks_.setFocusFormTopmost) hooks_.setFocusFormTopmost();
  if (hooks_.focusTheFocusForm) hooks_.focusTheFocusForm();
}

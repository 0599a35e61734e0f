#include "app/startup.h"

#include <QApplication>

#include "app/leftoversweep.h"
#include "app/mainwindow.h"
#include "core/layout.h"
#include "core/twips.h"
#include "desktop/platform.h"
#include "dialogs/reminder.h"
#include "dialogs/reminderdialog.h"
#include "files/filelist.h"
#include "files/folders.h"
#include "index/thumbnailindex.h"
#include "index/thumbnailindexwindow.h"
#include "input/focusform.h"
#include "input/keys.h"
#include "panels/framepanel.h"
#include "panels/panellayout.h"
#include "settings/settingsfiles.h"
#include "settings/settingsstore.h"
#include "slide/slide.h"
#include "thumbnails/thumbnailcache.h"
#include "transitions/transitionchecks.h"

QString trimProgramFolder(QString folder) {
  for (int i = 0; i < 2 && folder.endsWith('/'); ++i) folder.chop(1);
  return folder;
}

void StartUp::LoadMainWindow() {
  startedAt_ = QDateTime::currentDateTimeUtc();
  State& s = p_.state;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  s.Loading = true;
  s.ClickArmed = true;  // the first click is taken through the focus form, not the poller
  p_.mainWindow.mouseTimer.start();
  p_.platform.yield(1);
  p_.focusForm.resize(1, 1);
  MeasureScreen();
  SizeSlideArea();
  p_.thumbnailIndexWindow.layoutForScreen(s.ScreenWidth, s.ScreenHeight);
  AdjustLayoutForScreen();
  PlaceSlideArea();
  SetProgramFolder();
  PrepareSettings();
  OpenRequestedPath();
  RemoveLeftovers();
  ShowFirstSlide();
  ShowMainWindow();
  BuildPanels();
  WaitForReminder();
  HandKeyboardToFocusForm();
  FinishLoading();
  QApplication::restoreOverrideCursor();
}

// The screen in twips at the design scale the program was built for (see designScaleFor): on
// a screen of any other size than the design's it measures 9000 twips high or 12000 wide, and
// the 800 x 600 layout fills it, drawn larger or smaller.
void StartUp::MeasureScreen() {
  const QSize screen = p_.platform.screenPixels();
  p_.platform.placeOnScreen(&p_.mainWindow);
  p_.mainWindow.setGeometry(QRect(p_.platform.screenOrigin(), screen));
  p_.state.ScreenWidth = pixelsToTwips(screen.width());
  p_.state.ScreenHeight = pixelsToTwips(screen.height());
}

void StartUp::SizeSlideArea() {
  State& s = p_.state;
  s.MarginX = layout::kMarginX;
  s.MarginY = layout::kMarginY;
  const auto l = layout::mainWindowLayout(layout::slideArea(s.ScreenWidth, s.ScreenHeight));
  p_.mainWindow.slideView->resize(l.slide.size());
}

void StartUp::AdjustLayoutForScreen() {
  const int w = p_.state.ScreenWidth;
  if (w == layout::kScreenWidth640) p_.panelLayout.AdjustLayoutFor640();
  if (w == layout::kScreenWidth800) p_.panelLayout.AdjustLayoutFor800();
  if (w == layout::kScreenWidth1024) p_.panelLayout.AdjustLayoutFor1024();
}

// The caption strip and the flaps follow the slide wherever it is.
void StartUp::PlaceSlideArea() {
  const State& s = p_.state;
  MainWindow& w = p_.mainWindow;
  const auto l = layout::mainWindowLayout(layout::slideArea(s.ScreenWidth, s.ScreenHeight));
  w.slideView->setGeometry(l.slide);
  w.captionStrip->setGeometry(l.caption);
  w.helpPanel->setGeometry(l.helpFlap);
  w.transitionsPanel->setGeometry(l.transitionsFlap);
  w.optionsPanel->setGeometry(l.optionsFlap);
  w.PictureHourGlass->move(l.hourGlass);
}

void StartUp::SetProgramFolder() {
  p_.state.ProgramFolder = trimProgramFolder(p_.launchFolder);
  p_.state.PictureFolder = p_.state.ProgramFolder;
  p_.thumbnailCache.setFolder(ThumbnailCache::folderBeside(p_.state.ProgramFolder));
}

// The settings folder is chosen and backed up before anything reads it; the blank page shows
// meanwhile, and the start page is written once the stretching choice is known.
void StartUp::PrepareSettings() {
  State& s = p_.state;
  SettingsStore& store = p_.store;
  SettingsFiles& files = p_.files;
  store.CreateDataFolders();
  p_.slide.ShowBlankPage();
  store.ChooseSettingsLocation();
  s.DefaultSettingsFolder = p_.paths.defaultSettings();
  store.BackUpSettings();
  store.WriteFactoryDefaults();
  store.ApplyGlobalDefaults();
  files.ReadStartupFolderFile();
  files.ApplyStartupFolderChoice(p_.thumbnailCache);
  files.ReadNoStretchFile();
  ReadPictureChoices();
  p_.slide.WriteStartPage();
  files.ReadSurroundColourFile();
  files.ReadBorderColourFile();
}

// Which pictures are shown and in what order: the settings, or the command line for this run
// (the boxes then show the run's choice; nothing is written while loading).
void StartUp::ReadPictureChoices() {
  State& s = p_.state;
  SettingsFiles& files = p_.files;
  files.ReadSubfoldersFile();
  files.ReadShuffleFile();
  if (p_.opened.includeSubfolders) {
    s.IncludeSubfolders = true;
    files.controls().setOptionTicked(OptionTick::CheckIncludeSubfolders, true);
  }
  if (p_.opened.shuffle) {
    s.ShufflePictures = true;
    files.controls().setOptionTicked(OptionTick::CheckShuffle, true);
  }
}

// A folder or picture named on the command line takes the place of the one the settings chose,
// for this run only: nothing of it is written to the settings or the folder in use.
void StartUp::OpenRequestedPath() {
  State& s = p_.state;
  const StartPoint start = withPicturesFolderFirst(
      chooseStartPoint(s.PictureFolder, p_.opened, listPictures), p_.opened,
      p_.paths.userProgramFolder(), p_.paths.picturesFolder(), listPictures);
  oneRunFolder_ = cleanPath(start.folder) != cleanPath(s.PictureFolder);
  s.PictureFolder = start.folder;
  s.PictureIndex = start.index;
}

// One read of each folder we write into; the picture folder is listed right after anyway.
void StartUp::RemoveLeftovers() {
  removeLeftovers(p_.paths, p_.state.ProgramFolder, p_.state.PictureFolder, startedAt_);
}

void StartUp::ShowFirstSlide() {
  State& s = p_.state;
  Slide& slide = p_.slide;
  slide.ListPictures();
  s.PictureCount = int(slide.pictureFiles.size());
  if (s.PictureIndex >= s.PictureCount) s.PictureIndex = 0;  // the folder changed meanwhile
  // A picture named starts the show, shuffled or not; otherwise a shuffled show starts at the
  // first picture of its order.
  const bool pictureNamed = p_.opened.any() && !p_.opened.isFolder;
  if (pictureNamed) s.PictureIndex = slide.positionOf(s.PictureIndex);
  if (slide.pictureFiles.isEmpty())
    slide.ShowNoPicturesPage();
  else
    slide.ShowPictureAt(s.PictureIndex);
  slide.DrawPathCaption();
  p_.files.ReadHidePathFile();
  slide.ShowInfoLine = p_.files.ReadShowInfoFile();
  slide.DrawInfoLine();
  MainWindow& w = p_.mainWindow;
  w.slideView->show();
  w.slideView->raise();
  w.PictureHourGlass->raise();
}

void StartUp::ShowMainWindow() {
  p_.mainWindow.showFullScreen();
  p_.mainWindow.raise();
  p_.platform.yield(1000);
}

// The options are read before the panels that show them are built and laid out; the frames
// go on last, once the panels have their final sizes.
void StartUp::BuildPanels() {
  p_.files.ReadTransOptionsFile();
  p_.files.ReadExitOptionsFile();
  // The cache keeps the thumbnails of the settings' folder under the pictures' names: a folder
  // shown for this run only goes without it, so that it neither prunes that cache nor shows
  // the thumbnail of a picture there that has the same name as one of its own.
  if (!oneRunFolder_) p_.thumbnailIndex.PrepareThumbnailFolder();
  p_.thumbnailIndex.BuildThumbnailIndex();
  p_.transitionChecks.BuildTransitionChecks();
  p_.panelLayout.LayoutPanelsForResolution();
  p_.transitionChecks.WriteBasePreviewPage();
  p_.transitionChecks.ShowBasePreview();
  p_.mainWindow.PictureHourGlass->hide();
  p_.platform.yield(1000);
  MainWindow& w = p_.mainWindow;
  for (FlapPanel* panelToFrame : {w.helpPanel, w.transitionsPanel, w.optionsPanel})
    FramePanel(panelToFrame);
}

void StartUp::WaitForReminder() {
  State& s = p_.state;
  s.ReminderPending = true;
  p_.platform.yield(1);
  p_.reminder.ShowReminderIfDue();
  // Events go on meanwhile: the reminder is not modal, and its OK ends the wait.
  p_.platform.waitUntil([&s] { return !s.ReminderPending; });
}

void StartUp::HandKeyboardToFocusForm() {
  p_.focusForm.show();
  p_.keys.SetFocusFormTopmost();
  p_.keys.FocusTheFocusForm();
}

// While the reminder is still up, its OK ends the loading instead.
void StartUp::FinishLoading() {
  State& s = p_.state;
  if (s.ReminderShown || p_.reminderDialog.isVisible()) return;
  s.Loading = false;
  p_.platform.yield(1);
}

/*
 * Owns every window and every part of the program and wires them together. The constructor makes
 * the windows, then builds the parts, which reach one another through hooks: lambdas that capture
 * this and look up a member only when called. So a hook may name a part built after it, as long as
 * nothing calls it before then. connectEvents routes each window signal to one part's handler.
 * UnloadAllWindows closes the windows but keeps them; the destructor silences them and destroys
 * them, the main window last.
 */
#include "app/program.h"

#include <QSlider>

#include "app/mainwindow.h"
#include "app/panelcontrols.h"
#include "app/startup.h"
#include "core/colourvalue.h"
#include "desktop/platform.h"
#include "dialogs/folderchoice.h"
#include "dialogs/folderchooser.h"
#include "dialogs/reminder.h"
#include "dialogs/reminderdialog.h"
#include "index/thumbnailbuilder.h"
#include "index/thumbnailindex.h"
#include "index/thumbnailindexwindow.h"
#include "input/edges.h"
#include "input/focusform.h"
#include "input/keys.h"
#include "panels/helpactions.h"
#include "panels/optionchoices.h"
#include "panels/panellayout.h"
#include "rotation/picturerotation.h"
#include "rotation/rotatestrip.h"
#include "settings/exithandler.h"
#include "settings/settingsfiles.h"
#include "settings/settingsstore.h"
#include "slide/poller.h"
#include "slide/slide.h"
#include "thumbnails/thumbnailcache.h"
#include "transitions/timinglists.h"
#include "transitions/transitionchecks.h"

Program::Program(Platform& platform, Paths paths, QString launchFolder, OpenRequest opened)
    : platform(platform),
      designScale(designScaleFor(platform.screenPixels())),
      paths(std::move(paths)),
      launchFolder(std::move(launchFolder)),
      opened(std::move(opened)) {
  // The main window comes first, since the index, the focus form and both dialogs are made with it
  // as their parent.
  mainWindow = std::make_unique<MainWindow>();
  // The index and the focus form are drawn inside the main window, so that the keyboard and
  // the stacking stay the program's on every window system.
  thumbnailIndexWindow = std::make_unique<ThumbnailIndexWindow>(mainWindow.get());
  focusForm = std::make_unique<FocusForm>(mainWindow.get());
  platform.readButtonsOf(mainWindow.get());  // a click on another window is that window's
  platform.ignoreButtonsOn(thumbnailIndexWindow.get());  // and so is a click on the index
  platform.setDialogOwner(mainWindow.get());
  // The dialogs stay in front of the main window that owns them.
  reminderDialog = std::make_unique<ReminderDialog>(mainWindow.get());
  folderChooser = std::make_unique<FolderChooser>(mainWindow.get());
  // Parts are built before connectEvents, since the handlers call parts and connectDialogs copies
  // folderChoice's pointer at connection time; in the other order it would copy a null pointer.
  buildParts();
  connectEvents();
}

Program::~Program() {
  // The windows go first, and quietly: their last events must not reach the parts.
  SilenceWindows();
  // Reset by hand, in this order, before the other members go: the windows made with the main
  // window as parent go before it.
  focusForm.reset();
  reminderDialog.reset();
  folderChooser.reset();
  thumbnailIndexWindow.reset();
  mainWindow.reset();
}

void Program::buildParts() {
  MainWindow& window = *mainWindow;
  store = std::make_unique<SettingsStore>(state, platform, paths);

  // PanelControls keeps references to the window's two forms, so the window must outlive it; the
  // settings files reach the controls only through it.
  panelControls = std::make_unique<PanelControls>(*window.optionsForm, *window.transitionsForm);
  SettingsHooks settingsHooks;
  settingsHooks.BorderColourApplied = [&window](int colour) {
    window.setBorderColour(colourFromValue(colour));
  };
  settingsHooks.CaptionCleared = [&window] { window.clearCaption(); };
  // folderChoice is built further down; this hook looks it up only when called.
  settingsHooks.PointFolderChooser = [this](const QString& folder) {
    folderChoice->PointFolderInUse(folder);
  };
  files = std::make_unique<SettingsFiles>(state, paths, *panelControls, settingsHooks);

  // The exit handler closes everything through UnloadAllWindows.
  exit = std::make_unique<ExitHandler>(state, platform, paths, [this] { UnloadAllWindows(); });
  slide = std::make_unique<Slide>(state, paths, window);

  PollerHooks pollerHooks;
  pollerHooks.dialogShowing = [this] {
    // Both dialogs' visibility is read at each call, not once.
    return reminderDialog->isVisible() || folderChooser->isVisible();
  };
  // edges is made after the poller; the hook looks it up only when called.
  pollerHooks.trackEdges = [this] { edges->TrackMouseAtEdges(); };
  pollerHooks.blinkClickOnTheNumbers = [this] { transitionChecks->BlinkClickOnTheNumbers(); };
  pollerHooks.blinkCancelTips = [this] { helpActions->BlinkCancelTips(); };
  poller = std::make_unique<MousePoller>(state, platform, *slide, window, pollerHooks);

  KeyHooks keyHooks;
  keyHooks.showThumbnailIndex = [this] { thumbnailIndex->ShowThumbnailIndex(); };
  keyHooks.reminderShowing = [this] { return reminderDialog->isVisible(); };
  keys = std::make_unique<KeyInput>(state, platform, window, *slide, *files, *exit, *focusForm,
                                    keyHooks);
  // Set once keys exists, since the slide is made before it.
  slide->SetFocusFormTopmost = [this] { keys->SetFocusFormTopmost(); };

  EdgeHooks edgeHooks;
  // The same lambda as the keys' hook, so a key and an edge open the index the same way.
  edgeHooks.showThumbnailIndex = keyHooks.showThumbnailIndex;
  edgeHooks.selectTimingListEntries = [this] { timingLists->SelectTimingListEntries(); };
  edges = std::make_unique<EdgeTracker>(state, platform, window, *keys, edgeHooks);

  // Rotation is built first because the index below takes both of its parts.
  buildRotation();
  thumbnailCache = std::make_unique<ThumbnailCache>(QString());  // until start-up prepares it
  // The index gets the cache, slide, exit handler, both rotation parts, and a callback that
  // focuses the focus form through keys.
  thumbnailIndex = std::make_unique<ThumbnailIndex>(state, *thumbnailIndexWindow, *thumbnailCache,
                                                    *slide, *exit, *pictureRotation, *rotateStrip,
                                                    [this] { keys->FocusTheFocusForm(); });
  thumbnailBuilder = std::make_unique<ThumbnailBuilder>(state, *thumbnailCache, *slide);

  reminder = std::make_unique<Reminder>(state, paths, window, *reminderDialog, [this] {
    keys->SetFocusFormTopmost();
    keys->FocusTheFocusForm();
  });
  FolderChoiceHooks choiceHooks;
  choiceHooks.rebuildThumbnailIndex = [this] { thumbnailIndex->BuildThumbnailIndex(); };
  choiceHooks.setFocusFormTopmost = [this] { keys->SetFocusFormTopmost(); };
  choiceHooks.focusTheFocusForm = [this] { keys->FocusTheFocusForm(); };
  folderChoice = std::make_unique<FolderChoice>(state, platform, window, *slide, *files,
                                                *folderChooser, *thumbnailCache, choiceHooks);

  // The panels come after the parts they use: files, store, slide, poller, and folder choice
  // through a hook.
  buildPanels();

  // Built last, holding references to almost every part, including transitionChecks and
  // panelLayout from buildPanels.
  startup = std::make_unique<StartUp>(
      StartUp::Parts{state, platform, paths, launchFolder, opened, window, *thumbnailIndexWindow,
                     *focusForm, *reminderDialog, *store, *files, *slide, *keys, *thumbnailIndex,
                     *thumbnailCache, *transitionChecks, *reminder, *panelLayout});
}

// The three panels' contents: each part takes its form and connects itself to its controls.
void Program::buildPanels() {
  MainWindow& window = *mainWindow;
  TransitionsForm& transitions = *window.transitionsForm;
  // The checks are given the window's TimerForTransitions, whose ticks connectEvents sends to the
  // poller.
  transitionChecks = std::make_unique<TransitionChecks>(state, platform, paths, *files, window,
                                                        transitions, window.TimerForTransitions);
  timingLists =
      std::make_unique<TimingLists>(state, platform, *files, *poller, window, transitions);
  optionChoices =
      std::make_unique<OptionChoices>(state, *files, *store, *slide, *window.optionsForm,
                                      [this] { thumbnailIndex->BuildThumbnailIndex(); });

  HelpHooks helpHooks;
  helpHooks.openFolderChooser = [this] { folderChoice->ShowFolderChooser(); };
  helpActions = std::make_unique<HelpActions>(state, platform, *files, *slide, window,
                                              *window.helpForm, helpHooks);

  PanelLayoutHooks layoutHooks;
  // The layout reaches the transitions form only through these two hooks, both capturing it by
  // reference.
  layoutHooks.shrinkTimingWarning = [&transitions] { transitions.shrinkTimingWarning(); };
  layoutHooks.packTransitionsPanel = [&transitions] { transitions.packForNarrowScreen(); };
  panelLayout =
      std::make_unique<PanelLayout>(state, *window.optionsForm, *window.helpForm, layoutHooks);
}

// The rotate strip's controls go into the index window's strip; the index turns its pictures
// through the rotation and draws its page again itself.
void Program::buildRotation() {
  ThumbnailIndexWindow& index = *thumbnailIndexWindow;
  // The strip paints and sets the pointer in the index window only through these hooks, which
  // capture that window by reference.
  IndexWindowHooks windowHooks;
  windowHooks.paintBackgrounds = [&index](const QColor& c) { index.paintRotateBackgrounds(c); };
  windowHooks.setThumbnailPointer = [&index](const std::optional<QCursor>& pointer) {
    index.setThumbnailPointer(pointer);
  };
  // The strip is built on the index window's PictureRotateBack, and the rotation on the slide and
  // that strip, so the strip must come first.
  rotateStrip = std::make_unique<RotateStrip>(*index.PictureRotateBack, windowHooks);
  pictureRotation = std::make_unique<PictureRotation>(state, platform, *slide, *rotateStrip);
}

// Every window event has one handler.
void Program::connectEvents() {
  MainWindow* w = mainWindow.get();
  // Both timers' ticks go to the poller, as do wheel turns over the slide.
  QObject::connect(&w->mouseTimer, &QTimer::timeout, [this] { poller->MouseTimerTick(); });
  QObject::connect(&w->TimerForTransitions, &QTimer::timeout,
                   [this] { poller->TimerForTransitionsTick(); });
  QObject::connect(w->slideView, &PageView::wheelTurned,
                   [this](int angleDelta) { poller->WheelTurned(angleDelta); });
  QObject::connect(w, &MainWindow::keyDown, [this](int key) { keys->MainWindowKeyDown(key); });
  QObject::connect(focusForm.get(), &FocusForm::keyDown,
                   [this](int key) { keys->FocusFormKeyDown(key); });
  QObject::connect(focusForm.get(), &FocusForm::focusLost, [this] { keys->FocusFormLostFocus(); });
  QObject::connect(w, &MainWindow::mouseMovedTwips,
                   [this](int x, int y) { edges->MainWindowMouseMove(x, y); });
  QObject::connect(w->captionStrip, &CaptionStrip::mouseMoved,
                   [this] { edges->CaptionMouseMove(); });
  // A press on any of the three panels goes to the same handler.
  for (FlapPanel* panel : {w->helpPanel, w->transitionsPanel, w->optionsPanel})
    QObject::connect(panel, &FlapPanel::mousePressed, [this] { edges->PanelMouseDown(); });
  QObject::connect(w->optionsPanel, &FlapPanel::mouseMoved,
                   [this] { edges->OptionsPanelMouseMove(); });
  QObject::connect(w->transitionsForm->PictureTimingWarning, &TimingWarningBox::mouseMoved,
                   [this] { edges->TimingWarningMouseMove(); });
  ThumbnailIndexWindow* index = thumbnailIndexWindow.get();
  // A release anywhere on the index window goes to CloseThumbnailIndex.
  QObject::connect(index, &ThumbnailIndexWindow::mouseReleased,
                   [this] { thumbnailIndex->CloseThumbnailIndex(); });
  QObject::connect(index, &ThumbnailIndexWindow::keyDown,
                   [this](int key) { thumbnailIndex->ThumbnailIndexKeyDown(key); });
  QObject::connect(index, &ThumbnailIndexWindow::thumbnailReleased,
                   [this](int slot) { thumbnailIndex->ThumbnailReleased(slot); });
  QObject::connect(index, &ThumbnailIndexWindow::captionPressed,
                   [this](int slot) { thumbnailIndex->CaptionPressed(slot); });
  QObject::connect(index, &ThumbnailIndexWindow::wheelTurned,
                   [this](int angleDelta) { thumbnailIndex->IndexWheelTurned(angleDelta); });
  QObject::connect(index->pageScrollBar, &QScrollBar::valueChanged,
                   [this](int value) { thumbnailIndex->PageScrollBarChanged(value); });
  QObject::connect(index->CheckRotate, &QCheckBox::toggled,
                   [this](bool ticked) { rotateStrip->CheckRotateChanged(ticked); });
  // The slider belongs to the strip, so it can only be connected after buildRotation has made it.
  QObject::connect(rotateStrip->sliJPGQuality, &QSlider::valueChanged,
                   [this](int value) { rotateStrip->sliJPGQualityChanged(value); });
  connectDialogs();
}

void Program::connectDialogs() {
  QObject::connect(reminderDialog.get(), &ReminderDialog::okReleased,
                   [this] { reminder->OkReleased(); });
  FolderChooser* chooser = folderChooser.get();
  // choice is copied into each lambda as a plain pointer, fixed at this moment.
  FolderChoice* choice = folderChoice.get();
  QObject::connect(chooser, &FolderChooser::activated,
                   [choice] { choice->FolderChooserActivated(); });
  QObject::connect(chooser, &FolderChooser::keyDown,
                   [choice](int key) { choice->FolderChooserKeyDown(key); });
  QObject::connect(chooser, &FolderChooser::driveChosen,
                   [choice](const QString& root) { choice->DriveChosen(root); });
  QObject::connect(chooser, &FolderChooser::folderOpened,
                   [choice](const QString& folder) { choice->FolderOpened(folder); });
  QObject::connect(chooser, &FolderChooser::filePressed,
                   [choice](const QString& name) { choice->FilePressed(name); });
  QObject::connect(chooser, &FolderChooser::seePicsClicked, [choice] { choice->SeePicsClicked(); });
  QObject::connect(chooser, &FolderChooser::seeAllFilesClicked,
                   [choice] { choice->SeeAllFilesClicked(); });
  QObject::connect(chooser, &FolderChooser::selectReleased,
                   [choice] { choice->SelectDirReleased(); });
  QObject::connect(chooser, &FolderChooser::cancelReleased, [choice] { choice->CancelReleased(); });
}

void Program::SilenceWindows() {
  // The timers are stopped, not disconnected: their timeouts come from the timers, which
  // disconnecting the windows does not reach.
  if (mainWindow) {
    mainWindow->mouseTimer.stop();
    mainWindow->TimerForTransitions.stop();
  }
  const QObject* windows[] = {focusForm.get(), reminderDialog.get(), folderChooser.get(),
                              thumbnailIndexWindow.get(), mainWindow.get()};
  // Giving only the sender cuts every connection from that window; null windows are skipped, so
  // this can run again from the destructor after UnloadAllWindows.
  for (const QObject* window : windows)
    if (window) QObject::disconnect(window, nullptr, nullptr, nullptr);
}

// The windows close but stay alive until the program object goes: the request may come from
// inside one of their own handlers, and the parts keep their references to them.
void Program::UnloadAllWindows() {
  // Written first, while every window is still open.
  slide->WriteSlideFiles();  // the data folder keeps the last slide
  SilenceWindows();          // nothing of a closing window reaches us again
  focusForm->close();
  reminderDialog->close();
  folderChooser->close();
  thumbnailIndexWindow->close();
  // The main window closes last, through unload, which also marks it as no longer open.
  mainWindow->unload();
}

bool Program::anyWindowOpen() const {
  // Only these two windows count: RunIdleLoop goes on while this is true, so the focus form or a
  // dialog left open does not keep it running.
  return mainWindow->isVisible() || thumbnailIndexWindow->isVisible();
}

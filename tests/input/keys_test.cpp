/*
 * Drives the key dispatcher and the focus form's focus loss on a started program, each test or
 * case with a fresh fixture. It checks the State fields, widgets, flag files and platform records
 * each key leaves. Keys arrive through InputFixture::key, which calls FocusFormKeyDown, through
 * MainWindowKeyDown directly, or as real Qt events sent to the windows. Indexes wrap over the
 * pictures, so with three pictures a step back from 0 gives 2.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "core/virtualkeys.h"
#include "index/thumbnailindexwindow.h"
#include "input/focusform.h"
#include "inputfixture.h"
#include "support/enumnames.h"

TEST(Keys, ArrowsStepUnlessTheOptionsPanelIsOpen) {
  InputFixture f;
  State& s = f.state();
  struct Case {
    int key;
    int expected;
  };
  // The keys other viewers use step the same way, after the arrows.
  for (const Case& c : {Case{vk::Right, 1}, Case{vk::Down, 2}, Case{vk::Down, 0}, Case{vk::Left, 2},
                        Case{vk::Up, 1}, Case{vk::Space, 2}, Case{vk::PageDown, 0},
                        Case{vk::Backspace, 2}, Case{vk::PageUp, 1}}) {
    // Right, Down, Space and PageDown step forward, and Left, Up, Backspace and PageUp step back,
    // wrapping: from 0, Right gives 1, Down 2, Down again 0, then Left 2.
    f.key(c.key);
    EXPECT_EQ(s.PictureIndex, c.expected) << c.key;
  }
  // With the options panel open, all three keys leave the index at 1, where the list above ended.
  s.OptionsPanelOpen = 1;
  for (int key : {vk::Right, vk::Space, vk::PageUp}) f.key(key);
  EXPECT_EQ(s.PictureIndex, 1) << "no step while the options panel is open";
  s.OptionsPanelOpen = 0;
  s.HelpPanelOpen = 1;  // steps, but the slide stays
  // slideBytes writes the slide files and reads the bitmap back, so comparing it across the step
  // shows that the index moved while the slide stayed.
  const QByteArray before = f.slideBytes();
  f.key(vk::Right);
  EXPECT_EQ(s.PictureIndex, 2);
  EXPECT_EQ(f.slideBytes(), before);
}

TEST(Keys, EnterHidesAndShowsTheCaptionAndRemembersIt) {
  InputFixture f;
  State& s = f.state();
  // The flag file is there while the caption is hidden and gone once it shows again.
  const QString flag = s.SettingsFolder + "/hidepicpath.txt";
  s.ScreensaverActive = 1;
  f.mainWindow().optionsPanel->show();
  s.OptionsPanelOpen = 1;
  f.key(vk::Enter);
  EXPECT_EQ(s.HidePath, 1);
  EXPECT_TRUE(f.mainWindow().captionStrip->text().isEmpty());
  EXPECT_TRUE(QFile::exists(flag));
  EXPECT_FALSE(f.mainWindow().optionsPanel->isVisible());
  EXPECT_EQ(s.OptionsPanelOpen, 1) << "the panel's flag keeps its value";
  f.key(vk::Enter);
  EXPECT_EQ(s.HidePath, 0);
  EXPECT_TRUE(f.mainWindow().captionStrip->text().endsWith("pic0.jpg"));
  EXPECT_FALSE(QFile::exists(flag));
  EXPECT_EQ(s.ScreensaverActive, 1) << "Enter leaves the show running";
}

TEST(Keys, IShowsAndHidesTheInfoLineAndRemembersIt) {
  InputFixture f;
  State& s = f.state();
  const QString flag = s.SettingsFolder + "/showinfo.txt";
  s.ScreensaverActive = 1;
  f.key(vk::I);
  EXPECT_TRUE(f.program->slide->ShowInfoLine);
  EXPECT_TRUE(QFile::exists(flag));
  const InfoBar& bar = *f.mainWindow().infoBar;
  EXPECT_TRUE(bar.isVisibleTo(&f.mainWindow()));
  // The info line carries the picture's size with a multiplication sign, 320 × 240 for the
  // fixture's pictures.
  EXPECT_TRUE(bar.text().contains("320 \u00D7 240")) << bar.text().toStdString();
  f.key(vk::Right);  // the next picture brings its own line
  EXPECT_TRUE(bar.isVisibleTo(&f.mainWindow()));
  s.ScreensaverActive = 1;
  f.key(vk::I);
  EXPECT_FALSE(f.program->slide->ShowInfoLine);
  EXPECT_FALSE(bar.isVisibleTo(&f.mainWindow()));
  EXPECT_FALSE(QFile::exists(flag));
  EXPECT_EQ(s.ScreensaverActive, 1) << "I leaves the show running";
}

TEST(Keys, ZOpensTheLoupeAndZEscapeOrAStepCloseIt) {
  InputFixture f;
  State& s = f.state();
  const LoupeView& view = *f.mainWindow().loupeView;
  Loupe& loupe = f.program->slide->loupe();
  // Z opens the loupe; the view is checked only after the read picture has been handed to it.
  auto open = [&] {
    f.key(vk::Z);
    EXPECT_TRUE(loupe.isOpen());
    // What the reader's thread answers, here at once.
    loupe.pictureRead(s.CurrentPicturePath, loadPicture(s.CurrentPicturePath));
    EXPECT_TRUE(view.isVisibleTo(&f.mainWindow()));
  };
  s.ScreensaverActive = 1;
  open();
  EXPECT_EQ(s.ScreensaverActive, 1) << "Z leaves the show running";
  f.key(vk::Escape);
  EXPECT_FALSE(loupe.isOpen());
  EXPECT_FALSE(view.isVisibleTo(&f.mainWindow()));
  EXPECT_FALSE(f.platform.ended) << "Escape only closed the loupe";
  open();
  f.key(vk::Z);
  EXPECT_FALSE(view.isVisibleTo(&f.mainWindow()));
  open();
  // A step closes the loupe as well as moving from 0 to 1.
  f.key(vk::Right);
  EXPECT_FALSE(loupe.isOpen());
  EXPECT_FALSE(view.isVisibleTo(&f.mainWindow()));
  EXPECT_EQ(s.PictureIndex, 1);
  // This loupe gets no picture, yet the first Escape still closes it, and only the second, with
  // nothing open, ends the program.
  f.key(vk::Z);
  f.key(vk::Escape);
  f.key(vk::Escape);
  EXPECT_TRUE(f.platform.ended);
}

TEST(Keys, ShowStartsAndStopsAndOtherKeysStopIt) {
  InputFixture f;
  State& s = f.state();
  // The two toggles beep twice in all.
  f.key(vk::S);
  EXPECT_EQ(s.ScreensaverActive, 1);
  f.key(vk::S);
  EXPECT_EQ(s.ScreensaverActive, 0);
  EXPECT_EQ(f.platform.beeps, 2);
  struct Case {
    int key;
    int running;
  };
  // X, F1 and Right stop a running show, while Enter and C leave it running.
  for (const Case& c :
       {Case{'X', 0}, Case{vk::F1, 0}, Case{vk::Enter, 1}, Case{vk::C, 1}, Case{vk::Right, 0}}) {
    s.ScreensaverActive = 1;
    f.key(c.key);
    EXPECT_EQ(s.ScreensaverActive, c.running) << c.key;
    s.HidePath = 0;
  }
}

TEST(Keys, HomeShowsTheThumbnailIndex) {
  InputFixture f;
  f.state().ScreensaverActive = 1;
  f.key(vk::Home);
  EXPECT_EQ(f.state().ThumbnailsShowing, 1);
  EXPECT_EQ(f.state().ScreensaverActive, 0);
  EXPECT_TRUE(f.program->thumbnailIndexWindow->isVisible());
}

TEST(Keys, CParksTheCursorInTheCorner) {
  InputFixture f;
  f.key(vk::C);
  ASSERT_FALSE(f.platform.cursorMoves.empty());
  // The last move puts the pointer on the bottom-right pixel of the 800 × 600 screen, and the
  // parking is done by the time the key returns.
  EXPECT_EQ(f.platform.cursorMoves.back(), QPoint(799, 599));
  EXPECT_EQ(f.state().CursorParked, 1);
  EXPECT_EQ(f.state().CursorParking, 0);
}

TEST(Keys, EscapeEndAndQEndTheProgram) {
  // Each key gets a fresh fixture, since the first one ends the program and closes its main
  // window.
  for (int key : {vk::Escape, vk::End, vk::Q}) {
    InputFixture f;
    f.key(key);
    EXPECT_TRUE(f.platform.ended) << key;
    EXPECT_FALSE(f.program->mainWindow->isOpen());
  }
}

TEST(Keys, DroppedWhileBusyAndWhileTheReminderIsPending) {
  InputFixture f;
  State& s = f.state();
  // KeyBusy drops a key on both the focus form's path and the main window's path.
  s.KeyBusy = 1;
  f.key(vk::Right);
  f.program->keys->MainWindowKeyDown(vk::Right);
  EXPECT_EQ(s.PictureIndex, 0);
  s.KeyBusy = 0;
  s.ReminderPending = 1;
  f.key(vk::Right);
  EXPECT_EQ(s.PictureIndex, 0) << "the focus form ignores keys";
  f.program->keys->MainWindowKeyDown(vk::Right);
  EXPECT_EQ(s.PictureIndex, 1) << "the main window has no such guard";
  // Keys that arrive while one is handled are dropped: a key press from inside a step.
  s.ReminderPending = 0;
  // The step's SetFocusFormTopmost hook is made to press Right again from inside the handling, and
  // the index moves only from 1 to 2, so the nested press was dropped.
  f.program->slide->SetFocusFormTopmost = [&] { f.key(vk::Right); };
  f.key(vk::Right);
  EXPECT_EQ(s.PictureIndex, 2);
}

TEST(Keys, F1TogglesTheHelpPanelAndMovesTheCursorIntoIt) {
  InputFixture f;
  State& s = f.state();
  f.key(vk::F1);
  EXPECT_EQ(s.HelpPanelOpen, 1);
  EXPECT_TRUE(f.mainWindow().helpPanel->isVisible());
  // Half the slide's width, 1500 twips below the panel's top (8790 - 2775 + 1500).
  EXPECT_EQ(f.platform.cursorMoves.back(), QPoint(388, 501));
  // MouseY is kept in twips, 15 to a pixel: 501 × 15 = 7515, the same sum as 8790 - 2775 + 1500.
  EXPECT_EQ(s.MouseY, 7515);
  EXPECT_EQ(s.EdgeTrackingBusy, 0);
  f.key(vk::F1);
  EXPECT_EQ(s.HelpPanelOpen, 0);
  EXPECT_FALSE(f.mainWindow().helpPanel->isVisible());
  s.ReminderShown = 1;
  f.key(vk::F1);
  EXPECT_EQ(s.HelpPanelOpen, 0) << "not while the reminder is up";
}

// A start without the reminder leaves the first click to be taken through the focus form; the
// help panel must not wait for it. F1 and the caption strip, which covers the screen's last
// rows, open it at the design scales 1, 1.8 and 3.6, before and after the first click.
TEST(Keys, HelpPanelIsWithinReachBeforeTheFirstClickAtEveryScale) {
  // At 600 rows the design scale is 1, and 1080 and 2160 rows give 1.8 and 3.6; one picture is
  // enough.
  for (const QSize screen : {QSize(800, 600), QSize(1920, 1080), QSize(3840, 2160)}) {
    InputFixture f(screen, 1);
    State& s = f.state();
    MainWindow& w = f.mainWindow();
    for (const bool armed : {true, false}) {
      SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height()
                                      << (armed ? " before the first click" : " after it"));
      // ClickArmed is set both ways, so the panel must open whether or not the focus form still
      // holds the first click.
      s.ClickArmed = armed;
      f.key(vk::F1);
      EXPECT_TRUE(s.HelpPanelOpen && w.helpPanel->isVisible());
      f.key(vk::F1);
      ASSERT_FALSE(s.HelpPanelOpen);
      // The last row and the fifth row from the bottom both lie in the caption strip, so a move
      // over either must open the panel.
      for (const int row : {screen.height() - 1, screen.height() - 5}) {
        // Laid out for the screen, whatever size the test platform's own screen is.
        ASSERT_TRUE(w.captionStrip->geometry().contains(screen.width() / 2, row)) << "row " << row;
        // The move is sent straight to the strip, in its own coordinates, not through the poller.
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 1), QPointF(10, 1), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.captionStrip, &move);
        EXPECT_TRUE(s.HelpPanelOpen) << "row " << row;
        f.program->edges->CloseAllFlaps();
      }
      EXPECT_EQ(s.ClickArmed, armed) << "the first click is still the focus form's";
    }
  }
}

TEST(Keys, RealKeyEventsReachTheDispatcher) {
  InputFixture f;
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QApplication::sendEvent(f.program->focusForm.get(), &right);
  EXPECT_EQ(f.state().PictureIndex, 1);
  QKeyEvent s(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "s");
  QApplication::sendEvent(f.program->mainWindow.get(), &s);
  EXPECT_EQ(f.state().ScreensaverActive, 1);
}

TEST(FocusForm, FirstClickOnTheSlideStepsThroughTheFocusLoss) {
  InputFixture f;
  State& s = f.state();
  s.ClickArmed = 1;
  // The focus form is given focus and pending events are processed, so that the press below is
  // what takes the focus from it.
  f.program->focusForm->activateWindow();
  f.program->focusForm->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(f.program->focusForm->hasFocus());

  f.platform.left = true;  // the press, as the system reports the buttons
  PageView* slide = f.mainWindow().slideView;
  // A left press on the slide, with the left button also reported by the platform, steps back from
  // 0 and wraps to 2.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100),
                    slide->mapToGlobal(QPointF(100, 100)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(slide, &press);
  QApplication::processEvents();
  EXPECT_EQ(s.ClickArmed, 0);
  EXPECT_EQ(s.StepDirection, Direction::Left);
  EXPECT_EQ(s.PictureIndex, 2);
  // Later clicks are the poller's: the focus loss no longer steps.
  f.program->keys->FocusFormLostFocus();
  EXPECT_EQ(s.PictureIndex, 2);
}

// Only a button down on the slide at the moment of the loss steps: the focus going to our own
// index or a dialog, or to another program, changes no picture, whatever the last key was.
TEST(FocusForm, FocusLossStepsOnlyWithAButtonDown) {
  struct Case {
    const char* what;
    bool left, right;
    int expected;
  };
  // Only the button decides. With the index at 1, no button leaves it, left steps back to 0 and
  // right steps forward to 2, whatever StepDirection holds.
  for (const Case& c : {Case{"another window, no button", false, false, 1},
                        Case{"left click on the slide", true, false, 0},
                        Case{"right click on the slide", false, true, 2}}) {
    InputFixture f;
    State& s = f.state();
    s.ClickArmed = 1;
    s.PictureIndex = 1;
    s.StepDirection = Direction::Right;  // as the last arrow key left it
    f.platform.left = c.left;
    f.platform.right = c.right;
    f.program->keys->FocusFormLostFocus();
    EXPECT_EQ(s.ClickArmed, 0) << c.what;
    EXPECT_EQ(s.PictureIndex, c.expected) << c.what;
  }
}

TEST(FocusForm, RightThenHomeShowsTheIndexOverTheSamePicture) {
  InputFixture f;
  State& s = f.state();
  s.ClickArmed = 1;
  f.program->focusForm->activateWindow();
  f.program->focusForm->setFocus();
  QApplication::processEvents();
  f.key(vk::Right);
  ASSERT_EQ(s.PictureIndex, 1);
  f.key(vk::Home);
  ASSERT_TRUE(f.program->thumbnailIndexWindow->isVisible());
  // Pending events are processed first, so any focus change caused by showing the index has
  // already happened.
  QApplication::processEvents();
  f.program->keys->FocusFormLostFocus();  // however the focus moved
  EXPECT_EQ(s.PictureIndex, 1);
}

TEST(Keys, TheIndexWindowClosesOnAReleaseAndEscapeEndsTheProgram) {
  InputFixture f;
  f.key(vk::Home);
  ASSERT_TRUE(f.program->thumbnailIndexWindow->isVisible());
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  // A button release on the index window hides it and clears ThumbnailsShowing.
  QApplication::sendEvent(f.program->thumbnailIndexWindow.get(), &release);
  EXPECT_FALSE(f.program->thumbnailIndexWindow->isVisible());
  EXPECT_EQ(f.state().ThumbnailsShowing, 0);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Escape sent to the index window, now hidden, still ends the program.
  QApplication::sendEvent(f.program->thumbnailIndexWindow.get(), &escape);
  EXPECT_TRUE(f.platform.ended);
}

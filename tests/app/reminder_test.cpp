#include <gtest/gtest.h>

#include <QApplication>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "dialogs/dialogfonts.h"
#include "dialogs/reminderdialog.h"
#include "input/focusform.h"
#include "look/designscale.h"
#include "support/fixtures.h"

using fixtures::ProgramFixture;

namespace {

// What start-up looked like while it waited for the reminder.
struct WhileWaiting {
  bool reminderVisible = false;
  bool onTop = false;
  bool focusFormVisible = true;
  bool pleaseWaitVisible = true;
  bool pending = false;
  bool shown = false;
};

// Starts the program and answers the reminder, if it comes up, with OK (ticked or not).
WhileWaiting startAndAnswer(ProgramFixture& f, bool tick) {
  Program& p = f.make();
  WhileWaiting seen;
  f.platform.whileWaiting = [&] {
    if (!p.reminderDialog->isVisible()) return;
    seen = {true,
            p.reminderDialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
            p.focusForm->isVisible(),
            p.mainWindow->PictureHourGlass->isVisible(),
            p.state.ReminderPending,
            p.state.ReminderShown};
    p.reminderDialog->dontRemindCheck->setChecked(tick);
    p.reminderDialog->okButton->click();
  };
  p.startup->LoadMainWindow();
  return seen;
}

}  // namespace

TEST(Reminder, FirstStartWaitsForOkOnTopOfTheMainWindow) {
  ProgramFixture f;
  f.remindAtStart = true;
  const WhileWaiting seen = startAndAnswer(f, false);
  EXPECT_TRUE(seen.reminderVisible);
  EXPECT_TRUE(seen.onTop);
  EXPECT_FALSE(seen.focusFormVisible) << "the keyboard is handed over only after OK";
  EXPECT_FALSE(seen.pleaseWaitVisible);
  EXPECT_TRUE(seen.pending && seen.shown);

  const State& s = f.state();
  EXPECT_FALSE(f.program->reminderDialog->isVisible());
  EXPECT_TRUE(f.program->focusForm->isVisible());
  EXPECT_FALSE(s.ReminderPending || s.ReminderShown || s.Loading);
  EXPECT_FALSE(s.ClickArmed) << "OK took the first click";
}

// Without the tick the reminder comes back; with it, later starts go straight on.
TEST(Reminder, OkWithAndWithoutTheTick) {
  for (const bool tick : {false, true}) {
    ProgramFixture f;
    f.remindAtStart = true;
    startAndAnswer(f, tick);
    const QString flag = f.program->paths.reminderFlag();
    EXPECT_EQ(QFile::exists(flag), tick) << tick;
    if (tick) {
      EXPECT_EQ(QFileInfo(flag).size(), 0);
    }

    f.program.reset();
    f.platform.waits = 0;
    const WhileWaiting again = startAndAnswer(f, false);
    EXPECT_EQ(again.reminderVisible, !tick) << tick;
    if (tick) {
      EXPECT_EQ(f.platform.waits, 0) << "start-up does not stop at the reminder";
      EXPECT_TRUE(f.state().ClickArmed);
      EXPECT_FALSE(f.state().Loading || f.state().ReminderPending);
    }
  }
}

// When the data folder cannot be written, the tick is lost and the reminder comes back.
TEST(Reminder, UnwritableDataFolderBringsItBack) {
  ProgramFixture f;
  f.remindAtStart = true;
  fixtures::writeAll(f.root.path() + "/file", "a file, not a folder");
  f.dataHome = f.root.path() + "/file/home";
  startAndAnswer(f, true);
  f.program.reset();
  EXPECT_TRUE(startAndAnswer(f, false).reminderVisible);
}

TEST(Reminder, DesignAndTextsThatFit) {
  ReminderDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), "Reminder");
  EXPECT_EQ(dialog.size(), QSize(322, 365));
  EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(dialog.windowType(), Qt::Dialog);
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::CustomizeWindowHint)) << "only the buttons asked";
  for (const Qt::WindowType button :
       {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
    EXPECT_FALSE(dialog.windowFlags().testFlag(button)) << button;
  EXPECT_EQ(dialog.aboutPicture->geometry(), QRect(72, 32, 178, 139));
  EXPECT_FALSE(dialog.aboutPicture->pixmap().isNull());
  EXPECT_EQ(dialog.LabelSale->text(), "SALE PROHIBITED");
  EXPECT_EQ(dialog.okButton->text(), "OK");
  for (const QLabel* label :
       {dialog.LabelSale, dialog.helpKeyLabel, dialog.bottomEdgeLabel, dialog.screenEdgesLabel})
    EXPECT_TRUE(labelTextFits(label)) << label->text().toStdString();
  EXPECT_TRUE(buttonTextFits(dialog.dontRemindCheck));
  EXPECT_TRUE(buttonTextFits(dialog.okButton));
}

// On a screen drawn larger than the design the reminder is its design times the scale, its
// picture drawn at that size and every text still fitting.
TEST(Reminder, ScalesWithTheScreenAndItsTextsStillFit) {
  for (double scale : {1.28, 1.8, 2.4, 3.6}) {
    SCOPED_TRACE(scale);
    const DesignScaleScope screen(scale);
    ReminderDialog dialog;
    EXPECT_NEAR(dialog.width(), 322 * scale, 1);
    EXPECT_NEAR(dialog.height(), 365 * scale, 1);
    const QSize about = dialog.aboutPicture->pixmap().deviceIndependentSize().toSize();
    EXPECT_NEAR(about.width(), 174 * scale, 1) << "the picture is drawn at the scaled size";
    for (const QLabel* label :
         {dialog.LabelSale, dialog.helpKeyLabel, dialog.bottomEdgeLabel, dialog.screenEdgesLabel})
      EXPECT_TRUE(labelTextFits(label)) << label->text().toStdString();
    EXPECT_TRUE(buttonTextFits(dialog.dontRemindCheck));
    EXPECT_TRUE(buttonTextFits(dialog.okButton));
  }
}

// A window manager minimises a dialog's owner with it; start-up waits on the reminder, so both
// come straight back.
TEST(Reminder, AMinimisedReminderComesBackWithItsOwner) {
  QWidget owner;
  owner.show();
  ReminderDialog dialog(&owner);
  dialog.show();
  owner.setWindowState(Qt::WindowMinimized);
  dialog.setWindowState(Qt::WindowMinimized);
  QApplication::processEvents();
  EXPECT_FALSE(dialog.isMinimized());
  EXPECT_FALSE(owner.isMinimized());
  EXPECT_TRUE(dialog.isVisible());
}

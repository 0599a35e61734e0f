// Every window that must stay above the slide is inside the main window or owned by it: a
// window system that stacks windows as it likes (a Wayland compositor) cannot leave one behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include "app/mainwindow.h"
#include "app/program.h"
#include "app/startup.h"
#include "core/virtualkeys.h"
#include "desktop/qtplatform.h"
#include "dialogs/folderchooser.h"
#include "dialogs/reminderdialog.h"
#include "index/thumbnailindexwindow.h"
#include "input/focusform.h"
#include "input/keys.h"
#include "support/fixtures.h"

namespace {

QList<QWidget*> shownTopLevels() {
  QList<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) shown << w;
  return shown;
}

}  // namespace

TEST(TopLevelWindows, TheMainWindowAloneIsOnScreenAndTheIndexAndKeyboardAreInsideIt) {
  fixtures::ProgramFixture f;
  fixtures::savePicture(f.programFolder, "pic.jpg", {320, 240}, Qt::darkCyan);
  Program& p = f.make();
  p.startup->LoadMainWindow();
  EXPECT_EQ(shownTopLevels(), QList<QWidget*>{p.mainWindow.get()});
  EXPECT_FALSE(p.thumbnailIndexWindow->isVisible()) << "the index shows only when called up";
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(p.focusForm.get()));

  p.keys->FocusFormKeyDown(vk::Home);
  EXPECT_EQ(shownTopLevels(), QList<QWidget*>{p.mainWindow.get()});
  EXPECT_TRUE(p.thumbnailIndexWindow->isVisible());
  EXPECT_EQ(p.thumbnailIndexWindow->geometry(), QRect(QPoint(), f.platform.screen));
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(p.thumbnailIndexWindow.get()));
  // Over the index, a point of the window is the index's.
  EXPECT_TRUE(p.thumbnailIndexWindow->isAncestorOf(p.mainWindow->childAt(QPoint(400, 20))) ||
              p.mainWindow->childAt(QPoint(400, 20)) == p.thumbnailIndexWindow.get());

  // The dialogs are owned by the main window, so the window system keeps them in front of it.
  EXPECT_EQ(p.reminderDialog->parentWidget(), p.mainWindow.get());
  EXPECT_EQ(p.folderChooser->parentWidget(), p.mainWindow.get());
  EXPECT_TRUE(p.reminderDialog->isWindow());
}

TEST(TopLevelWindows, APressOnTheIndexIsNotAPressOnTheSlide) {
  fixtures::ProgramFixture f;
  fixtures::savePicture(f.programFolder, "pic.jpg", {320, 240}, Qt::darkCyan);
  Program& p = f.make();
  p.startup->LoadMainWindow();
  ButtonLatch latch;
  qApp->installEventFilter(&latch);
  latch.watch(p.mainWindow.get());
  latch.ignore(p.thumbnailIndexWindow.get());
  p.keys->FocusFormKeyDown(vk::Home);
  ASSERT_TRUE(p.thumbnailIndexWindow->isVisible());

  // As the window system delivers it: to the window, which hands it to the widget under it
  // and, unless that takes it, to the widgets behind.
  auto press = [&](QPoint at) {
    QMouseEvent event(QEvent::MouseButtonPress, at, p.mainWindow->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p.mainWindow->windowHandle(), &event);
    QMouseEvent release(QEvent::MouseButtonRelease, at, p.mainWindow->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p.mainWindow->windowHandle(), &release);
  };
  press(QPoint(30, 300));  // the index's black background, beside its page
  EXPECT_FALSE(latch.take(Qt::LeftButton));
  ASSERT_FALSE(p.thumbnailIndexWindow->isVisible()) << "the release closes the index";
  press(QPoint(400, 300));  // the slide
  EXPECT_TRUE(latch.take(Qt::LeftButton));
  qApp->removeEventFilter(&latch);
}

TEST(TopLevelWindows, MessagesAndTheColourChooserBelongToTheWindowInFront) {
  QWidget owner;
  owner.show();
  QtPlatform platform;
  platform.setDialogOwner(&owner);
  QWidget* parentSeen = nullptr;
  // Closes the dialog once it is up, noting whose it is.
  auto closeWhenUp = [&] {
    auto* poll = new QTimer(&owner);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        parentSeen = modal->parentWidget();
        modal->close();
        poll->deleteLater();
      }
    });
    poll->start(5);
  };
  closeWhenUp();
  platform.tell(MessageIcon::Warning, "Title", "Text");
  EXPECT_EQ(parentSeen, &owner);
  parentSeen = nullptr;
  closeWhenUp();
  platform.askYesNo("Title", "Question?");
  EXPECT_EQ(parentSeen, &owner);
  parentSeen = nullptr;
  closeWhenUp();
  platform.chooseColour(Qt::red);
  EXPECT_EQ(parentSeen, &owner);
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/qtplatform.h"

namespace {
void press(QWidget& widget, Qt::MouseButton button) {
  QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), button, button,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}
}  // namespace

TEST(ButtonLatch, CountsPressesOnTheWatchedWindowOnlyAndEachOnce) {
  QWidget mainWindow;
  QWidget* slide = new QWidget(&mainWindow);
  QWidget index;
  ButtonLatch latch;
  qApp->installEventFilter(&latch);
  latch.watch(&mainWindow);

  press(index, Qt::LeftButton);  // taken by the index: never a click on the slide
  EXPECT_FALSE(latch.take(Qt::LeftButton));
  press(*slide, Qt::LeftButton);
  press(index, Qt::RightButton);
  EXPECT_TRUE(latch.take(Qt::LeftButton));
  EXPECT_FALSE(latch.take(Qt::LeftButton));
  EXPECT_FALSE(latch.take(Qt::RightButton));
  qApp->removeEventFilter(&latch);
}

// The window system hands one press to the window, then to the widget under it and on to
// the widgets behind; a focus change it causes may look at the buttons in between.
TEST(ButtonLatch, OnePressSeenAgainAfterALookIsNotASecondPress) {
  QWidget mainWindow;
  ButtonLatch latch;
  qApp->installEventFilter(&latch);
  latch.watch(&mainWindow);
  auto pressAt = [&](quint64 time) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    event.setTimestamp(time);
    QApplication::sendEvent(&mainWindow, &event);
  };
  pressAt(1000);
  EXPECT_TRUE(latch.take(Qt::RightButton));
  pressAt(1000);  // the same press, further along its way
  EXPECT_FALSE(latch.take(Qt::RightButton));
  pressAt(1250);  // the next click
  EXPECT_TRUE(latch.take(Qt::RightButton));
  qApp->removeEventFilter(&latch);
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "desktop/qtplatform.h"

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

// An ordinary click spans a tick of the poller now and then; held on, a button repeats as a
// held key does, after the key-repeat delay. The poller looks every 100 ms, at any phase.
TEST(ButtonLatch, AClickCountsOnceAndAButtonHeldPastTheDelayRepeats) {
  QWidget mainWindow;
  qint64 now = 0;
  Qt::MouseButtons buttons;
  ButtonLatch latch({[&] { return now; }, [&] { return buttons; }});
  qApp->installEventFilter(&latch);
  latch.watch(&mainWindow);
  struct Case {
    int heldMs;
    int minCounted, maxCounted;
  };
  for (const Case& c :
       {Case{40, 1, 1}, Case{90, 1, 1}, Case{150, 1, 1}, Case{300, 1, 1}, Case{1500, 9, 11}}) {
    for (const int phase : {1, 30, 70, 99}) {
      int counted = 0;
      bool quietWhileHeld = true;
      bool pressedYet = false, released = false;
      for (now = 0; now <= c.heldMs + 300; ++now) {
        if (now == 10 && !pressedYet) {
          pressedYet = true;
          buttons = Qt::LeftButton;
          QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
          event.setTimestamp(quint64(1000 * c.heldMs + phase));
          QApplication::sendEvent(&mainWindow, &event);
        }
        if (now == 10 + c.heldMs && !released) {
          released = true;
          buttons = {};
          QMouseEvent event(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
          QApplication::sendEvent(&mainWindow, &event);
        }
        if (now % 100 != phase) continue;
        const bool down = latch.take(Qt::LeftButton);
        counted += down;
        // Between the press and the repeat, the poller must see the button as held, not up.
        if (!down && pressedYet && !released && now - 10 < ButtonLatch::kRepeatDelayMs)
          quietWhileHeld = quietWhileHeld && latch.holdingQuietly();
      }
      EXPECT_GE(counted, c.minCounted) << c.heldMs << " ms at phase " << phase;
      EXPECT_LE(counted, c.maxCounted) << c.heldMs << " ms at phase " << phase;
      EXPECT_TRUE(quietWhileHeld) << c.heldMs << " ms at phase " << phase;
      EXPECT_FALSE(latch.holdingQuietly()) << "released";
    }
  }
  qApp->removeEventFilter(&latch);
}

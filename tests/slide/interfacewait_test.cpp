// The slide's picture is decoded off the interface thread, which waits with its events flowing:
// timers and painting go on, the keys that end the program get through, and every other press
// is dropped so that nothing else the slide decides runs in between.
#include "slide/interfacewait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Waits on the worker until the interface thread says so, or gives up after a while (a wait
// that never ends would hang the test).
void waitFor(const std::atomic<bool>& flag) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!flag && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

class KeyRecorder : public QWidget {
 public:
  QList<int> keys;
  int clicks = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
  void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

void press(QWidget& widget, int key) {
  QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

}  // namespace

TEST(InterfaceWait, TimersRunWhileTheWorkGoesOnAndItsResultIsThereAfter) {
  std::atomic<bool> timerRan{false};
  QTimer::singleShot(0, [&] { timerRan = true; });
  bool sawTimer = false;
  bool onOtherThread = false;
  const auto interface = std::this_thread::get_id();
  waitWithEventsFlowing([&] {
    onOtherThread = std::this_thread::get_id() != interface;
    EXPECT_TRUE(interfaceWaitsForWork() || !onOtherThread);
    waitFor(timerRan);
    sawTimer = timerRan;
  });
  EXPECT_TRUE(onOtherThread);
  EXPECT_TRUE(sawTimer) << "the interface thread did not answer while the work went on";
  EXPECT_FALSE(interfaceWaitsForWork());
}

TEST(InterfaceWait, OnlyTheKeysThatEndTheProgramGetThroughMeanwhile) {
  KeyRecorder widget;
  std::atomic<bool> delivered{false};
  waitWithEventsFlowing([&] {
    QMetaObject::invokeMethod(&widget, [&] {
      for (const int key : {Qt::Key_Right, Qt::Key_Escape, Qt::Key_Home, Qt::Key_Q, Qt::Key_End})
        press(widget, key);
      const QPointF at(1, 1);
      QCoreApplication::postEvent(
          &widget, new QMouseEvent(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton,
                                   Qt::LeftButton, Qt::NoModifier));
      QTimer::singleShot(0, [&] { delivered = true; });  // after the presses above
    });
    waitFor(delivered);
  });
  EXPECT_EQ(widget.keys, (QList<int>{Qt::Key_Escape, Qt::Key_Q, Qt::Key_End}));
  EXPECT_EQ(widget.clicks, 0);
  // Once the work is done, every key goes through again.
  press(widget, Qt::Key_Right);
  QCoreApplication::processEvents();
  EXPECT_EQ(widget.keys.last(), Qt::Key_Right);
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/qtplatform.h"

namespace {

void press(QWidget& target, Qt::MouseButton button) {
  QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), button, button,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &event);
}

}  // namespace

// A quick press on the slide's window is kept for one look; a press that closes a dialog
// (its "OK", say) is not taken for a click on the slide.
TEST(ButtonLatch, KeepsPressesOutsideDialogsOnce) {
  ButtonLatch latch;
  qApp->installEventFilter(&latch);
  QWidget slideWindow;
  QWidget dialog(nullptr, Qt::Dialog);
  QPushButton ok("OK", &dialog);

  press(ok, Qt::LeftButton);
  EXPECT_FALSE(latch.take(Qt::LeftButton));
  press(slideWindow, Qt::RightButton);
  EXPECT_FALSE(latch.take(Qt::LeftButton));
  EXPECT_TRUE(latch.take(Qt::RightButton));
  EXPECT_FALSE(latch.take(Qt::RightButton)) << "taken once";
  qApp->removeEventFilter(&latch);
}

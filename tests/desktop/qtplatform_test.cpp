#include "desktop/qtplatform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "pageview/pageview.h"

namespace {

// Sends a mouse event of this type and button to the widget, as the window system would.
void sendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button) {
  const QPointF at(10, 10);
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

void click(QWidget& widget, Qt::MouseButton button) {
  sendMouse(widget, QEvent::MouseButtonPress, button);
  sendMouse(widget, QEvent::MouseButtonRelease, button);
}

// Work posted to the event queue that posts its next link when it runs, so each round of the
// queue runs one link.
struct Chain {
  int left;
  int ran = 0;
  explicit Chain(int links) : left(links) { post(); }
  void post() {
    QMetaObject::invokeMethod(
        qApp,
        [this] {
          ++ran;
          if (--left > 0) post();
        },
        Qt::QueuedConnection);
  }
};

// A message as the rotation gives it, naming files whose names look like markup.
QString rotationText() {
  return QStringLiteral(
      "There is already a file named <img src=x.bmp width=9999 height=9999>.jpg in this folder, "
      "so <b>bold & <i>it.bmp was not rotated. &amp;");
}

}  // namespace

TEST(QtPlatform, AClickBetweenTwoLooksCountsOnceForItsButton) {
  QtPlatform platform;
  PageView view;  // the slide takes its mouse events for itself; the latch still sees them
  EXPECT_FALSE(platform.leftButtonDown());

  click(view, Qt::LeftButton);
  EXPECT_TRUE(platform.leftButtonDown()) << "a click shorter than a tick";
  EXPECT_FALSE(platform.leftButtonDown()) << "counted once, not queued";
  EXPECT_FALSE(platform.rightButtonDown());

  click(view, Qt::RightButton);
  click(view, Qt::RightButton);
  EXPECT_FALSE(platform.leftButtonDown());
  EXPECT_TRUE(platform.rightButtonDown());
  EXPECT_FALSE(platform.rightButtonDown()) << "two clicks between looks are one";

  sendMouse(view, QEvent::MouseButtonDblClick, Qt::LeftButton);
  EXPECT_TRUE(platform.leftButtonDown()) << "the second press of a double click";
  sendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton);
  sendMouse(view, QEvent::MouseMove, Qt::NoButton);
  EXPECT_FALSE(platform.leftButtonDown()) << "a release or a move is no press";
}

// A press that closes a dialog (its "OK", say) is no click on the slide; presses made while no
// one looked at the buttons can be dropped.
TEST(QtPlatform, PressesInDialogsDoNotCountAndOthersCanBeForgotten) {
  QtPlatform platform;
  PageView view;
  platform.readButtonsOf(&view);  // the slide's window, as the program sets it
  QWidget dialog(nullptr, Qt::Dialog);
  QPushButton ok("OK", &dialog);
  click(ok, Qt::LeftButton);
  EXPECT_FALSE(platform.leftButtonDown());

  click(view, Qt::LeftButton);
  click(view, Qt::RightButton);
  platform.forgetButtonPresses();
  EXPECT_FALSE(platform.leftButtonDown());
  EXPECT_FALSE(platform.rightButtonDown());
}

TEST(QtPlatform, YieldRunsUpToItsRoundsOfTheQueue) {
  QtPlatform platform;
  Chain chain(10);
  platform.yield(3);
  EXPECT_EQ(chain.ran, 3);
  platform.yield(100);  // stops once the queue is empty
  EXPECT_EQ(chain.ran, 10);
  platform.yield(1000);  // an empty queue returns at once
  EXPECT_EQ(chain.ran, 10);
}

// Messages quote file names, which may hold markup: the box shows the characters as they are.
TEST(QtPlatform, MessagesShowMarkupInNamesLiterally) {
  QtPlatform platform;
  const QString text = rotationText();
  for (int kind = 0; kind < 2; ++kind) {
    QString shown;
    int height = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      auto* label = box->findChild<QLabel*>("qt_msgbox_label");
      if (label) shown = label->text(), height = label->sizeHint().height();
      box->done(0);
    });
    if (kind == 0)
      platform.tell(MessageIcon::Warning, "Kavel", text);
    else
      platform.askYesNo("Kavel", text);
    EXPECT_EQ(shown, text) << kind;
    // A rich-text box would draw the named picture 9999 pixels wide, or the bold part.
    EXPECT_GT(height, 0);
    EXPECT_LT(height, 200) << kind;
  }
}

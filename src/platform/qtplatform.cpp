#include "platform/qtplatform.h"

#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QEventLoop>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "platform/backgroundwrite.h"
#include "platform/desktopscreensaver.h"

QSize QtPlatform::screenPixels() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(800, 600);
}

std::optional<QPoint> QtPlatform::cursorPixels() {
  return QCursor::pos();
}

void QtPlatform::moveCursorPixels(QPoint position) {
  // The window system keeps the cursor on the screen; clamp as it would.
  const QSize screen = screenPixels();
  position.setX(std::clamp(position.x(), 0, screen.width() - 1));
  position.setY(std::clamp(position.y(), 0, screen.height() - 1));
  QCursor::setPos(position);
}

bool ButtonLatch::take(Qt::MouseButton button) {
  const bool down = pressed_.testFlag(button) ||
                    (held_.testFlag(button) && QGuiApplication::mouseButtons().testFlag(button));
  pressed_.setFlag(button, false);
  return down;
}

// The filter sees a press twice, on the window system's window and on the widget.
bool ButtonLatch::onWatchedWindow(QObject* target) const {
  if (!window_) return true;
  if (const auto* widget = qobject_cast<const QWidget*>(target)) return widget->window() == window_;
  if (const auto* window = qobject_cast<const QWindow*>(target))
    return window == window_->windowHandle();
  return false;
}

bool ButtonLatch::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseButtonRelease)
    return false;
  const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
  if (type == QEvent::MouseButtonRelease)
    held_.setFlag(button, false);
  else if (onWatchedWindow(watched)) {
    pressed_ |= button;
    held_ |= button;
  }
  return false;
}

QtPlatform::QtPlatform() {
  QCoreApplication::instance()->installEventFilter(&latch_);
}

// Qt tracks the buttons from the events it has delivered: the state as it is now, plus a
// press since the last look, never a queue of clicks.
bool QtPlatform::leftButtonDown() {
  return latch_.take(Qt::LeftButton);
}
bool QtPlatform::rightButtonDown() {
  return latch_.take(Qt::RightButton);
}

void QtPlatform::forgetButtonPresses() {
  latch_.forget();
}

void QtPlatform::beep() {
  QApplication::beep();
}

bool QtPlatform::askYesNo(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void QtPlatform::tell(MessageIcon icon, const QString& title, const QString& text) {
  static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::Information, QMessageBox::Warning,
                                                 QMessageBox::Critical};
  QMessageBox box(kIcons[int(icon)], title, text, QMessageBox::Ok);
  box.exec();
}

std::optional<QColor> QtPlatform::chooseColour(const QColor& initial) {
  QColor chosen = QColorDialog::getColor(initial);
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

ScreenSaver& QtPlatform::screenSaver() {
  if (!screenSaver_) screenSaver_ = std::make_unique<DesktopScreenSaver>();
  return *screenSaver_;
}

// Rounds after the queue ran dry would only spin: stop at the first round that found nothing.
void QtPlatform::yield(int times) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  for (int i = 0; i < times; ++i) {
    if (!dispatcher) {
      QCoreApplication::processEvents();
      continue;
    }
    if (!dispatcher->processEvents(QEventLoop::AllEvents)) break;
  }
}

void QtPlatform::waitUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtPlatform::pause(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void QtPlatform::endProcess() {
  // Every file we own was written whole and closed when it changed; only the slide bitmap of
  // the last step may still be on its way.
  finishBackgroundWrites();
  std::fflush(nullptr);
  _exit(0);
}

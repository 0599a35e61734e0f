#include "desktop/qtplatform.h"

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
#include <chrono>

#include "desktop/desktopscreensaver.h"
#include "desktop/dialogcount.h"
#include "desktop/processend.h"
#include "desktop/screenchoice.h"
#include "desktop/windowsystem.h"

QSize QtPlatform::screenPixels() {
  return screen_ ? screen_->geometry().size() : QSize(800, 600);
}

QPoint QtPlatform::screenOrigin() {
  return screen_ ? screen_->geometry().topLeft() : QPoint();
}

void QtPlatform::placeOnScreen(QWidget* window) {
  if (screen_) window->setScreen(screen_);
}

// X11 tells where the pointer is wherever it is, on the whole desktop; Wayland only while it
// is over one of our windows, and then in that window's own coordinates. Either way the
// program sees it in the pixels of its own monitor.
std::optional<QPoint> QtPlatform::cursorPixels() {
  if (pointerMovable_) return QCursor::pos() - screenOrigin();
  return pointer_.position();
}

void QtPlatform::moveCursorPixels(QPoint position) {
  if (!pointerMovable_) return;  // Wayland refuses, and Qt would warn at every try
  // The cursor stays on our monitor: clamp as the window system would at a screen's edge.
  const QSize screen = screenPixels();
  position.setX(std::clamp(position.x(), 0, screen.width() - 1));
  position.setY(std::clamp(position.y(), 0, screen.height() - 1));
  QCursor::setPos(position + screenOrigin());
}

ButtonLatch::ButtonLatch()
    : ButtonLatch(Sources{[] {
                            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
                          },
                          [] { return QGuiApplication::mouseButtons(); }}) {}

// Qt's own view of the buttons guards against a release that never reached us (the window
// system gave the pointer to another client meanwhile).
bool ButtonLatch::stillHeld(Qt::MouseButton button) const {
  return held_.testFlag(button) && sources_.buttonsNow().testFlag(button);
}

bool ButtonLatch::repeating(Qt::MouseButton button) const {
  return stillHeld(button) && sources_.nowMs() - heldSinceMs_ >= kRepeatDelayMs;
}

bool ButtonLatch::take(Qt::MouseButton button) {
  const bool down = pressed_.testFlag(button) || repeating(button);
  pressed_.setFlag(button, false);
  return down;
}

bool ButtonLatch::holdingQuietly() const {
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
    if (!pressed_.testFlag(button) && stillHeld(button) && !repeating(button)) return true;
  return false;
}

bool ButtonLatch::inIgnoredPart(const QWidget* widget) const {
  return ignored_ && widget && (widget == ignored_ || ignored_->isAncestorOf(widget));
}

// The filter sees a press twice, on the window system's window and on the widget; the first
// comes before the keyboard focus moves, so a focus change the press causes can read it.
bool ButtonLatch::onWatchedWindow(QObject* target, const QEvent* event) const {
  if (!window_) return true;
  if (const auto* widget = qobject_cast<const QWidget*>(target))
    return widget->window() == window_ && !inIgnoredPart(widget);
  if (const auto* window = qobject_cast<const QWindow*>(target)) {
    if (window != window_->windowHandle()) return false;
    const QPoint at = static_cast<const QMouseEvent*>(event)->position().toPoint();
    return !inIgnoredPart(window_->childAt(at));
  }
  return false;
}

bool ButtonLatch::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseButtonRelease)
    return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const Qt::MouseButton button = mouse->button();
  if (type == QEvent::MouseButtonRelease) {
    held_.setFlag(button, false);
    return false;
  }
  // One press reaches the filter several times (the window, the widget, the widgets behind
  // it, the double click), all with its time; a focus change it causes may read it in between,
  // and it must not count again after that.
  const bool seenBefore =
      mouse->timestamp() != 0 && mouse->timestamp() == lastPressTime_ && button == lastPressButton_;
  if (!seenBefore && onWatchedWindow(watched, event)) {
    pressed_ |= button;
    held_ |= button;
    lastPressTime_ = mouse->timestamp();
    heldSinceMs_ = sources_.nowMs();
    lastPressButton_ = button;
  }
  return false;
}

QtPlatform::QtPlatform(std::optional<int> screen) : pointerMovable_(!waylandSession()) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  QList<QRect> places;
  for (const QScreen* each : screens) places << each->geometry();
  // Wayland tells no program where the pointer is before it enters one of its windows.
  const std::optional<QPoint> pointer =
      pointerMovable_ ? std::optional<QPoint>(QCursor::pos()) : std::nullopt;
  const int chosen = screenToOpenOn(places, screen, pointer,
                                    int(screens.indexOf(QGuiApplication::primaryScreen())));
  screen_ = chosen >= 0 ? screens[chosen] : nullptr;
  screenFound_ = !screen || chosen == *screen;
  QCoreApplication::instance()->installEventFilter(&latch_);
  QCoreApplication::instance()->installEventFilter(&pointer_);
}

void QtPlatform::readButtonsOf(const QWidget* window) {
  latch_.watch(window);
  pointer_.watch(window);
}

void QtPlatform::hidePointerUntilMoved() {
  pointer_.hideUntilMoved();
}

// A message box or colour chooser without an owner is a window of its own, which a Wayland
// compositor may well put behind the full-screen slide; with one, every desktop keeps it in
// front of its owner.
QWidget* QtPlatform::dialogOwner() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return owner_;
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

// Shown and made the active window before it waits, so that it has the keyboard also where
// no window manager gives it (a bare X server).
static int runInFront(QDialog& dialog) {
  const DialogOnScreen up;
  dialog.show();
  dialog.activateWindow();
  return dialog.exec();
}

bool QtPlatform::askYesNo(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No,
                  dialogOwner());
  box.setTextFormat(Qt::PlainText);  // messages quote file names, which may hold markup
  return runInFront(box) == QMessageBox::Yes;
}

void QtPlatform::tell(MessageIcon icon, const QString& title, const QString& text) {
  static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::Information, QMessageBox::Warning,
                                                 QMessageBox::Critical};
  QMessageBox box(kIcons[int(icon)], title, text, QMessageBox::Ok, dialogOwner());
  box.setTextFormat(Qt::PlainText);
  runInFront(box);
}

std::optional<QColor> QtPlatform::chooseColour(const QColor& initial) {
  const DialogOnScreen up;
  QColor chosen = QColorDialog::getColor(initial, dialogOwner());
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
  endProcessAfterWrites(0);
}

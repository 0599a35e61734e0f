#include "desktop/pointertracker.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

PointerTracker::~PointerTracker() {
  if (hidden_) QApplication::restoreOverrideCursor();
}

// The window system's window of the main window: every pointer event over it comes there
// first, whichever widget it is for, and in the window's own coordinates.
bool PointerTracker::onWatchedWindow(const QObject* target) const {
  return window_ && window_->windowHandle() && target == window_->windowHandle();
}

bool PointerTracker::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool pointerEvent = type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
                            type == QEvent::MouseButtonRelease || type == QEvent::Enter;
  if (!pointerEvent || !onWatchedWindow(watched)) return false;
  // The main window covers the screen from its top-left corner: its coordinates are the
  // screen's, whatever the window system says of the window's place.
  const QPoint at =
      static_cast<QSinglePointEvent*>(event)->position().toPoint() + window_->geometry().topLeft();
  if (hidden_ && type == QEvent::MouseMove && at != hiddenAt_) showAgain();
  position_ = at;
  return false;
}

void PointerTracker::hideUntilMoved() {
  if (hidden_) return;
  hidden_ = true;
  hiddenAt_ = position_.value_or(QPoint(-1, -1));
  QApplication::setOverrideCursor(Qt::BlankCursor);
}

void PointerTracker::showAgain() {
  hidden_ = false;
  QApplication::restoreOverrideCursor();
}

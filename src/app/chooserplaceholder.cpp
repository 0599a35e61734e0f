/*
 * Shows a given window centred on the primary screen at half the screen's size. It filters the
 * window's events so that Escape or a mouse press closes it and runs the closed callback.
 */
#include "app/chooserplaceholder.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

ChooserPlaceholder::ChooserPlaceholder(QWidget& window, std::function<void()> closed)
    : window_(window), closed_(std::move(closed)) {
  window_.installEventFilter(this);
}

void ChooserPlaceholder::open() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, an 800 x 600 area is used, which gives a 400 x 300 window.
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
  const QSize size(area.width() / 2, area.height() / 2);
  window_.setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
  window_.show();
  window_.raise();
  window_.activateWindow();
}

bool ChooserPlaceholder::eventFilter(QObject*, QEvent* event) {
  const bool escape =
      event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
  // Other events pass on to the window. The handled ones are consumed by returning true.
  if (!escape && event->type() != QEvent::MouseButtonPress) return false;
  window_.close();
  if (closed_) closed_();
  return true;
}

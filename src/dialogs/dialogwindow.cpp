#include "dialogs/dialogwindow.h"

#include <QCloseEvent>
#include <QScreen>
#include <QTimer>

#include "core/twips.h"

DialogWindow::DialogWindow(QWidget* owner, QSize twips, Qt::WindowFlags extraFlags)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | extraFlags) {
  setFixedSize(twipSizeToPixels(twips.width()), twipSizeToPixels(twips.height()));
}

void DialogWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
  // After the window manager has finished minimising: undoing it inside its own change
  // would be overridden.
  QTimer::singleShot(0, this, [this] {
    for (QWidget* window :
         {parentWidget() ? parentWidget()->window() : nullptr, static_cast<QWidget*>(this)}) {
      if (!window || !window->isMinimized()) continue;
      window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
      window->show();
    }
    raise();
    activateWindow();
  });
}

// The window system's close (a keyboard shortcut of the desktop, say) is refused; the
// program's own close() still closes.
void DialogWindow::closeEvent(QCloseEvent* event) {
  if (event->spontaneous())
    event->ignore();
  else
    QWidget::closeEvent(event);
}

void DialogWindow::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) onScreen_.emplace();
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  QWidget::showEvent(event);
}

void DialogWindow::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) onScreen_.reset();
  QWidget::hideEvent(event);
}

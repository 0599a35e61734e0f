#include "dialogs/dialogwindow.h"

#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "core/twips.h"
#include "platform/windowsystem.h"

DialogWindow::DialogWindow(QWidget* owner, QSize twips, Qt::WindowFlags extraFlags)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | extraFlags) {
  setFixedSize(twipSizeToPixels(twips.width()), twipSizeToPixels(twips.height()));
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
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  QWidget::showEvent(event);
}

// A Wayland compositor may keep the keyboard with a hidden window that still exists (weston
// does), and no program may take it back: the window goes, and the compositor hands the
// keyboard on to the main window. It is made afresh at the next show.
void DialogWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!waylandSession()) return;
  QTimer::singleShot(0, this, [this] {
    if (!isVisible() && windowHandle()) windowHandle()->destroy();
  });
}

#include "dialogs/dialogwindow.h"

#include <QCloseEvent>
#include <QScreen>

#include "core/twips.h"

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

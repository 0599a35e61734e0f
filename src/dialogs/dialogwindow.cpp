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
  if (event->type() == QEvent::WindowStateChange && isMinimized()) comeBackSoon();
}

// The owner minimised on its own (a window manager minimises a dialog's owner with it, and the
// two state changes may arrive in either order) brings the dialog back as well.
bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && onScreen_ && watched == ownerWindow() &&
      ownerWindow()->isMinimized())
    comeBackSoon();
  return QWidget::eventFilter(watched, event);
}

// After the window manager has finished minimising: undoing it inside its own change would be
// overridden. Asked again a moment later, for a window manager still busy with the first.
void DialogWindow::comeBackSoon() {
  for (const int delayMs : {0, 250, 1000})
    QTimer::singleShot(delayMs, this, [this] { comeBack(); });
}

void DialogWindow::comeBack() {
  if (!onScreen_) return;
  bool restored = false;
  for (QWidget* window : {ownerWindow(), static_cast<QWidget*>(this)}) {
    if (!window || !window->isMinimized()) continue;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    restored = true;
  }
  if (!restored) return;
  raise();
  activateWindow();
}

QWidget* DialogWindow::ownerWindow() const {
  return parentWidget() ? parentWidget()->window() : nullptr;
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
  // Placed when the program shows it; one the window system brings back (after it was
  // minimised) stays where it was.
  if (!event->spontaneous()) {
    onScreen_.emplace();
    if (QWidget* owner = ownerWindow()) owner->installEventFilter(this);
    move(placeCentred(size(), ownerArea()));
  }
  QWidget::showEvent(event);
}

// Over the owner when it is on screen (the main window: the whole screen, or less on a desktop
// that keeps a panel for itself), else over the screen.
QRect DialogWindow::ownerArea() const {
  const QWidget* owner = ownerWindow();
  if (owner && owner->isVisible() && !owner->isMinimized()) return owner->frameGeometry();
  const QScreen* screen = this->screen();
  return screen ? screen->geometry() : QRect();
}

QPoint placeCentred(QSize dialog, const QRect& area) {
  return area.topLeft() +
         QPoint((area.width() - dialog.width()) / 2, (area.height() - dialog.height()) / 2);
}

void DialogWindow::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) {
    onScreen_.reset();
    if (QWidget* owner = ownerWindow()) owner->removeEventFilter(this);
  }
  QWidget::hideEvent(event);
}

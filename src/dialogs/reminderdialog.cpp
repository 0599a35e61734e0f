#include "dialogs/reminderdialog.h"

ReminderDialog::ReminderDialog() : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QString(33, ' ') + "Reminder");
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
}

void ReminderDialog::setTopmost(bool topmost) {
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
  if (visible) show();  // changing the flags hides a window
  if (topmost && visible) raise();
}

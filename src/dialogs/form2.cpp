/*
 * A white, always-on-top dialog titled "Reminder", padded with leading spaces.
 */
#include "dialogs/form2.h"

Form2::Form2() : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QString(33, ' ') + "Reminder");
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
}

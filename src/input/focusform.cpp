#include "input/focusform.h"

#include <QKeyEvent>

#include "core/virtualkeys.h"

FocusForm::FocusForm()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setWindowTitle("Kavel keyboard");
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
  setFocusPolicy(Qt::StrongFocus);
  move(0, 0);
}

void FocusForm::keyPressEvent(QKeyEvent* event) {
  emit keyDown(virtualKeyFromQt(event->key()));
}

void FocusForm::focusOutEvent(QFocusEvent*) {
  emit focusLost();
}

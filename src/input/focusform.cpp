#include "input/focusform.h"

#include <QKeyEvent>

#include "core/virtualkeys.h"

FocusForm::FocusForm(QWidget* host) : QWidget(host) {
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
  setFocusPolicy(Qt::StrongFocus);
  move(0, 0);
  hide();  // until start-up hands it the keyboard
}

// Taken here, a key goes no further: the main window's own handler must not see it again.
void FocusForm::keyPressEvent(QKeyEvent* event) {
  emit keyDown(virtualKeyFromQt(event->key()));
}

void FocusForm::focusOutEvent(QFocusEvent*) {
  emit focusLost();
}

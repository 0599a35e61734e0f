/*
 * A frameless, always-on-top tool window at the top-left corner that takes the keyboard focus,
 * passes each key on as a virtual-key code, and signals when it loses focus.
 */
#include "input/formdot.h"

#include <QKeyEvent>

#include "input/virtualkeys.h"

FormDot::FormDot()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setWindowTitle("FormDot");
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
  setFocusPolicy(Qt::StrongFocus);
  move(0, 0);
}

void FormDot::keyPressEvent(QKeyEvent* event) { emit keyDown(virtualKeyFromQt(event->key())); }

void FormDot::focusOutEvent(QFocusEvent*) { emit focusLost(); }

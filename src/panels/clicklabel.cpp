/*
 * Accepts every mouse press on the label and reports it as pressed.
 */
#include "panels/clicklabel.h"

#include <QMouseEvent>

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  event->accept();
  emit pressed();
}

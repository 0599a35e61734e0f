/*
 * Paints the panel from its kept picture and passes mouse presses and moves on as signals. The
 * picture is made when first asked for at the panel's size.
 */
#include "panels/flappanel.h"

#include <QPainter>

FlapPanel::FlapPanel(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {
  // Tracking on, so mouseMoved fires with no button held.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& FlapPanel::drawing() {
  // Never smaller than 1 x 1, so a panel not yet laid out still has a picture.
  const QSize wanted = size().expandedTo(QSize(1, 1));
  if (drawing_.size() != wanted) {
    drawing_ = QImage(wanted, QImage::Format_RGB32);
    drawing_.fill(colour_);
  }
  return drawing_;
}

void FlapPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, drawing());
}

void FlapPanel::mousePressEvent(QMouseEvent*) {
  emit mousePressed();
}
void FlapPanel::mouseMoveEvent(QMouseEvent*) {
  emit mouseMoved();
}

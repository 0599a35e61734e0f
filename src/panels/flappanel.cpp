#include "panels/flappanel.h"

#include <QPainter>

FlapPanel::FlapPanel(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FlapPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), colour_);
}

void FlapPanel::mousePressEvent(QMouseEvent*) {
  emit mousePressed();
}
void FlapPanel::mouseMoveEvent(QMouseEvent*) {
  emit mouseMoved();
}

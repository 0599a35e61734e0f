/*
 * Paints the fixed warning lines in two colours that can be set, and passes mouse movement on as a
 * signal. printWarning only stores the colours and asks for a repaint.
 */
#include "transitions/timingwarningbox.h"

#include <QPainter>

#include "look/designfonts.h"

QStringList timingWarningLines() {
  return {
      "",
      "        WARNING",
      "",
      "",
      "  The time between",
      "  pictures needs to",
      "    be greater than",
      "        or equal to",
      "    the duration of",
      "              the",
      "  transitional effect",
  };
}

TimingWarningBox::TimingWarningBox(QWidget* parent) : QWidget(parent) {
  setFont(designFont(DesignFace::MsSansSerif, 12, true));
  // Without tracking, moves with no button held would not reach mouseMoveEvent.
  setMouseTracking(true);
  // paintEvent fills the whole rectangle, so nothing underneath needs drawing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TimingWarningBox::printWarning(const QColor& background, const QColor& text) {
  background_ = background;
  text_ = text;
  update();
}

// Line after line from the top-left corner, each as high as the font's lines.
void TimingWarningBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  painter.setPen(text_);
  painter.setFont(font());
  const QFontMetrics metrics(font());
  int y = 0;
  for (const QString& line : timingWarningLines()) {
    // drawText takes the baseline, so each line's top is offset by the ascent.
    painter.drawText(0, y + metrics.ascent(), line);
    y += metrics.height();
  }
}

void TimingWarningBox::mouseMoveEvent(QMouseEvent*) {
  emit mouseMoved();
}

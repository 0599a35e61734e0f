#include "slide/captionstrip.h"

#include <QPainter>

#include "look/designscale.h"

// Draws the caption as one unwrapped line, top-left, over a filled back colour, and reports every
// mouse move over it, with or without a button pressed; setBackColour repaints at once.
CaptionStrip::CaptionStrip(QWidget* parent) : QWidget(parent) {
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(designPoints(8.25));
  setFont(font);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionStrip::setBackColour(const QColor& colour) {
  back_ = colour;
  update();
}

void CaptionStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), back_);
  // Empty text still paints the back colour, which the widget needs because it is marked opaque.
  if (text_.isEmpty()) return;
  painter.setPen(fore_);
  painter.drawText(rect().adjusted(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   text_);
}

void CaptionStrip::mouseMoveEvent(QMouseEvent*) {
  emit mouseMoved();
}

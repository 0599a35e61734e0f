/*
 * A band along the bottom of the slide that shows one elided line of text. It filters the slide's
 * events, so each resize of the slide places it again, while mouse events pass through to the
 * slide.
 */
#include "slide/infobar.h"

#include <QEvent>
#include <QPainter>

InfoBar::InfoBar(QWidget* slide) : QWidget(slide) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  slide->installEventFilter(this);  // follows the slide's size
  hide();
}

void InfoBar::showText(const QString& text, const QColor& back, const QColor& fore) {
  text_ = text;
  back_ = back;
  fore_ = fore;
  place();
  show();
  raise();
  update();
}

// A line and a half of the font high, across the whole slide at its bottom.
void InfoBar::place() {
  const QWidget* slide = parentWidget();
  // A font 16 pixels high gives a band 24 pixels high.
  const int height = fontMetrics().height() * 3 / 2;
  setGeometry(0, slide->height() - height, slide->width(), height);
}

bool InfoBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  // Returning false lets the slide still handle its own resize.
  return false;
}

void InfoBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), back_);
  painter.setPen(fore_);
  const int margin = fontMetrics().averageCharWidth();
  const QRect box = rect().adjusted(margin, 0, -margin, 0);
  const QString shown = fontMetrics().elidedText(text_, Qt::ElideRight, box.width());
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

#include "index/thumbnailslot.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "look/designscale.h"

ThumbnailSlot::ThumbnailSlot(int slot, QWidget* parent) : QWidget(parent), slot_(slot) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ThumbnailSlot::setImage(const QImage& image) {
  image_ = image;
  const QSize inside = size() - QSize(2, 2);
  shown_ = image.isNull() || inside.isEmpty()
               ? QImage()
               : image.scaled(inside, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  update();
}

void ThumbnailSlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRect inside = rect().adjusted(1, 1, -1, -1);
  if (shown_.isNull())
    painter.fillRect(inside, Qt::white);
  else
    painter.drawImage(inside.topLeft(), shown_);
}

// Taken here, so that a press on a slot is not a press on the window behind it.
void ThumbnailSlot::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

void ThumbnailSlot::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (rect().contains(event->position().toPoint())) emit released(slot_);
}

ThumbnailCaption::ThumbnailCaption(int slot, int widthLimit, QWidget* parent)
    : QLabel(parent), slot_(slot), widthLimit_(widthLimit) {
  setTextFormat(Qt::PlainText);  // a file name is text, whatever markup it holds
  QFont font("Small Fonts");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(designPoints(6.75));
  setFont(font);
}

void ThumbnailCaption::setCaption(const QString& text) {
  caption_ = text;
  // Cut in the middle, as a long name is, so that the extension stays readable.
  setText(QFontMetrics(font()).elidedText(text, Qt::ElideMiddle, widthLimit_));
  adjustSize();
  if (width() > widthLimit_) resize(widthLimit_, height());
}

void ThumbnailCaption::mousePressEvent(QMouseEvent* event) {
  event->accept();
  emit pressed(slot_);
}

// The press did the work; its release must not reach the window as a click on the background.
void ThumbnailCaption::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
}

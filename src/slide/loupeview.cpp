/*
 * Draws the loupe as a child widget covering the whole slide. It filters the slide's events to
 * match its size and follow the mouse, repainting on each move. It draws the picture in device
 * pixels at the origin loupeOrigin gives, over the surround colour.
 */
#include "slide/loupeview.h"

#include <QMouseEvent>
#include <QPainter>

#include "slide/loupe.h"

LoupeView::LoupeView(QWidget* slide) : QWidget(slide) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  slide->installEventFilter(this);  // its moves and its size
  hide();
}

void LoupeView::showPicture(const QImage& picture, const QRect& pictureOnSlide,
                            const QColor& surround) {
  picture_ = picture;
  onSlide_ = pictureOnSlide;
  surround_ = surround;
  // The pointer is read now so the first paint is placed correctly before any move arrives.
  pointer_ = parentWidget()->mapFromGlobal(QCursor::pos());
  setGeometry(parentWidget()->rect());
  show();
  raise();
  update();
}

void LoupeView::release() {
  hide();
  picture_ = QImage();
}

void LoupeView::pointAt(QPoint pointer) {
  pointer_ = pointer;
  update();
}

bool LoupeView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parentWidget()) return false;
  if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  if (event->type() == QEvent::MouseMove && isVisible())
    pointAt(static_cast<QMouseEvent*>(event)->position().toPoint());
  return false;
}

void LoupeView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), surround_);
  if (picture_.isNull()) return;
  const qreal ratio = devicePixelRatioF();
  const QPoint origin = loupeOrigin(pointer_, onSlide_, picture_.size(), ratio);
  // In device pixels: one picture pixel to one screen pixel.
  painter.save();
  // Scaling by 1/ratio makes one picture pixel one device pixel: at ratio 2, a 4000-pixel picture
  // covers 2000 logical pixels.
  painter.scale(1.0 / ratio, 1.0 / ratio);
  painter.drawImage(origin, picture_);
  painter.restore();
}

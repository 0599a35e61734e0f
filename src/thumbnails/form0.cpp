/*
 * Builds the frameless black index window: a page area with a vertical scroll bar inside it, and a
 * rotation strip, sized from twip constants. Key presses and mouse releases leave the window as
 * signals.
 */
#include "thumbnails/form0.h"

#include <QKeyEvent>

#include "input/virtualkeys.h"
#include "platform/twips.h"

namespace {
constexpr int kScrollBarWidth = 255;  // twips
constexpr int kRotateStripHeight = 600;
}  // namespace

Form0::Form0() : QWidget(nullptr, Qt::FramelessWindowHint) {
  setWindowTitle("Slides");
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::black));
  Picture1 = new QWidget(this);
  Picture1->setAutoFillBackground(true);
  VScroll1 = new QScrollBar(Qt::Vertical, Picture1);
  // Only the width comes from twips; the scroll bar keeps its current height.
  VScroll1->resize(twipSizeToPixels(kScrollBarWidth), VScroll1->height());
  PictureRotateBack = new QWidget(this);
  PictureRotateBack->resize(PictureRotateBack->width(), twipSizeToPixels(kRotateStripHeight));
}

// Qt key codes are turned into virtual key numbers before the signal goes out.
void Form0::keyPressEvent(QKeyEvent* event) { emit keyDown(virtualKeyFromQt(event->key())); }

// Children without handlers of their own pass the release on to here.
void Form0::mouseReleaseEvent(QMouseEvent*) { emit mouseReleased(); }

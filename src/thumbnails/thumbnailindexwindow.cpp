/*
 * Builds the frameless black index window with its page area, scroll bar and rotation strip, and
 * sets their places in twips when layoutForScreen is called. Key presses go out as virtual key
 * codes and mouse releases as a signal.
 */
#include "thumbnails/thumbnailindexwindow.h"

#include <QKeyEvent>

#include "core/layout.h"
#include "core/twips.h"
#include "core/virtualkeys.h"

ThumbnailIndexWindow::ThumbnailIndexWindow() : QWidget(nullptr, Qt::FramelessWindowHint) {
  setWindowTitle("Slides");
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::black));
  thumbnailPanel = new QWidget(this);
  thumbnailPanel->setAutoFillBackground(true);
  pageScrollBar = new QScrollBar(Qt::Vertical, thumbnailPanel);
  // Only the width is fixed here; layoutForScreen sets the height.
  pageScrollBar->resize(twipSizeToPixels(layout::kThumbScrollBarWidth), pageScrollBar->height());
  PictureRotateBack = new QWidget(this);
  PictureRotateBack->resize(PictureRotateBack->width(),
                            twipSizeToPixels(layout::kRotateStripHeight));
}

void ThumbnailIndexWindow::layoutForScreen(int screenWidth, int screenHeight) {
  using namespace layout;
  setGeometry(0, 0, twipSizeToPixels(screenWidth), twipSizeToPixels(screenHeight));
  QWidget* panel = thumbnailPanel;
  // The panel is sized first because the scroll bar's place is taken from the panel's width.
  panel->resize(twipSizeToPixels(kThumbPageWidth), twipSizeToPixels(kThumbPageHeight));
  // Keeps the scroll bar 50 twips clear of the page area's right edge.
  pageScrollBar->move(panel->width() - pageScrollBar->width() - twipsToPixels(50),
                      pageScrollBar->y());
  pageScrollBar->resize(pageScrollBar->width(), twipSizeToPixels(kThumbScrollHeight));
  // Halved in twips before conversion: a 12000-twip screen and a 9000-twip page put the panel 1500
  // twips from the left.
  panel->move(twipsToPixels((screenWidth - kThumbPageWidth) / 2),
              twipsToPixels((screenHeight - kThumbPageHeight) / 2));
  // Runs after the panel has moved, so the strip sits right under the panel at its width.
  PictureRotateBack->resize(panel->width(), PictureRotateBack->height());
  PictureRotateBack->move(panel->x(), panel->y() + panel->height());
}

void ThumbnailIndexWindow::keyPressEvent(QKeyEvent* event) {
  // Converted so handlers can compare against the vk constants.
  emit keyDown(virtualKeyFromQt(event->key()));
}

// Children without handlers of their own pass the release on to here.
void ThumbnailIndexWindow::mouseReleaseEvent(QMouseEvent*) {
  emit mouseReleased();
}

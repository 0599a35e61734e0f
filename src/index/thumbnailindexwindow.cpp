#include "index/thumbnailindexwindow.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QWheelEvent>

#include "core/layout.h"
#include "core/twips.h"
#include "core/virtualkeys.h"
#include "index/thumbnailslot.h"
#include "look/stylecolours.h"

namespace {

QRect pixelRect(const QRect& twips) {
  return twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// Where the page line stands in the rotate strip, twips: right of the check box, ending
// under the scroll bar.
constexpr QRect kPageLine{5880, 120, 3415, 375};

QFont stripFont() {
  QFont font;
  font.setFamilies({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(designPoints(8.25));
  return font;
}

// The design's font, made smaller where this desktop's stand-in is too wide for the box.
void fitText(QCheckBox& box, const QString& text) {
  QFont font = stripFont();
  constexpr int kIndicator = 24;  // the tick box and its gap, pixels
  for (double points = 8.25; points >= 6; points -= 0.25) {
    font.setPointSizeF(designPoints(points));
    if (QFontMetrics(font).horizontalAdvance(text) + kIndicator <= box.width()) break;
  }
  box.setFont(font);
  box.setText(text);
}

}  // namespace

ThumbnailIndexWindow::ThumbnailIndexWindow(QWidget* host)
    : QWidget(host, host ? Qt::Widget : Qt::FramelessWindowHint) {
  setWindowTitle("Slides");
  setMouseTracking(true);
  if (host) hide();  // a part of the host shows only when called up
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::black));
  thumbnailPanel = new QWidget(this);
  thumbnailPanel->setAutoFillBackground(true);
  thumbnailPanel->setPalette(
      everyStyleColour(*style()));  // the face colour, not the window's black
  pageScrollBar = new QScrollBar(Qt::Vertical, thumbnailPanel);
  pageScrollBar->setRange(1, 1);
  pageScrollBar->setSingleStep(1);  // the arrows and the track both turn one page
  pageScrollBar->setPageStep(1);
  pageScrollBar->setFocusPolicy(Qt::NoFocus);  // every key goes to the window
  buildSlots();
  buildRotateStrip();
}

void ThumbnailIndexWindow::buildSlots() {
  for (int n = 1; n <= kSlotsPerPage; ++n) {
    auto* image = new ThumbnailSlot(n, thumbnailPanel);
    image->setGeometry(pixelRect(slotRect(n)));
    image->hide();
    connect(image, &ThumbnailSlot::released, this, &ThumbnailIndexWindow::thumbnailReleased);
    thumbnailImages[size_t(n - 1)] = image;
    auto* caption = new ThumbnailCaption(n, twipsToPixels(captionWidthLimit()), thumbnailPanel);
    caption->move(twipsToPixels(captionPosition(n).x()), twipsToPixels(captionPosition(n).y()));
    caption->hide();
    connect(caption, &ThumbnailCaption::pressed, this, &ThumbnailIndexWindow::captionPressed);
    thumbnailCaptions[size_t(n - 1)] = caption;
  }
}

void ThumbnailIndexWindow::buildRotateStrip() {
  PictureRotateBack = new QWidget(this);
  PictureRotateBack->setAutoFillBackground(true);
  PictureRotateBack->setPalette(QPalette(Qt::black));
  CheckRotate = new QCheckBox(PictureRotateBack);
  QPalette colours = everyStyleColour(*style());
  colours.setColor(QPalette::Window, Qt::black);
  colours.setColor(QPalette::WindowText, Qt::white);
  CheckRotate->setPalette(colours);
  CheckRotate->setGeometry(pixelRect(layout::kRotateCheckBox));
  fitText(*CheckRotate, "Clicking on thumbnail permanently rotates picture 90 degrees");
  CheckRotate->setFocusPolicy(Qt::NoFocus);
  pageLabel = new QLabel(PictureRotateBack);
  pageLabel->setObjectName("pageLabel");
  pageLabel->setTextFormat(Qt::PlainText);
  pageLabel->setFont(stripFont());
  pageLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette white = pageLabel->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  pageLabel->setPalette(white);
  pageLabel->setGeometry(pixelRect(kPageLine));
}

void ThumbnailIndexWindow::setPageLine(const QString& line) {
  pageLabel->setText(line);
}

void ThumbnailIndexWindow::layoutForScreen(int screenWidth, int screenHeight) {
  using namespace layout;
  setGeometry(0, 0, twipSizeToPixels(screenWidth), twipSizeToPixels(screenHeight));
  QWidget* panel = thumbnailPanel;
  panel->resize(twipSizeToPixels(kThumbPageWidth), twipSizeToPixels(kThumbPageHeight));
  pageScrollBar->setGeometry(
      twipsToPixels(kThumbPageWidth - kThumbScrollBarWidth - kThumbScrollRightGap),
      twipsToPixels(kThumbScrollTop), twipSizeToPixels(kThumbScrollBarWidth),
      twipSizeToPixels(kThumbScrollHeight));
  panel->move(twipsToPixels((screenWidth - kThumbPageWidth) / 2),
              twipsToPixels((screenHeight - kThumbPageHeight) / 2));
  PictureRotateBack->setGeometry(panel->x(), panel->y() + panel->height(), panel->width(),
                                 twipSizeToPixels(kRotateStripHeight));
}

void ThumbnailIndexWindow::hideAllSlots() {
  for (int i = 0; i < kSlotsPerPage; ++i) {
    thumbnailImages[size_t(i)]->hide();
    thumbnailCaptions[size_t(i)]->hide();
  }
}

void ThumbnailIndexWindow::showSlot(int slot, const QImage& thumbnail, const QString& caption) {
  ThumbnailSlot* image = thumbnailImages[size_t(slot - 1)];
  ThumbnailCaption* label = thumbnailCaptions[size_t(slot - 1)];
  image->setImage(thumbnail);
  label->setCaption(caption);
  image->show();
  label->show();
}

// Shown on the page, whether the index itself is up or not.
bool ThumbnailIndexWindow::slotShown(int slot) const {
  return thumbnailImages[size_t(slot - 1)]->isVisibleTo(this);
}

void ThumbnailIndexWindow::paintRotateBackgrounds(const QColor& colour) {
  for (QWidget* widget : std::initializer_list<QWidget*>{this, PictureRotateBack, CheckRotate}) {
    widget->setBackgroundRole(QPalette::Window);  // a check box would fill with its button colour
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
  }
}

void ThumbnailIndexWindow::setThumbnailPointer(const std::optional<QCursor>& pointer) {
  for (ThumbnailSlot* image : thumbnailImages) {
    if (pointer)
      image->setCursor(*pointer);
    else
      image->unsetCursor();
  }
}

void ThumbnailIndexWindow::keyPressEvent(QKeyEvent* event) {
  emit keyDown(virtualKeyFromQt(event->key()));
}

// The page area and the strip pass their releases on to here.
void ThumbnailIndexWindow::mouseReleaseEvent(QMouseEvent*) {
  emit mouseReleased();
}

void ThumbnailIndexWindow::mousePressEvent(QMouseEvent* event) {
  event->accept();
}
void ThumbnailIndexWindow::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
}

// Over the scroll bar the bar turns the page itself; anywhere else the turn comes here.
void ThumbnailIndexWindow::wheelEvent(QWheelEvent* event) {
  event->accept();
  emit wheelTurned(event->angleDelta().y());
}

#include "pageview/pageview.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include "files/filenames.h"
#include "files/regularfile.h"
#include "picture/pictureloader.h"

namespace {

constexpr qint64 kMaxPageBytes = 1 << 20;  // our pages are a few hundred bytes
constexpr double kMaxEffectSeconds = 60.0;

bool readPage(const QString& path, QString& text) {
  const std::unique_ptr<QFile> file = openRegularFile(path);
  if (!file) return false;
  text = decodedFileName(file->read(kMaxPageBytes));  // paths in it keep their bytes
  return true;
}

bool playable(const std::optional<PageEffect>& effect) {
  return effect && effect->transition >= 0 && effect->transition <= kBlendEffect &&
         effect->seconds > 0.0;
}

}  // namespace

PageView::PageView(QWidget* parent) : QWidget(parent) {
  monotonic_.start();
  clock_ = [this] { return monotonic_.elapsed(); };
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);  // a click takes the keyboard focus, as a browser does
  setMouseTracking(true);          // moves over the slide stay here, as in a browser
  frameTimer_.setTimerType(Qt::PreciseTimer);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
  frameTimer_.setInterval(int(1000.0 / rate));
  connect(&frameTimer_, &QTimer::timeout, this, &PageView::advanceEffect);
}

// The page at the screen's device pixels; the painter places the bitmap in logical pixels.
QImage PageView::renderPage(const QImage& bitmap) const {
  QSize size = this->size();
  if (size.isEmpty())
    size = bitmap.isNull() ? QSize(1, 1) : bitmap.deviceIndependentSize().toSize();
  const qreal ratio = devicePixelRatioF();
  // A bitmap that covers the whole page is the page: no 33 MB canvas to clear and fill on a
  // 4K screen for every step.
  if (bitmap.format() == QImage::Format_RGB32 && bitmap.size() == size * ratio &&
      bitmap.devicePixelRatio() == ratio)
    return bitmap;
  QImage page(size * ratio, QImage::Format_RGB32);
  page.setDevicePixelRatio(ratio);
  page.fill(background_);
  if (!bitmap.isNull()) {
    QPainter painter(&page);
    painter.drawImage(0, 0, bitmap);
  }
  return page;
}

void PageView::Navigate(const QString& address) {
  Navigate(address, QString(), QImage());
}

void PageView::Navigate(const QString& address, const QString& bitmapPath, const QImage& bitmap) {
  busy_ = true;
  QString text;
  if (readPage(pathFromAddress(address), text))  // a failed navigation leaves the page on show
    ShowPage(address, text, bitmapPath, bitmap);
  busy_ = false;
}

void PageView::ShowPage(const QString& address, const QString& text, const QString& bitmapPath,
                        const QImage& bitmap) {
  busy_ = true;
  const PageContent content = parsePage(text);
  // Read afresh every time (the slide bitmap keeps its name while its content changes),
  // unless the caller holds what is meant to be there.
  QImage shown;
  if (content.imagePath.isEmpty())
    shown = QImage();
  else if (content.imagePath == bitmapPath)
    shown = bitmap;  // null: no canvas to show
  else
    shown = loadPicture(content.imagePath, QSize(), DecodeThreads::UpToTwo,
                        PictureColours::AsStored);  // composed for the screen already
  replacePage(std::move(shown), content.effect);
  pagePath_ = pathFromAddress(address);
  imagePath_ = content.imagePath;
  busy_ = false;
}

void PageView::Show(QImage bitmap, std::optional<PageEffect> effect) {
  replacePage(std::move(bitmap), effect);
  pagePath_.clear();
  imagePath_.clear();
}

void PageView::ShowFrame(const QImage& frame) {
  if (play_) finishEffect();
  bitmap_ = frame.convertToFormat(QImage::Format_RGB32);
  if (devicePixelBitmaps_) bitmap_.setDevicePixelRatio(devicePixelRatioF());
  page_ = renderPage(bitmap_);
  update();
}

void PageView::replacePage(QImage bitmap, std::optional<PageEffect> effect) {
  bitmap_ = std::move(bitmap);
  if (!bitmap_.isNull()) bitmap_ = bitmap_.convertToFormat(QImage::Format_RGB32);
  if (devicePixelBitmaps_) bitmap_.setDevicePixelRatio(devicePixelRatioF());

  if (play_) finishEffect();  // the next effect starts from the page then on show
  const QImage previous = page_.isNull() ? renderPage(QImage()) : page_;
  page_ = renderPage(bitmap_);
  if (playable(effect) && previous.size() == page_.size()) {
    from_ = previous;
    play_ =
        std::make_unique<EffectPlay>(effect->transition, page_.size(), seed_ + 7919u * ++plays_);
    playMs_ = qint64(std::min(effect->seconds, kMaxEffectSeconds) * 1000.0);
    playStart_ = now();
    play_->render(from_, page_, 0.0, frame_);
    frameTimer_.start();
  }
  update();
}

void PageView::advanceEffect() {
  if (!play_) return;
  const double progress = double(now() - playStart_) / double(playMs_);
  if (progress >= 1.0) {
    finishEffect();
    emit effectFinished();
  } else {
    play_->render(from_, page_, progress, frame_);
  }
  update();
}

void PageView::finishEffect() {
  frameTimer_.stop();
  play_.reset();
  from_ = QImage();
  frame_ = QImage();
}

QImage PageView::currentFrame() {
  advanceEffect();
  if (play_) return frame_;
  return page_.isNull() ? renderPage(QImage()) : page_;
}

// Frames and pages are at device pixels: drawn over the logical rectangle, they fill it one
// pixel to a device pixel.
void PageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (play_) {
    painter.drawImage(rect(), frame_);
    ++framesPainted_;
  } else if (!page_.isNull()) {
    painter.drawImage(rect(), page_);
  } else {
    painter.fillRect(rect(), background_);
  }
}

void PageView::resizeEvent(QResizeEvent*) {
  if (play_) finishEffect();
  page_ = renderPage(bitmap_);
}

// Mouse events stay here, as they stay inside an embedded browser; the program reads the
// buttons from the system instead.
void PageView::mousePressEvent(QMouseEvent* event) {
  window()->activateWindow();  // the click takes the keyboard from the focus form
  setFocus(Qt::MouseFocusReason);
  event->accept();
}
void PageView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
}
void PageView::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
}
void PageView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
}
void PageView::wheelEvent(QWheelEvent* event) {
  emit wheelTurned(event->angleDelta().y());
  event->accept();
}

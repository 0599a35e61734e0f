#pragma once
// The page view: shows the pages the program writes (a bitmap at its own size at the top-left
// corner on the view's background, white unless set) and plays their page-enter effect, timed
// by a clock.

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "pageview/effects.h"
#include "pageview/pagetext.h"

class PageView : public QWidget {
  Q_OBJECT
 public:
  using Clock = std::function<qint64()>;  // milliseconds, monotonic

  explicit PageView(QWidget* parent = nullptr);

  // Reads the page now and replaces the page on show, with its effect if it has one.
  void Navigate(const QString& address);
  // The same, where the bitmap at bitmapPath is already in memory: a page that shows that
  // path takes the image given instead of reading the file.
  void Navigate(const QString& address, const QString& bitmapPath, const QImage& bitmap);
  // The same with the page's text in memory: shown as if read from address, which need not
  // have been written yet.
  void ShowPage(const QString& address, const QString& text, const QString& bitmapPath,
                const QImage& bitmap);
  // Replaces the page on show with a page of this bitmap, with the effect if one is given, as a
  // page naming the bitmap would: for a slide whose files could not be written.
  void Show(QImage bitmap, std::optional<PageEffect> effect);
  // Shows the next frame of a moving picture in place of the page's bitmap, at once; the page
  // itself (its path and its bitmap's) stays the one on show.
  void ShowFrame(const QImage& frame);
  bool Busy() const { return busy_; }

  void setClock(Clock clock) { clock_ = std::move(clock); }
  // True: the pages' bitmaps are drawn for this screen's device pixels (the slide); false:
  // one bitmap pixel to a logical pixel, enlarged on a dense screen (the preview's pictures).
  void setBitmapsAtDevicePixels(bool on) { devicePixelBitmaps_ = on; }
  // What shows where a page's bitmap does not reach; taken by the next page shown.
  void setBackground(const QColor& colour) { background_ = colour; }
  QColor background() const { return background_; }

  // What the view shows at this moment (a frame of the effect while one plays), at the
  // screen's device pixels.
  QImage currentFrame();
  bool effectPlaying() const { return play_ != nullptr; }
  int playingEffect() const { return play_ ? play_->effect() : -1; }
  QString currentPage() const { return pagePath_; }
  QString currentImagePath() const { return imagePath_; }
  int framesPainted() const { return framesPainted_; }

 signals:
  void effectFinished();
  // The wheel turned over the page, as Qt measures it (120 to a notch, up positive).
  void wheelTurned(int angleDelta);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QImage renderPage(const QImage& bitmap) const;
  void replacePage(QImage bitmap, std::optional<PageEffect> effect);
  void advanceEffect();
  void finishEffect();
  qint64 now() const { return clock_(); }

  Clock clock_;
  QElapsedTimer monotonic_;
  QTimer frameTimer_;
  bool busy_ = false;
  quint32 seed_ = 20240601;
  quint32 plays_ = 0;
  bool devicePixelBitmaps_ = false;
  QColor background_ = Qt::white;

  QString pagePath_;
  QString imagePath_;
  QImage bitmap_;  // the page's image as read
  QImage page_;    // the page on show, at the view's size
  QImage from_;    // the page an effect starts from
  QImage frame_;
  std::unique_ptr<EffectPlay> play_;
  qint64 playStart_ = 0;
  qint64 playMs_ = 0;
  int framesPainted_ = 0;
};

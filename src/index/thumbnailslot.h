#pragma once
// One slot of the index page: a thumbnail stretched into a single-line border, and its
// caption below it. Both say which slot they are when clicked.

#include <QImage>
#include <QLabel>
#include <QWidget>

class ThumbnailSlot : public QWidget {
  Q_OBJECT
 public:
  ThumbnailSlot(int slot, QWidget* parent);
  void setImage(const QImage& image);
  const QImage& image() const { return image_; }

 signals:
  void released(int slot);  // any button let go over the slot

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int slot_;
  QImage image_;
  QImage shown_;  // the image at the size of the inside of the border
};

class ThumbnailCaption : public QLabel {
  Q_OBJECT
 public:
  // widthLimit: the widest the label may be, in pixels.
  ThumbnailCaption(int slot, int widthLimit, QWidget* parent);
  // Sets the text and sizes the label to it; a text wider than the limit is elided.
  void setCaption(const QString& text);
  // The caption as set, before any eliding.
  const QString& caption() const { return caption_; }

 signals:
  void pressed(int slot);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int slot_;
  int widthLimit_;
  QString caption_;
};

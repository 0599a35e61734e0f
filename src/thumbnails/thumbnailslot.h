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
  ThumbnailCaption(int slot, QWidget* parent);
  // Sets the text and sizes the label to it.
  void setCaption(const QString& text);

 signals:
  void pressed(int slot);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int slot_;
};

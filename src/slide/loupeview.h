#pragma once
// What the loupe shows over the slide: the whole picture at one picture pixel to a screen
// pixel, placed so that the point under the pointer stays under it, on the surround colour.
// It follows the pointer's moves over the slide; clicks go through to the slide beneath.

#include <QImage>
#include <QWidget>

class LoupeView : public QWidget {
  Q_OBJECT
 public:
  explicit LoupeView(QWidget* slide);

  // picture is drawn at its own pixels; pictureOnSlide is where the slide shows it fitted.
  void showPicture(const QImage& picture, const QRect& pictureOnSlide, const QColor& surround);
  void release();
  // Where the pointer is over the slide (logical pixels).
  void pointAt(QPoint pointer);

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QImage picture_;
  QRect onSlide_;
  QColor surround_;
  QPoint pointer_;
};

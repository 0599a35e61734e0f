#pragma once
// A flap panel: a rectangle of its design colour over one edge of the slide. It keeps what is
// drawn on it (its frame) in a picture of its own, painted on every repaint.

#include <QImage>
#include <QWidget>

class FlapPanel : public QWidget {
  Q_OBJECT
 public:
  FlapPanel(const QColor& colour, QWidget* parent = nullptr);

  QColor colour() const { return colour_; }
  // What is drawn on the panel, at the panel's size; a new size starts again from the bare
  // colour.
  QImage& drawing();

 signals:
  void mousePressed();
  void mouseMoved();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  QColor colour_;
  QImage drawing_;
};

#pragma once
// A flap panel: a plain rectangle of its design colour over one edge of the slide.

#include <QWidget>

class FlapPanel : public QWidget {
  Q_OBJECT
 public:
  FlapPanel(const QColor& colour, QWidget* parent = nullptr);

 signals:
  void mousePressed();
  void mouseMoved();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  QColor colour_;
};

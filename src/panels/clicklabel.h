#pragma once
// A label, text or picture, that reports a mouse button pressed on it: the panels' links and
// clickable icons.

#include <QLabel>

class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void pressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

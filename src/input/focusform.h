#pragma once
// The focus form: a tiny frameless window kept on top that holds the keyboard, and whose loss
// of focus tells that the slide was clicked.

#include <QWidget>

class FocusForm : public QWidget {
  Q_OBJECT
 public:
  FocusForm();

 signals:
  void keyDown(int virtualKey);
  void focusLost();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

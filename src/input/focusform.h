#pragma once
// The focus form: a one-pixel spot in the main window's corner that holds the keyboard, and
// whose loss of focus tells that the slide was clicked. It lives inside the main window rather
// than as a window of its own: Wayland gives the keyboard to no window a program picks, and a
// separate always-on-top window would push the full-screen slide down there.

#include <QWidget>

class FocusForm : public QWidget {
  Q_OBJECT
 public:
  explicit FocusForm(QWidget* host);

 signals:
  void keyDown(int virtualKey);
  void focusLost();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

#pragma once
// A window of another client on an X display, as a screen saver makes one for its hacks.

#include <QRect>

struct _XDisplay;

class TestWindow {
 public:
  TestWindow(int displayNumber, QRect at);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  unsigned long id() const { return id_; }
  void resize(QSize size);
  void destroy();

 private:
  _XDisplay* display_ = nullptr;
  unsigned long id_ = 0;
};

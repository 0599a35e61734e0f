#pragma once
// Looks at an X display the way a user does: pixels on the screen, and keys pressed with
// xdotool (real key events through the XTEST extension).

#include <QImage>
#include <QRect>
#include <QString>

struct _XDisplay;

class Desktop {
 public:
  explicit Desktop(int displayNumber);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  bool open() const { return display_ != nullptr; }
  QString name() const { return name_; }
  // What the screen shows in the rectangle.
  QImage grab(QRect area) const;
  // Presses and releases a key (an X key name such as "Right" or "Escape").
  bool key(const QString& keyName) const;
  // Whether a visible window with this title exists.
  bool windowShown(const QString& title) const;

 private:
  QString name_;
  _XDisplay* display_ = nullptr;
};

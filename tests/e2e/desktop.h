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
  // Whether a visible window of this class exists, and gives it the keyboard (a nested
  // compositor's window, which names itself only that way).
  bool windowOfClassShown(const QString& windowClass) const;
  bool focusWindowOfClass(const QString& windowClass) const;
  // Moves the pointer to a place on the screen, and presses and releases a mouse button there
  // (1 left, 3 right, 4 and 5 a notch of the wheel up and down).
  bool pointTo(QPoint place) const;
  bool click(int button) const;
  // Presses a mouse button, holds it this long and lets it go, as one command.
  bool hold(int button, int milliseconds) const;
  // Asks the window manager to minimise the visible windows with this title, as its title
  // bar's button or a desktop's shortcut would.
  bool minimise(const QString& title) const;
  // Asks the window manager to give this window the keyboard and bring it to the front.
  bool activate(unsigned long window) const;
  // Whether a window manager runs on the display (it names itself on the root window).
  bool windowManagerRunning() const;

 private:
  QString name_;
  _XDisplay* display_ = nullptr;
};

#pragma once
// Where the pointer is, learnt from the pointer's own events on our main window. Wayland tells
// a program where the pointer is only while it is over one of its windows, and lets no program
// move it: until the pointer has entered the window its place is unknown, and the pointer can
// only be hidden, not sent away, until the user moves it again.

#include <QObject>
#include <QPoint>
#include <optional>

class QWidget;

class PointerTracker : public QObject {
 public:
  ~PointerTracker() override;

  void watch(const QWidget* window) { window_ = window; }
  // The last place the pointer was seen on the watched window, in screen pixels; none before
  // it first entered.
  std::optional<QPoint> position() const { return position_; }
  // Hides the pointer over our windows; it shows again at its first move.
  void hideUntilMoved();
  bool hidden() const { return hidden_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool onWatchedWindow(const QObject* target) const;
  void showAgain();

  const QWidget* window_ = nullptr;
  std::optional<QPoint> position_;
  bool hidden_ = false;
  QPoint hiddenAt_;
};

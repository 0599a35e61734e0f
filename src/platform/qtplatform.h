#pragma once
#include <QObject>
#include <memory>

#include "platform/platform.h"
#include "platform/pointertracker.h"

// Remembers a button press on the watched window until the next time that button is read, so
// that a click shorter than the poller's tick still counts once; a button pressed there reads
// as down for as long as it is held. Presses on other windows do not count at all.
class ButtonLatch : public QObject {
 public:
  // Null: every window counts.
  void watch(const QWidget* window) { window_ = window; }
  void ignore(const QWidget* part) { ignored_ = part; }
  bool take(Qt::MouseButton button);
  void forget() { pressed_ = {}; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool onWatchedWindow(QObject* target, const QEvent* event) const;
  bool inIgnoredPart(const QWidget* widget) const;

  const QWidget* window_ = nullptr;
  const QWidget* ignored_ = nullptr;
  Qt::MouseButtons pressed_;   // since the last read
  Qt::MouseButtons held_;      // pressed on the window and not released yet
  quint64 lastPressTime_ = 0;  // the window system's time of the last press counted
  Qt::MouseButton lastPressButton_ = Qt::NoButton;
};

class QtPlatform : public Platform {
 public:
  QtPlatform();
  QSize screenPixels() override;
  std::optional<QPoint> cursorPixels() override;
  void moveCursorPixels(QPoint position) override;
  bool pointerMovable() override { return pointerMovable_; }
  void hidePointerUntilMoved() override;
  bool leftButtonDown() override;
  bool rightButtonDown() override;
  void readButtonsOf(const QWidget* window) override;
  void ignoreButtonsOn(const QWidget* part) override { latch_.ignore(part); }
  void setDialogOwner(QWidget* window) override { owner_ = window; }
  void forgetButtonPresses() override;
  void beep() override;
  bool askYesNo(const QString& title, const QString& text) override;
  void tell(MessageIcon icon, const QString& title, const QString& text) override;
  std::optional<QColor> chooseColour(const QColor& initial) override;
  ScreenSaver& screenSaver() override;
  void yield(int times) override;
  void waitUntil(const std::function<bool()>& done) override;
  void pause(int milliseconds) override;
  void endProcess() override;

 private:
  // The window a new dialog belongs to: the one in front, or the main window.
  QWidget* dialogOwner() const;

  ButtonLatch latch_;
  PointerTracker pointer_;
  QWidget* owner_ = nullptr;
  bool pointerMovable_ = true;
  std::unique_ptr<ScreenSaver> screenSaver_;
};

#pragma once
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/platform.h"
#include "desktop/pointertracker.h"

// Remembers a button press on the watched window until the next time that button is read, so
// that a click shorter than the poller's tick still counts once. A press reads as down once;
// held on past the usual key-repeat delay it reads as down again at every look, as a held key
// repeats, so that an ordinary click that spans a tick is still one step. Presses on other
// windows do not count at all.
class ButtonLatch : public QObject {
 public:
  // How long a button must be held before it repeats: the common keyboard repeat delay, which
  // Qt does not tell (its press-and-hold interval is a touch gesture's, 800 ms).
  static constexpr qint64 kRepeatDelayMs = 500;

  // Where the time and the buttons held now come from: the steady clock and what Qt has
  // delivered, unless a test gives its own.
  struct Sources {
    std::function<qint64()> nowMs;
    std::function<Qt::MouseButtons()> buttonsNow;
  };
  ButtonLatch();
  explicit ButtonLatch(Sources sources) : sources_(std::move(sources)) {}

  // Null: every window counts.
  void watch(const QWidget* window) { window_ = window; }
  void ignore(const QWidget* part) { ignored_ = part; }
  // Whether the button counts as down at this look: a new press, or one held past the delay.
  bool take(Qt::MouseButton button);
  // A press already counted and still held, not yet repeating: the button is down, but this
  // look is no step.
  bool holdingQuietly() const;
  void forget() { pressed_ = {}; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool onWatchedWindow(QObject* target, const QEvent* event) const;
  bool inIgnoredPart(const QWidget* widget) const;

  const QWidget* window_ = nullptr;
  const QWidget* ignored_ = nullptr;
  bool stillHeld(Qt::MouseButton button) const;
  bool repeating(Qt::MouseButton button) const;

  Sources sources_;
  Qt::MouseButtons pressed_;   // since the last read
  Qt::MouseButtons held_;      // pressed on the window and not released yet
  qint64 heldSinceMs_ = 0;     // when the last press counted came, by sources_.nowMs
  quint64 lastPressTime_ = 0;  // the window system's time of the last press counted
  Qt::MouseButton lastPressButton_ = Qt::NoButton;
};

class QtPlatform : public Platform {
 public:
  // screen: the monitor asked for (from 0); none, or one that does not exist: the monitor
  // under the pointer.
  explicit QtPlatform(std::optional<int> screen = std::nullopt);
  // Whether the monitor asked for exists.
  bool screenFound() const { return screenFound_; }
  QSize screenPixels() override;
  QPoint screenOrigin() override;
  void placeOnScreen(QWidget* window) override;
  std::optional<QPoint> cursorPixels() override;
  void moveCursorPixels(QPoint position) override;
  bool pointerMovable() override { return pointerMovable_; }
  void hidePointerUntilMoved() override;
  bool leftButtonDown() override;
  bool rightButtonDown() override;
  bool buttonHeldQuietly() override { return latch_.holdingQuietly(); }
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
  QPointer<QScreen> screen_;  // none once that monitor is unplugged
  bool screenFound_ = true;
  std::unique_ptr<ScreenSaver> screenSaver_;
};

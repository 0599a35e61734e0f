#pragma once
// A platform whose cursor, buttons and answers are set by tests, and which records what the
// program asked of it.

#include <QCoreApplication>
#include <QStringList>
#include <vector>

#include "desktop/platform.h"

// A screen saver that records what it was asked; answers tells whether a service is there.
struct RecordingScreenSaver : ScreenSaver {
  bool answers = true;
  bool held = false;
  int inhibits = 0;
  int uninhibits = 0;
  int idleResets = 0;
  bool inhibit() override {
    ++inhibits;
    held = held || answers;
    return held;
  }
  void uninhibit() override {
    if (held) ++uninhibits;
    held = false;
  }
  void resetIdleTimer() override { ++idleResets; }
};

class ScriptedPlatform : public Platform {
 public:
  QSize screen{800, 600};
  std::optional<QPoint> cursor = QPoint(400, 300);
  // False stands for Wayland: the program may neither move the pointer nor see it elsewhere.
  bool pointerCanMove = true;
  bool pointerHidden = false;
  bool left = false;
  bool right = false;
  bool heldQuietly = false;  // a press already counted, still held within the repeat delay
  bool answerYes = false;
  std::optional<QColor> colourAnswer;
  RecordingScreenSaver recordingScreenSaver;
  // The screen saver the program talks to; tests may point it at a real one.
  ScreenSaver* screenSaverInUse = &recordingScreenSaver;

  int beeps = 0;
  int yields = 0;
  int pauses = 0;
  bool ended = false;
  QStringList questions;
  struct Message {
    MessageIcon icon;
    QString title;
    QString text;
    bool operator==(const Message&) const = default;
  };
  std::vector<Message> messages;
  std::vector<QPoint> cursorMoves;

  QSize screenPixels() override { return screen; }
  // One screen at the desktop's origin; windows stay where Qt puts them.
  QPoint screenOrigin() override { return {}; }
  void placeOnScreen(QWidget*) override {}
  std::optional<QPoint> cursorPixels() override { return cursor; }
  void moveCursorPixels(QPoint p) override {
    if (!pointerCanMove) return;
    p.setX(std::clamp(p.x(), 0, screen.width() - 1));
    p.setY(std::clamp(p.y(), 0, screen.height() - 1));
    cursorMoves.push_back(p);
    cursor = p;
  }
  bool pointerMovable() override { return pointerCanMove; }
  void hidePointerUntilMoved() override { pointerHidden = true; }
  bool leftButtonDown() override { return left; }
  bool rightButtonDown() override { return right; }
  bool buttonHeldQuietly() override { return heldQuietly; }
  // The scripted buttons are set by the tests, whichever window they stand for.
  void readButtonsOf(const QWidget*) override {}
  void ignoreButtonsOn(const QWidget*) override {}
  void setDialogOwner(QWidget*) override {}
  // The scripted buttons stand for quick presses, which are forgotten here.
  void forgetButtonPresses() override { left = right = false; }
  void beep() override { ++beeps; }
  bool askYesNo(const QString& title, const QString& text) override {
    questions << title + "|" + text;
    return answerYes;
  }
  void tell(MessageIcon icon, const QString& title, const QString& text) override {
    messages.push_back({icon, title, text});
  }
  std::optional<QColor> chooseColour(const QColor&) override { return colourAnswer; }
  ScreenSaver& screenSaver() override { return *screenSaverInUse; }
  // One pass of the event queue serves for any count: tests need the events, not the pause.
  void yield(int times) override {
    yields += times;
    QCoreApplication::processEvents();
  }
  // Runs the events, and whatever the test scripted for the wait, until done() holds; gives up
  // after a bound so that a test that forgot its script fails instead of hanging.
  std::function<void()> whileWaiting;
  int waits = 0;
  void waitUntil(const std::function<bool()>& done) override {
    for (int round = 0; round < 1000 && !done(); ++round) {
      ++waits;
      if (whileWaiting) whileWaiting();
      QCoreApplication::processEvents();
    }
  }
  void pause(int milliseconds) override {
    pauses += milliseconds;
    QCoreApplication::processEvents();
  }
  void endProcess() override { ended = true; }
};

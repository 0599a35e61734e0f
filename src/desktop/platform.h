#pragma once
// What the desktop gives the program: the cursor and the mouse buttons as they are at this
// moment, the beep, message boxes, the colour chooser, the screen saver, yielding to the event
// queue and ending the process. QtPlatform is the real one; ScriptedPlatform serves the tests.

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "desktop/screensaver.h"

class QWidget;

// The picture beside the text of a message box.
enum class MessageIcon { Information, Warning, Error };

class Platform {
 public:
  virtual ~Platform() = default;

  virtual QSize screenPixels() = 0;
  // Where that screen starts on the desktop: the program shows on one monitor of several.
  virtual QPoint screenOrigin() = 0;
  // Puts a window on that monitor before it is first shown.
  virtual void placeOnScreen(QWidget* window) = 0;
  // None while the place is unknown (on Wayland, until the pointer first entered our window).
  virtual std::optional<QPoint> cursorPixels() = 0;
  virtual void moveCursorPixels(QPoint position) = 0;
  // Whether moveCursorPixels moves the pointer at all: Wayland lets no program move it.
  virtual bool pointerMovable() = 0;
  // Hides the pointer over our windows until the user moves it: what stands for sending it
  // out of the way where it cannot be moved.
  virtual void hidePointerUntilMoved() = 0;
  // Whether the button counts as down at this look: pressed since the last look, or held on
  // past the key-repeat delay (then it repeats at every look).
  virtual bool leftButtonDown() = 0;
  virtual bool rightButtonDown() = 0;
  // A press already counted is still held and not yet repeating: down, but no new step.
  virtual bool buttonHeldQuietly() = 0;
  // Names the window whose presses the button reads report (the slide's): a press taken by
  // any other window (the index, a dialog) is that window's own and is never reported.
  virtual void readButtonsOf(const QWidget* window) = 0;
  // A part of that window whose presses are its own too (the thumbnail index drawn over it).
  virtual void ignoreButtonsOn(const QWidget* part) = 0;
  // The window message boxes and the colour chooser belong to, so that the window system
  // keeps them in front of it.
  virtual void setDialogOwner(QWidget* window) = 0;
  // Drops the presses remembered since the last look: they came while no one was watching the
  // buttons (a dialog was up, say) and were meant for something else.
  virtual void forgetButtonPresses() = 0;

  virtual void beep() = 0;
  // A Yes/No question without icon; true for Yes.
  virtual bool askYesNo(const QString& title, const QString& text) = 0;
  // A message with an OK button; returns once the user has closed it.
  virtual void tell(MessageIcon icon, const QString& title, const QString& text) = 0;
  virtual std::optional<QColor> chooseColour(const QColor& initial) = 0;
  virtual ScreenSaver& screenSaver() = 0;

  // Lets pending events run to completion: up to n rounds, fewer once the queue is empty.
  virtual void yield(int times) = 0;
  // Waits in a nested event loop, asleep between events, until done() holds.
  virtual void waitUntil(const std::function<bool()>& done) = 0;
  // A short pause that keeps events flowing.
  virtual void pause(int milliseconds) = 0;
  // Ends the process at once; does not return in the real program.
  virtual void endProcess() = 0;
};

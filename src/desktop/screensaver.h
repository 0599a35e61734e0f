#pragma once
// The desktop's screen saver, as far as the automatic show needs it: asked to stay away while
// the show runs. DesktopScreenSaver is the real one; tests hand in their own.

class ScreenSaver {
 public:
  virtual ~ScreenSaver() = default;
  // Asks the desktop's screen-saver service not to blank the screen; false when no service
  // answered. Asking again while a request is held changes nothing.
  virtual bool inhibit() = 0;
  // Gives back the request inhibit() took; nothing when none is held.
  virtual void uninhibit() = 0;
  // Counts the user as present for the X server's own screen saver, as a key press would.
  virtual void resetIdleTimer() = 0;
};

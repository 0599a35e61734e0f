/*
 * Inhibits the screen saver as the show starts and releases it as it stops; steps reset the idle
 * timer while no inhibit is held.
 */
#include "slide/keepawake.h"

#include "desktop/platform.h"

void KeepAwake::Follow(bool showRunning) {
  if (showRunning == running_) return;
  running_ = showRunning;
  if (running_) {
    inhibited_ = platform_.screenSaver().inhibit();
  } else if (inhibited_) {
    platform_.screenSaver().uninhibit();
    inhibited_ = false;
  }
}

void KeepAwake::AutomaticStep() {
  if (!inhibited_) platform_.screenSaver().resetIdleTimer();
}

#pragma once
// Keeps the screen awake while the automatic show runs: the desktop's screen saver is asked to
// stay away when the show starts and let go when it stops. Where no screen-saver service
// answers, the X server's idle timer is reset at every automatic step instead.

class Platform;

class KeepAwake {
 public:
  explicit KeepAwake(Platform& platform) : platform_(platform) {}

  // Follows the show as it is now: asks or lets go when it started or stopped since last time.
  void Follow(bool showRunning);
  // Each automatic step of the show.
  void AutomaticStep();

 private:
  Platform& platform_;
  bool running_ = false;
  bool inhibited_ = false;
};

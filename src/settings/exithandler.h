#pragma once
// The way out of the program: carries out the settings-on-exit choice ("leave" keeps the
// settings, "restore previous" puts back the backup taken at start, "clear" empties the
// settings folder; anything else keeps them), closes the windows and ends the process.

#include <functional>

class Paths;
class Platform;
struct State;

class ExitHandler {
 public:
  // unloadAllWindows closes every window of the program.
  ExitHandler(State& state, Platform& platform, const Paths& paths,
              std::function<void()> unloadAllWindows = {});

  // Applies ExitOption to the profile in use, then leaves.
  void ExitProgram();
  // Where every way out ends, the settings-on-exit choice or not (closing the window skips
  // it): unloads the windows, gives the screen saver back and ends the process once the
  // background writes are done, never waiting on a worker that may be stuck on a dead mount.
  void Leave();

 private:
  State& state_;
  Platform& platform_;
  const Paths& paths_;
  std::function<void()> unloadAllWindows_;
};

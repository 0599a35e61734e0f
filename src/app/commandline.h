#pragma once
// The command line: "kavel", "kavel FOLDER", "kavel PICTURE", --help and --version, the
// choices for one run (--recursive, --shuffle, --screen N), and the
// screen saver's way in: --root, --window-id ID or the XSCREENSAVER_WINDOW variable. Answered
// before any window exists, so it works without a display.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "app/startpoint.h"

// The window of the screen saver's show: the window with this id, or the root window.
struct SaverTarget {
  std::optional<uint32_t> window;
  bool operator==(const SaverTarget&) const = default;
};

struct CommandLineAnswer {
  // Set when the program ends here with this status: 0 after --help or --version, 2 for a
  // command line it refuses.
  std::optional<int> exitStatus;
  QString out;  // for standard output
  QString err;  // one line for standard error
  OpenRequest open;
  // Set when the show is to run in a window a screen saver gives.
  std::optional<SaverTarget> saver;
  // --screen N: the monitor to open on, 0 the first; none: the one under the pointer.
  std::optional<int> screen;
};

// What of the environment the command line depends on.
struct CommandLineEnvironment {
  QString saverWindow;   // XSCREENSAVER_WINDOW
  bool wayland = false;  // a Wayland session, where no program can draw into another's window
  static CommandLineEnvironment fromSystem();
};

// arguments: as the program got them, its own name first, each a decoded name (filenames.h)
// so that a path that is not UTF-8 is found. Relative paths are taken from the current folder.
CommandLineAnswer readCommandLine(const QStringList& arguments,
                                  const CommandLineEnvironment& environment = {});

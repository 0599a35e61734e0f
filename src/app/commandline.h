#pragma once
// The command line: "kavel", "kavel FOLDER", "kavel PICTURE", --help and --version. Answered
// before any window exists, so it works without a display.

#include <QString>
#include <QStringList>
#include <optional>

#include "app/startpoint.h"

struct CommandLineAnswer {
  // Set when the program ends here with this status: 0 after --help or --version, 2 for a
  // command line it refuses.
  std::optional<int> exitStatus;
  QString out;  // for standard output
  QString err;  // one line for standard error
  OpenRequest open;
};

// arguments: as the program got them, its own name first. Relative paths are taken from the
// current folder.
CommandLineAnswer readCommandLine(const QStringList& arguments);

#pragma once
// The settings of the automatic show as a run that must not change anything reads them (the
// screen saver's): the folder, the timing, the effects ticked and when they are used, the
// stretching and the two colours. Nothing is written and nothing is probed: where the program
// would first fill a new settings folder with the global defaults (or those with the factory
// ones), the reader takes them from there instead, and a missing file gives the value the
// program's own reader falls back to.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/state.h"

class Paths;

struct ShowSettings {
  QString folder;  // the start-up folder the settings name
  int slideSeconds = 5;
  int transitionSeconds = 1;
  QList<int> transitions;  // the ticked effects, in ascending order
  TransitionPolicy transitionMode = TransitionPolicy::Unset;
  bool stretch = true;
  int surroundColour = -1;  // -1: none read, the design colour (white)
  int borderColour = -1;
};

// The bytes of a settings file by name ("timing.txt"), none when it is missing.
using SettingsSource = std::function<std::optional<QByteArray>(const QString& name)>;

// programFolder: the folder standing for the program's own; folderInUse: the first line of
// "DirInUse.txt", none when it cannot be read.
ShowSettings showSettingsFrom(const SettingsSource& files, const QString& programFolder,
                              const std::optional<QString>& folderInUse);

// The files the program would read at start-up: from the profile it would choose (beside the
// program when that folder can be written, else the CD profile), with the global defaults, or
// the factory defaults, standing in for a settings folder that has not been filled yet.
SettingsSource settingsInUse(const Paths& paths, const QString& programFolder);

// Reads every setting of the show from the files the program would use, writing nothing.
ShowSettings readShowSettings(const Paths& paths, const QString& programFolder);

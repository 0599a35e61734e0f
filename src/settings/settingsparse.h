#pragma once
// What each settings reader makes of the values of its file, as pure functions of the
// values (one per line, see linefmt.h). An empty result means the read failed and the
// reader takes its fallback.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct TimingValues {
  int slideSeconds = 0;
  int transitionSeconds = 0;
};
// Two number lines.
std::optional<TimingValues> parseTiming(const QStringList& values);

// The 25 check boxes: box k is ticked when line k + 1 is the number 1. Past the end of a
// short file the boxes repeat the last value read; before any value they are unticked.
std::array<int, 25> parseTransitionChecks(const QStringList& values);

// Word lines of an option group: the index of the first line that is "True", or -1 when
// none is. Fails when the file has fewer than count lines.
std::optional<int> parseOptionWords(const QStringList& values, int count);

struct StartupFolderValues {
  QString programFolderWord;   // line 1
  int clearThumbsOnStart = 0;  // line 3
};
// Two word lines and a number line; two lines only count as failed.
std::optional<StartupFolderValues> parseStartupFolder(const QStringList& values);

// One number line holding a colour from 0 to 16777215.
std::optional<int> parseColour(const QStringList& values);

// The first line of "DirInUse.txt" whole, spaces included, as a decoded name (filenames.h). Fails
// on an empty file and on a first line that does not end within the bytes read when they fill the
// read limit.
std::optional<QString> parseFolderInUse(const QByteArray& prefix, qint64 limit);

#pragma once
// At start, the temporaries that writes cut short in an earlier run left behind are removed
// from the folders the program writes into.

#include <QDateTime>
#include <QStringList>

class Paths;

// The thumbnail caches beside the program, one for each screen size it ran on: "thumbnails"
// and "thumbnails-WxH".
QStringList thumbnailFolders(const QString& programFolder);

// The folders the program writes files into: the settings and backup folders of both
// profiles, the global defaults, the data folder, the thumbnail caches, and the picture folder
// (a turned picture is written beside the picture). Empty names are left out.
QStringList foldersWrittenTo(const Paths& paths, const QString& programFolder,
                             const QString& pictureFolder);

// Removes, from each of those folders, the temporaries last changed well before startedAt:
// those of a write another running copy of the program is making are left alone. Only names
// the whole-file writer gives its temporaries go (wholefile.h), never a file of the user's.
void removeLeftovers(const Paths& paths, const QString& programFolder, const QString& pictureFolder,
                     const QDateTime& startedAt);

#pragma once
// Where a run starts: the program's own folder, and the folder and picture shown first when
// the command line names one. Pure decisions; start-up and main do the listing and the I/O.

#include <QString>
#include <QStringList>
#include <functional>

#include "core/paths.h"

// A folder or a picture named on the command line, as an absolute, clean path; empty for none.
struct OpenRequest {
  QString path;
  bool isFolder = false;
  bool any() const { return !path.isEmpty(); }
  // --recursive and --shuffle: for this run, whatever the settings say.
  bool includeSubfolders = false;
  bool shuffle = false;
};

// The folder a run shows and the position in its picture list of the picture it starts at.
struct StartPoint {
  QString folder;
  int index = 0;
};

// settingsFolder: the folder the settings chose. A named folder replaces it; a named picture
// replaces it with the picture's folder and starts at the picture (at the first picture when
// the list does not hold it). listPictures gives a folder's picture list.
StartPoint chooseStartPoint(const QString& settingsFolder, const OpenRequest& request,
                            const std::function<QStringList(const QString&)>& listPictures);

// An installed program's own folder is one of ours, never the user's pictures: a run that names
// nothing and would show it with no picture shows the user's pictures folder instead, for that
// run. Anything else starts where it was.
StartPoint withPicturesFolderFirst(const StartPoint& start, const OpenRequest& request,
                                   const QString& userProgramFolder, const QString& picturesFolder,
                                   const std::function<QStringList(const QString&)>& listPictures);

// The folder that stands for the program's own folder. A program run from where it was built
// keeps its settings, backup and thumbnails beside itself; an installed one (in a "bin"
// folder, shared and perhaps not writable) keeps them in a folder of the user's own.
QString programFolderFor(const QString& executableFolder, const Paths& paths);

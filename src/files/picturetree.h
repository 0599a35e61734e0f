#pragma once
// Listing the pictures of a folder and of its subfolders, a folder at a time. Names are paths
// relative to the top folder ("Holiday/IMG_0001.jpg"), kept as filenames.h says, so that two
// pictures of the same name in two folders are two entries.
//
// The walk goes depth first: a folder's own pictures (in natural order), then each of its
// subfolders in natural order. Links to folders are not followed (a link back up would make
// the walk endless), hidden folders (".name") are passed over, and so are the program's own
// folders (settings, backup and the thumbnail caches in the program's folder), whose files are
// no pictures of the user's. No folder more than kPictureTreeDepth below the top is read.

#include <QString>
#include <QStringList>
#include <functional>

inline constexpr int kPictureTreeDepth = 12;

// One folder as the walk read it: where it is below the top ("" for the top itself) and its
// pictures, each relative to the top.
struct PictureTreeFolder {
  QString relative;
  QStringList pictures;
};

// Walks the tree under top, handing each folder read to onFolder at once, folders without
// pictures included; onFolder returning false ends the walk. programFolder: the folder whose
// "settings", "backup" and "thumbnails..." folders are the program's own.
void walkPictureTree(const QString& top, const QString& programFolder,
                     const std::function<bool(const PictureTreeFolder&)>& onFolder,
                     int maxDepth = kPictureTreeDepth);

// The whole list, in the walk's order.
QStringList listPictureTree(const QString& top, const QString& programFolder,
                            int maxDepth = kPictureTreeDepth);

// Whether a folder of this name directly inside the program's folder is one of the program's.
bool isProgramsOwnFolderName(const QString& name);

// Makes the folders of relative ("a/b") under top, one level at a time, and tells whether each
// is now a folder of its own there, never a link to one elsewhere. A ".." or empty name in
// relative is refused.
bool makeFoldersBelow(const QString& top, const QString& relative);

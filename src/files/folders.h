#pragma once
// Walking folders: the subfolders of a folder, and the nearest folder that still exists.
// Hidden folders (names starting with ".") are left out, as hidden files are. Paths are
// decoded names (filenames.h): a folder whose name is not UTF-8 is listed and found too.

#include <QString>
#include <QStringList>
#include <optional>

// The names of the subfolders, in natural order; nothing when the folder cannot be read.
std::optional<QStringList> listSubfolders(const QString& folder);

// The folder itself when it exists, else the closest of its parents that does ("/" at last).
QString nearestExistingFolder(const QString& folder);

// The path with "." and ".." worked out and no doubled or trailing "/": "/a/c" for
// "/a/./b/../c/", "/" for "/..". A relative path stays relative ("." when nothing is left).
QString cleanPath(const QString& path);

// The last name of a path: "c" for "/a/b/c" and "/a/b/c/", "" for "/".
QString lastName(const QString& path);

// The path of a folder's entry: "/a/b" for ("/a", "b"), "/b" for ("/", "b").
QString childFolder(const QString& folder, const QString& name);

// The folder that holds path: "/a/b" for "/a/b/c", "/" for "/a", "/" for "/".
QString parentFolder(const QString& path);

// Whether path is root or lies inside it ("/media/a" is not inside "/media/ab").
bool pathIsInside(const QString& path, const QString& root);

// The folders from root down to folder, both included; just folder when it is not inside root.
QStringList folderChain(const QString& root, const QString& folder);

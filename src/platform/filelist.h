#pragma once
// Listing a folder: the regular files directly inside it (links followed) whose names match,
// without subfolders and hidden files (names starting with "."), in natural name order. Names
// that are not valid UTF-8 are listed too, kept as filenames.h says.

#include <QString>
#include <QStringList>

// The pattern of the picture list: "*.bmp;*.jpg;*.gif", with ".jpeg" counted as a JPEG.
inline constexpr char kPictureListPattern[] = "*.bmp;*.jpg;*.jpeg;*.gif";

// Natural order: case-insensitive, runs of digits compared by value, ties by exact name.
bool naturalLess(const QString& a, const QString& b);

// pattern is "*.*" (every file), "*.txt" and the like, or several joined with ";".
QStringList listFolder(const QString& folder, const QString& pattern);

// The picture list: "*.bmp;*.jpg;*.gif", with ".jpeg" counted as a JPEG.
QStringList listPictures(const QString& folder);
// Whether listPictures would list a file of this name.
bool isPictureName(const QString& name);

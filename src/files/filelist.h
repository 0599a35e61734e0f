#pragma once
// Listing a folder: the regular files directly inside it (links followed) whose names match,
// without subfolders and hidden files (names starting with "."), in natural name order. Names
// that are not valid UTF-8 are listed too, kept as filenames.h says.

#include <QString>
#include <QStringList>

// The pattern of the picture list: BMP, JPEG and GIF, and every other kind a Linux folder holds
// pictures in (PNG, WebP, TIFF, HEIC/HEIF, AVIF, JPEG XL). The content, not the name, decides
// how a file is read.
inline constexpr char kPictureListPattern[] =
    "*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.webp;*.tif;*.tiff;*.heic;*.heif;*.avif;*.jxl";

// Natural order: case-insensitive, runs of digits compared by value, ties by exact name.
bool naturalLess(const QString& a, const QString& b);

// pattern is "*.*" (every file), "*.txt" and the like, or several joined with ";".
QStringList listFolder(const QString& folder, const QString& pattern);

// The picture list: the files kPictureListPattern matches.
QStringList listPictures(const QString& folder);
// Whether listPictures would list a file of this name.
bool isPictureName(const QString& name);

#pragma once
// The EXIF block of a PNG (its eXIf chunk, before the image data) or a WebP (its EXIF chunk,
// wherever it stands), which Qt's readers of those kinds leave aside, and its orientation. The
// chunks are walked by their headers, seeking past their data, so a large file is not read through.

#include <QByteArray>
#include <QIODevice>
#include <QImageIOHandler>

// The EXIF block of a PNG or WebP, "Exif\0\0" on, from the start of the device, which is left
// at its start again; empty for other kinds, or when there is no such block.
QByteArray containerExifBlock(QIODevice& device);
// The orientation that block asks for; none when there is none.
QImageIOHandler::Transformations containerExifTransformation(QIODevice& device);

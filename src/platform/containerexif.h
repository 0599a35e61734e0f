#pragma once
// The EXIF orientation of a PNG (its eXIf chunk, before the image data) or a WebP (its EXIF
// chunk, wherever it stands), which Qt's readers of those kinds leave aside. The chunks are
// walked by their headers, seeking past their data, so a large file is not read through.

#include <QIODevice>
#include <QImageIOHandler>

// From the start of the device, which is left at its start again; none for other kinds, or
// when there is no such block or it is damaged.
QImageIOHandler::Transformations containerExifTransformation(QIODevice& device);

#pragma once
// EXIF orientation: read from a JPEG's APP1 block, and applied to a decoded picture the way
// QImageReader's auto-transform does, so pictures decoded outside Qt come out upright too.

#include <QByteArrayView>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>

// The turn and mirroring that the EXIF block (the APP1 payload, starting "Exif\0\0") asks for;
// none when the block is not EXIF, is damaged or holds no valid orientation.
QImageIOHandler::Transformations exifTransformation(QByteArrayView app1);

// The small JPEG an EXIF block carries as its thumbnail (the second directory's JPEG
// interchange format and its length); empty when there is none or it lies outside the block.
QByteArray exifThumbnail(QByteArrayView app1);

// The size a picture stored at size has once shown upright.
QSize uprightSize(QSize size, QImageIOHandler::Transformations t);

// Mirrors first, then turns a quarter clockwise where asked.
QImage applyTransformation(QImage image, QImageIOHandler::Transformations t);

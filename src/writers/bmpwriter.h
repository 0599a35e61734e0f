#pragma once
// Writes a picture as an uncompressed 24-bit BMP, the same bytes Qt's BMP writer gives for an
// opaque picture, without QImageWriter: that loads every image format plug-in to ask whether
// one of them would rather write BMP, which is most of the cost for a short-lived command.

#include <QIODevice>
#include <QImage>

// reserved goes into the file header's four reserved bytes, which readers ignore: a writer may
// sign its files there (the thumbnail cache does), as they are, in file order.
bool writeBmp(QIODevice& device, const QImage& image, QByteArrayView reserved = {});

#pragma once
// libtiff reads a strip or a tile of a TIFF whole, as many bytes as the directory says it
// holds, before it decodes it: a strip of a 64-pixel picture that claims 1.3 GB, in a sparse
// file, made it read and hold 1.3 GB. The first directory (the picture shown) is read here
// first, and a strip or tile that claims far more bytes than its pixels could take compressed
// counts as unreadable.

#include <QIODevice>

// The most bytes a strip or tile of decoded bytes may hold: no compression TIFF knows comes
// near four times the pixels, and a small strip may carry tables of its own.
qint64 tiffMostStripBytes(qint64 decodedBytes);

// From the start of the device, which is left at its start again: false when a strip or tile
// of the first directory claims more than tiffMostStripBytes of its decoded size, or the
// directory cannot be read through. True for a file that is not a TIFF.
bool tiffStripsWithinSize(QIODevice& device);

#pragma once
// PNG, GIF, BMP and TIFF, through Qt's own readers and its image format plug-ins: the last row
// of the table, which takes whatever no other row does and says when it cannot read it. They
// decode whole (only some formats can decode reduced), so each is held to the whole-decode
// budget. The orientation is applied by hand after the read: Qt's reader knows a TIFF's, but
// not the EXIF block of a PNG.

#include "codecs/picturedecoder.h"

extern const PictureDecoder kQtDecoder;

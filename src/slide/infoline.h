#pragma once
// The info line over the bottom of the slide (I): when the picture was taken, with what, how,
// its size and where, from what its header read gave.

#include <QString>

#include "codecs/exiffacts.h"
#include "picture/pictureloader.h"

// "2007-08-06 14:03  ·  Q10  ·  1/250 s  f/5.6  ISO 100  ·  35 mm  ·  6000 × 4000  ·
// 48.14181° N, 11.57556° E": the date taken (else the file's time), the camera, the
// exposure, the focal length, the size in pixels and the place; what is not known is left
// out. Empty for a picture that cannot be read.
QString infoLineText(const PictureInfo& info);
// The same from the facts already read, for the parts that test them one by one.
QString infoLineText(const ExifFacts& facts, QSize size, const QDateTime& fileTime);

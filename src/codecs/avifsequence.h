#pragma once
// AVIF image sequences with no still picture beside them (a track and no primary item), which
// libheif 1.15 cannot read: their first frame, through libavif. The HEIF decoder hands an AVIF
// here when libheif finds no primary picture in it.

#include <QImageIOHandler>

#include "codecs/picturedecoder.h"

// From the container alone, read through the device: the track's size (turned and cropped as
// shown), its alpha, and what a decode of its first frame takes.
std::optional<CodecHeader> readAvifSequenceHeader(QIODevice& device);
// The first frame, upright and cropped, its alpha premultiplied; null when the data is damaged,
// cut short or larger than the header said.
QImage decodeAvifSequence(QIODevice& device, const CodecHeader& header, bool twoThreads);

// The turn and mirroring, in Qt's terms, that a HEIF container's own asks for: first turned
// anticlockwise by quarterTurns (irot), then mirrored (imir) top to bottom (mode 0) or left
// to right (mode 1); a negative mode for none.
QImageIOHandler::Transformations heifTransformation(int quarterTurns, int mirrorMode);

#pragma once
// How each kind of picture is turned.

#include <QByteArrayView>

#include "codecs/picturekind.h"

enum class TurnWay {
  Lossless,   // a JPEG: its blocks are moved, or re-encoded at the quality chosen
  OwnFormat,  // PNG, TIFF: turned and written again in their own format, pixels exact
  IntoJpeg,   // BMP, GIF: written as a JPEG
  NotTurned,  // a kind we read but do not write
};

TurnWay turnWayOf(PictureKind kind);

// Whether a PNG is animated (an APNG): its animation control chunk comes before the first
// image data.
bool isAnimatedPng(QByteArrayView bytes);

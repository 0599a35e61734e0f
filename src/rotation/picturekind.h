#pragma once
// What kind of picture a file holds, told from its first bytes whatever its name says, and
// how each kind is turned.

#include <QByteArrayView>
#include <QString>

enum class PictureKind { Unknown, Jpeg, Png, Tiff, Bmp, Gif, Heic, Heif, Avif, WebP, JpegXl };

// The first bytes needed to tell every kind apart.
inline constexpr int kPictureKindBytes = 64;

PictureKind pictureKindOf(QByteArrayView head);

// The kind's name in a message ("HEIC", "JPEG XL").
QString pictureKindName(PictureKind kind);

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

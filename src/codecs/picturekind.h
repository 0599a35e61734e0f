#pragma once
// What kind of picture a file holds, told from its first bytes whatever its name says.

#include <QByteArrayView>
#include <QString>

enum class PictureKind { Unknown, Jpeg, Png, Tiff, Bmp, Gif, Heic, Heif, Avif, WebP, JpegXl };

// The first bytes needed to tell every kind apart.
inline constexpr int kPictureKindBytes = 64;

PictureKind pictureKindOf(QByteArrayView head);

// The kind's name in a message ("HEIC", "JPEG XL").
QString pictureKindName(PictureKind kind);

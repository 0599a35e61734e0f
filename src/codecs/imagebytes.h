#pragma once
// What an image in memory really takes, by its format: a 16-bit picture takes 8 bytes a pixel,
// a grey one 1, and Qt's smooth scaling works in four formats only, so reducing a picture of
// another format first makes a copy in one of them. A budget decided from a header counts
// these, not 4 bytes a pixel for everything.

#include <QImage>
#include <QSize>

// The bytes an image of this size and format takes.
qint64 imageBytes(QSize size, QImage::Format format);

// The format Qt scales an image of this format in.
QImage::Format scalingFormat(QImage::Format format);

// The most an image of this size and format takes while it is reduced: itself, and the copy in
// the format Qt scales in when it cannot become that format where it stands.
qint64 reducingBytes(QSize size, QImage::Format format);

// Turns image into the format Qt scales in, where it stands when the depth stays the same (an
// image nobody else holds): reducing it then makes no copy of the whole.
void makeScalable(QImage& image);

#pragma once
// Where the pixels of an uncompressed BMP lie in its file. Qt's reader leaves the rows it could
// not read holding whatever the memory held before (another picture, say), so the loader
// checks them against the file first.

#include <QByteArrayView>
#include <QtGlobal>
#include <optional>

// The bytes a BMP's headers take at most, enough for the function below.
inline constexpr int kBmpHeaderBytes = 54;

struct BmpPixels {
  qint64 start = 0;  // the offset the file header gives
  qint64 end = 0;    // just past the last row
};

// From the file's first bytes; nothing for a compressed BMP (its reader fills what it does not
// read) or headers that cannot be read.
std::optional<BmpPixels> uncompressedBmpPixels(QByteArrayView header);

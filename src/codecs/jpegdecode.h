#pragma once
// JPEG pictures decoded with libjpeg-turbo straight from the file, at the smallest DCT scale
// that is still at least the wanted size. Damaged data gives a null result, never a crash.

#include <QByteArrayView>
#include <QIODevice>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>
#include <optional>

#include "codecs/decodebudget.h"
#include "codecs/picturedecoder.h"

bool looksLikeJpeg(QByteArrayView bytes);

struct JpegHeader {
  QSize size;  // as stored, before the EXIF orientation is applied
  QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone;
  bool decodable = false;  // grey, colour or CMYK, which decodeJpeg handles
  // Memory libjpeg keeps for the whole picture while decoding it, at any scale: the
  // coefficients of a file of several scans (a progressive one); none for a single scan.
  qint64 bufferedBytes = 0;
  bool cmyk = false;         // four inks, turned into RGB by the decode
  QByteArray icc;            // the colour profile its APP2 segments carry, or none
  QByteArray exifThumbnail;  // the small JPEG the EXIF block carries, as stored; may be empty
  QByteArray exif;           // the APP1 payload that starts "Exif", empty when there is none
};

// Reads the header from the device's current position; none when it is damaged or
// incomplete.
std::optional<JpegHeader> readJpegHeader(QIODevice& device);

// Decodes as stored (no orientation applied), from the start of the device, reduced by DCT
// scaling so that the result is the smallest available size of at least atLeast in both
// directions. Format_RGB32; null on damaged data, a stored size that pictureSizeAcceptable
// refuses, buffers beyond the memory budget, or a decode no longer wanted. A large picture may be
// decoded by two threads when twoThreads allows it and the device is a file, which the second
// reads by position. outputBudget caps the decoded picture's bytes. The caller takes the large
// decodes' turn (decodebudget.h) around it: jpegDecodeBytes says how much it takes. A CMYK
// picture comes out in sRGB through cmykProfile when that is a usable CMYK profile.
QImage decodeJpeg(QIODevice& device, QSize atLeast, bool twoThreads = true,
                  qint64 outputBudget = kWholeDecodeBudget, const QByteArray& cmykProfile = {});
// The same from the picture's name, for tools and tests.
QImage decodeJpeg(const QString& path, QSize atLeast, bool twoThreads = true,
                  qint64 outputBudget = kWholeDecodeBudget);

// The most memory a decode of at least atLeast (as stored; invalid: the whole picture) takes:
// the buffers and the decoded picture.
qint64 jpegDecodeBytes(const JpegHeader& header, QSize atLeast);

// The JPEG row of the picture table (picturedecoder.h).
extern const PictureDecoder kJpegDecoder;

#pragma once
// A kind of picture and how it is read: how it is told from its first bytes, how its header
// gives the upright size and the memory a decode takes, and how it is decoded. One file per
// kind (jpegdecode.cpp, qtdecode.cpp, heifdecode.cpp, ...), one table of them
// (pictureformats.cpp); a kind added later is one file and one row. The loader opens the file
// once and hands that one device from the header to the decode.

#include <QByteArrayView>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <memory>
#include <optional>

#include "codecs/colourprofile.h"
#include "codecs/picturekind.h"

struct CodecHeader {
  QSize size;              // upright, as shown
  qint64 decodeBytes = 0;  // the most memory a whole decode takes at once
  bool hasAlpha = false;
  // What the decoded colours mean: the loader turns them into the screen's after reducing.
  ColourProfile colours;
  // The picture's EXIF block ("Exif\0\0" and its TIFF block) as the header read met it; empty
  // when it has none or its kind is not read for one.
  QByteArray exif;
  // What reading the header built and the decode goes on from (a parsed container, say).
  std::shared_ptr<void> state;
};

struct DecodeRequest {
  QSize atLeast;            // upright, smaller than the picture; invalid for the whole picture
  bool twoThreads = false;  // may use a second thread
  bool forWork = false;     // the whole picture, to work on every pixel (turning it)
};

struct PictureDecoder {
  const char* name;  // in the log
  bool (*sniff)(QByteArrayView head);
  // From the start of the device; none when the header is damaged or incomplete, or shows
  // something this kind's reader refuses (saying why in the log).
  std::optional<CodecHeader> (*readHeader)(QIODevice& device);
  // The first frame upright, at least atLeast in both directions where the codec can decode
  // reduced (or exactly atLeast), else whole. Null when the data is damaged or cut short.
  QImage (*decode)(QIODevice& device, const CodecHeader& header, const DecodeRequest& request);
  // The memory a decode may take: a picture to show, and a whole one to work on.
  qint64 showBudget;
  qint64 workBudget;
  // For a kind decoded at a reduced size: the memory a decode of at least atLeast (invalid:
  // the whole picture) takes. Null where decodeBytes holds at any size.
  qint64 (*decodeBytesAt)(const CodecHeader& header, QSize atLeast) = nullptr;
  // For a kind that may carry a small preview of itself (a HEIF thumbnail item, a JPEG's EXIF
  // thumbnail): that preview upright, when it is at least atLeast in both directions and
  // turned as the picture is; null otherwise. Null where the kind has none.
  QImage (*decodePreview)(QIODevice& device, const CodecHeader& header, QSize atLeast) = nullptr;
};

// The first bytes sniff looks at: enough to tell every kind apart.
inline constexpr int kCodecSniffBytes = kPictureKindBytes;

// The decoder of the picture starting with head: the first row of the table whose sniff takes
// it, Qt's readers for everything else.
const PictureDecoder& pictureDecoderFor(QByteArrayView head);

// Turns straight (non-premultiplied) RGBA bytes of an image in place into premultiplied ones,
// or marks an opaque one as such: either way a format QImage scales and draws without a copy.
void premultiplyRgba8888(QImage& image, bool hasAlpha);

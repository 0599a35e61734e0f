#pragma once
// A kind of picture decoded by its own codec library, called directly: how it is told from its
// first bytes, how its header gives the upright size and the memory a decode takes, and how it
// is decoded. One file per kind (heifdecode.cpp, jxldecode.cpp), one table of them
// (pictureformats.cpp); a kind added later is one file and one row. The loader opens the file
// once and hands that one device from the header to the decode.

#include <QByteArrayView>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <memory>
#include <optional>

struct CodecHeader {
  QSize size;              // upright, as shown: the codec applies the orientation itself
  qint64 decodeBytes = 0;  // the most memory a whole decode takes at once
  bool hasAlpha = false;
  // What reading the header built and the decode goes on from (a parsed container, say).
  std::shared_ptr<void> state;
};

struct PictureDecoder {
  const char* name;  // in the log
  bool (*sniff)(QByteArrayView head);
  // From the start of the device; none when the header is damaged or incomplete.
  std::optional<CodecHeader> (*readHeader)(QIODevice& device);
  // The first frame upright, at least atLeast in both directions where the codec can decode
  // reduced (or whole); its alpha premultiplied. Null when the data is damaged or cut short.
  QImage (*decode)(QIODevice& device, const CodecHeader& header, QSize atLeast, bool twoThreads);
};

// The first bytes sniff looks at.
inline constexpr int kCodecSniffBytes = 64;

// The decoder of the picture starting with head; none for the kinds Qt's readers and our JPEG
// reader handle.
const PictureDecoder* codecDecoderFor(QByteArrayView head);

// Turns straight (non-premultiplied) RGBA bytes of an image in place into premultiplied ones,
// or marks an opaque one as such: either way a format QImage scales and draws without a copy.
void premultiplyRgba8888(QImage& image, bool hasAlpha);

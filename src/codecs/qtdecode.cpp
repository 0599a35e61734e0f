#include "codecs/qtdecode.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include "base/log.h"
#include "codecs/bmplayout.h"
#include "codecs/bufferedview.h"
#include "codecs/containerexif.h"
#include "codecs/decodebudget.h"
#include "codecs/filecolours.h"
#include "codecs/imagebytes.h"
#include "codecs/orientation.h"
#include "codecs/picturesize.h"
#include "codecs/pngchunks.h"
#include "codecs/tiffstrips.h"

namespace {

// Qt refuses to decode a picture larger than its allocation limit (128 MB by default), a
// limit for the whole process that Qt's readers on every thread read unguarded. It is set
// once, before any thread decodes, to what the largest full decode for turning needs: the
// guards checked from the header before each read decide what is decoded, and Qt's limit is
// only its own second line of defence.
const bool kQtLimitSet = [] {
  // Four bytes a pixel, the most any decoder here asks for.
  QImageReader::setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
  return true;
}();

// The reader made when the header was read, and what the decode needs besides.
struct QtState {
  explicit QtState(QIODevice& device) : view(device) {}
  BufferedView view;  // the file, read in blocks
  QBuffer padded;     // a cut bitmap, made whole
  std::unique_ptr<QImageReader> reader;
  QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone;
};

// The first bytes of the file, wherever the device stands.
QByteArray headerOf(QIODevice& device, int bytes) {
  const qint64 position = device.pos();
  QByteArray header;
  if (device.seek(0)) header = device.read(bytes);
  device.seek(position);
  return header;
}

// A GIF is decoded onto its whole logical screen, which its header gives and which may be far
// larger than any frame on it.
QSize gifScreenSize(const QByteArray& header) {
  if (header.size() < 10 || !header.startsWith("GIF8")) return {};
  const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
  return {qFromLittleEndian<quint16>(bytes + 6), qFromLittleEndian<quint16>(bytes + 8)};
}

// The size as stored. A top-down BMP gives its height as a negative number.
QSize storedSize(QImageReader& reader) {
  QSize size = reader.size();
  if (reader.format() == "bmp") size.setHeight(qAbs(size.height()));
  // The reader gives a GIF's first frame, but decodes the screen it stands on.
  if (reader.format() == "gif" && reader.device())
    size = size.expandedTo(gifScreenSize(headerOf(*reader.device(), 10)));
  return size;
}

// The turn a picture needs: its reader's own, or else the one its EXIF chunk gives
// (container, read from the file before the reader was made).
QImageIOHandler::Transformations transformationOf(QImageReader& reader,
                                                  QImageIOHandler::Transformations container) {
  const QImageIOHandler::Transformations own = reader.transformation();
  return own != QImageIOHandler::TransformationNone ? own : container;
}

// An uncompressed BMP cut short is read as if its missing bytes were zeros: its missing rows
// show black, never what the memory held before.
bool padCutBitmap(QIODevice& file, QBuffer& padded) {
  const auto pixels = uncompressedBmpPixels(headerOf(file, kBmpHeaderBytes));
  const qint64 size = file.size();
  if (!pixels || pixels->end <= size || pixels->start >= size) return false;
  if (pixels->end - pixels->start > kWholeDecodeBudget || !file.seek(0)) return false;
  padded.setData(file.readAll().leftJustified(pixels->end, '\0'));
  return padded.open(QIODevice::ReadOnly);
}

bool bitmapStartsPastItsEnd(QImageReader& reader) {
  if (reader.format() != "bmp" || !reader.device()) return false;
  const auto pixels = uncompressedBmpPixels(headerOf(*reader.device(), kBmpHeaderBytes));
  return pixels && pixels->start >= reader.device()->size();
}

std::optional<CodecHeader> refusedHeader(const char* why) {
  qCWarning(lcKavel) << "picture refused:" << why;
  return std::nullopt;
}

// What the picture takes in memory as Qt's reader decodes it: in the format it decodes to (8
// bytes a pixel for 16-bit colour), and a copy when it is reduced from a format Qt does not
// scale in. A format the reader does not tell beforehand is taken as 4 bytes a pixel.
qint64 qtDecodeBytes(QImageReader& reader, QSize size) {
  const QImage::Format format = reader.imageFormat();
  return reducingBytes(size, format == QImage::Format_Invalid ? QImage::Format_ARGB32 : format);
}

std::optional<CodecHeader> readQtHeader(QIODevice& file) {
  if (!file.seek(0)) return std::nullopt;
  auto state = std::make_shared<QtState>(file);
  QIODevice& device = state->view;
  if (!pngChunksWithinLimit(device)) return refusedHeader("PNG chunks beyond the limits");
  if (!tiffStripsWithinSize(device)) return refusedHeader("TIFF strip larger than its pixels");
  const QByteArray exif = containerExifBlock(device);
  const QImageIOHandler::Transformations container = exifTransformation(exif);
  ColourProfile colours = fileColourProfile(device);  // before the reader starts on the file
  QIODevice* source = padCutBitmap(device, state->padded) ? &state->padded : &device;
  if (!source->seek(0)) return std::nullopt;
  state->reader = std::make_unique<QImageReader>(source);
  QImageReader& reader = *state->reader;
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(false);
  if (!reader.canRead()) {
    qCWarning(lcKavel) << "cannot read picture:" << reader.errorString();
    return std::nullopt;
  }
  state->transformation = transformationOf(reader, container);
  const QSize stored = storedSize(reader);
  if (!stored.isValid()) return std::nullopt;
  if (bitmapStartsPastItsEnd(reader)) return refusedHeader("pixels start past the end of the file");
  CodecHeader header;
  header.size = uprightSize(stored, state->transformation);
  header.decodeBytes = qtDecodeBytes(reader, header.size);
  header.colours = std::move(colours);
  header.exif = exif;
  header.state = std::move(state);
  return header;
}

// Formats that can decode reduced are; the others are read whole and reduced by the loader.
QImage decodeWithQt(QIODevice&, const CodecHeader& header, const DecodeRequest& request) {
  auto* state = static_cast<QtState*>(header.state.get());
  if (!state || !state->reader) return {};
  QImageReader& reader = *state->reader;
  if (request.atLeast.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize))
    reader.setScaledSize(uprightSize(request.atLeast, state->transformation));  // turns back
  QImage image = reader.read();
  if (image.isNull()) {
    qCWarning(lcKavel) << "cannot decode picture:" << reader.errorString();
    return {};
  }
  return applyTransformation(std::move(image), state->transformation);
}

bool takesAnything(QByteArrayView) {
  return true;
}

}  // namespace

const PictureDecoder kQtDecoder{"Qt",         takesAnything,      readQtHeader,
                                decodeWithQt, kWholeDecodeBudget, kWholeDecodeBudget};

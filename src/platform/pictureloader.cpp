#include "platform/pictureloader.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include "platform/bmplayout.h"
#include "platform/containerexif.h"
#include "platform/decodebudget.h"
#include "platform/decodecancel.h"
#include "platform/filenames.h"
#include "platform/jpegdecode.h"
#include "platform/log.h"
#include "platform/orientation.h"
#include "platform/picturedecoder.h"
#include "platform/pngchunks.h"
#include "platform/regularfile.h"

namespace {

bool startsLikeJpeg(QIODevice& file) {
  const bool jpeg = looksLikeJpeg(file.peek(2));
  return file.seek(0) && jpeg;
}

// The orientation is applied by hand after the read: Qt's reader knows a TIFF's, but not the
// EXIF block of a PNG or WebP.
void prepareReader(QImageReader& reader) {
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(false);
}

// The turn a picture Qt reads needs: its reader's own, or else the one its EXIF chunk gives
// (container, read from the file before the reader was made).
QImageIOHandler::Transformations transformationOf(QImageReader& reader,
                                                  QImageIOHandler::Transformations container) {
  const QImageIOHandler::Transformations own = reader.transformation();
  return own != QImageIOHandler::TransformationNone ? own : container;
}

// Qt refuses to decode a picture larger than its allocation limit (128 MB by default), a
// limit for the whole process that Qt's readers on every thread read unguarded. It is set
// once, before any thread decodes, to what the largest full decode for turning needs: the
// guards of this file, checked from the header before each read, decide what is decoded, and
// Qt's limit is only its own second line of defence.
const bool kQtLimitSet = [] {
  // Four bytes a pixel, the most any decoder here asks for.
  QImageReader::setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
  return true;
}();

bool turnsSideways(QImageIOHandler::Transformations t) {
  return t.testFlag(QImageIOHandler::TransformationRotate90);
}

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

QSize uprightSize(QImageReader& reader, QImageIOHandler::Transformations t) {
  const QSize size = storedSize(reader);
  return size.isValid() ? uprightSize(size, t) : size;
}

// Whether a picture of upright size full is shown reduced to target.
bool reduces(QSize full, QSize target) {
  return target.isValid() && !target.isEmpty() && target.width() <= full.width() &&
         target.height() <= full.height() && target != full;
}

bool refused(const QString& path, const char* why) {
  qCWarning(lcKavel) << "picture refused:" << displayPath(path) << why;
  return false;
}

// Whether a picture Qt decodes may be decoded: its size known from the header, sensible,
// and its whole decode within the budget.
bool qtDecodeAllowed(const QString& path, QImageReader& reader, QSize upright) {
  if (!reader.canRead()) {
    qCWarning(lcKavel) << "cannot read picture" << displayPath(path) << reader.errorString();
    return false;
  }
  if (!pictureSizeAcceptable(upright)) return refused(path, "size out of bounds");
  // Qt decodes a JPEG through libjpeg at the scale asked for; its memory is checked below.
  if (reader.format() != "jpeg" && !wholeDecodeFits(upright))
    return refused(path, "whole decode beyond the memory budget");
  if (reader.format() == "bmp" && reader.device()) {
    const auto pixels = uncompressedBmpPixels(headerOf(*reader.device(), kBmpHeaderBytes));
    if (pixels && pixels->start >= reader.device()->size())
      return refused(path, "pixels start past the end of the file");
  }
  return true;
}

// Whether a JPEG's header allows a decode: sensible size, buffers within the budget.
bool jpegDecodeAllowed(const QString& path, const JpegHeader& header) {
  if (!pictureSizeAcceptable(uprightSize(header.size, header.transformation)))
    return refused(path, "size out of bounds");
  if (header.bufferedBytes > kJpegBufferBudget)
    return refused(path, "progressive decode beyond the memory budget");
  return true;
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

QImage loadWithQt(const QString& path, QIODevice& file, QSize target) {
  if (!pngChunksWithinLimit(file)) {
    refused(path, "PNG metadata chunk beyond the limit");
    return {};
  }
  const QImageIOHandler::Transformations container = containerExifTransformation(file);
  QBuffer padded;
  QImageReader reader(padCutBitmap(file, padded) ? static_cast<QIODevice*>(&padded) : &file);
  prepareReader(reader);
  const QImageIOHandler::Transformations transformation = transformationOf(reader, container);
  const QSize full = uprightSize(reader, transformation);
  if (!qtDecodeAllowed(path, reader, full)) return {};
  const bool reduce = reduces(full, target);
  if (reduce && reader.supportsOption(QImageIOHandler::ScaledSize)) {
    QSize fileTarget = target;
    if (turnsSideways(transformation)) fileTarget.transpose();
    reader.setScaledSize(fileTarget);
  }
  // Formats without scaled decoding are read whole, then reduced.
  std::optional<LargeDecodeTurn> turn(std::in_place, wholeDecodeBytes(full));
  if (decodeCancelled()) return {};  // no longer wanted while it waited for its turn
  QImage image = reader.read();
  turn.reset();
  if (image.isNull()) {
    qCWarning(lcKavel) << "cannot decode picture" << displayPath(path) << reader.errorString();
    return {};
  }
  image = applyTransformation(std::move(image), transformation);
  if (reduce && image.size() != target)
    image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

// A JPEG shown smaller is decoded by libjpeg at reduced scale, resampled to the stored-way-up
// target, then turned upright.
QImage loadReducedJpeg(const QString& path, const JpegHeader& header, QSize target,
                       DecodeThreads threads) {
  const QSize storedTarget = uprightSize(target, header.transformation);  // turns back
  QImage image = decodeJpeg(path, storedTarget, threads == DecodeThreads::UpToTwo);
  if (image.isNull()) {
    qCWarning(lcKavel) << "cannot decode JPEG" << displayPath(path);
    return {};
  }
  if (image.size() != storedTarget)
    image = image.scaled(storedTarget, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return applyTransformation(std::move(image), header.transformation);
}

// A JPEG at full scale, upright, within outputBudget bytes.
QImage loadWholeJpeg(const QString& path, const JpegHeader& header, qint64 outputBudget) {
  QImage image = decodeJpeg(path, header.size, false, outputBudget);
  if (image.isNull()) {
    qCWarning(lcKavel) << "cannot decode JPEG" << displayPath(path);
    return image;
  }
  return applyTransformation(std::move(image), header.transformation);
}

// The header of a JPEG that may be decoded; nothing (and a line in the log) otherwise.
std::optional<JpegHeader> allowedJpegHeader(const QString& path, QIODevice& file) {
  std::optional<JpegHeader> header = readJpegHeader(file);
  if (!header) {
    qCWarning(lcKavel) << "cannot read JPEG header" << displayPath(path);
    return std::nullopt;
  }
  if (!jpegDecodeAllowed(path, *header)) return std::nullopt;
  return header;
}

// The decoder of a kind read by its own codec library; none for JPEG and Qt's kinds.
const PictureDecoder* codecOf(QIODevice& file) {
  const QByteArray head = file.peek(kCodecSniffBytes);
  return file.seek(0) ? codecDecoderFor(head) : nullptr;
}

// The header of a picture its codec may decode: sensible size, decode within the budget.
std::optional<CodecHeader> allowedCodecHeader(const QString& path, const PictureDecoder& codec,
                                              QIODevice& file, qint64 budget) {
  std::optional<CodecHeader> header = codec.readHeader(file);
  if (!header) {
    qCWarning(lcKavel) << "cannot read" << codec.name << "header" << displayPath(path);
    return std::nullopt;
  }
  if (!pictureSizeAcceptable(header->size)) {
    refused(path, "size out of bounds");
    return std::nullopt;
  }
  if (header->decodeBytes > budget) {
    refused(path, "decode beyond the memory budget");
    return std::nullopt;
  }
  return header;
}

// The codec decodes from the same open file its header was read from, taking turns with other
// large decodes, and the picture is reduced while the turn is still held (the whole decode is).
QImage loadWithCodec(const QString& path, const PictureDecoder& codec, QIODevice& file,
                     QSize target, bool twoThreads, qint64 budget) {
  const std::optional<CodecHeader> header = allowedCodecHeader(path, codec, file, budget);
  if (!header) return {};
  const LargeDecodeTurn turn(header->decodeBytes);
  if (decodeCancelled()) return {};
  QImage image = codec.decode(file, *header, target, twoThreads);
  if (image.isNull()) {
    qCWarning(lcKavel) << "cannot decode" << codec.name << "picture" << displayPath(path);
    return {};
  }
  if (reduces(header->size, target) && image.size() != target)
    image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

std::unique_ptr<QFile> openPicture(const QString& path) {
  return openRegularFile(path, QIODevice::Unbuffered);
}

}  // namespace

bool pictureSizeAcceptable(QSize size) {
  return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
         size.height() <= kMaxPictureSide &&
         qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

PictureInfo probePicture(const QString& path) {
  const std::unique_ptr<QFile> file = openPicture(path);
  if (!file) return {};
  if (startsLikeJpeg(*file)) {
    const std::optional<JpegHeader> header = readJpegHeader(*file);
    if (!header || !jpegDecodeAllowed(path, *header)) return {};
    return {true, uprightSize(header->size, header->transformation)};
  }
  if (const PictureDecoder* codec = codecOf(*file)) {
    const std::optional<CodecHeader> header =
        allowedCodecHeader(path, *codec, *file, kCodecDecodeBudget);
    if (!header) return {};
    return {true, header->size};
  }
  if (!pngChunksWithinLimit(*file)) {
    refused(path, "PNG metadata chunk beyond the limit");
    return {};
  }
  const QImageIOHandler::Transformations container = containerExifTransformation(*file);
  QImageReader reader(file.get());
  prepareReader(reader);
  const QSize size = uprightSize(reader, transformationOf(reader, container));
  if (!qtDecodeAllowed(path, reader, size)) return {};
  return {true, size};
}

QImage loadPicture(const QString& path, QSize target, DecodeThreads threads) {
  const std::unique_ptr<QFile> file = openPicture(path);
  if (!file) return {};
  if (startsLikeJpeg(*file)) {
    const std::optional<JpegHeader> header = allowedJpegHeader(path, *file);
    if (!header) return {};
    const QSize full = uprightSize(header->size, header->transformation);
    if (!header->decodable) {
      refused(path, "JPEG colour layout not handled");
      return {};
    }
    if (reduces(full, target)) return loadReducedJpeg(path, *header, target, threads);
    // Our own reader at full scale, not Qt's: it holds the scans and the reading in bounds.
    return loadWholeJpeg(path, *header, kWholeDecodeBudget);
  }
  if (const PictureDecoder* codec = codecOf(*file))
    return loadWithCodec(path, *codec, *file, target, threads == DecodeThreads::UpToTwo,
                         kCodecDecodeBudget);
  return loadWithQt(path, *file, target);
}

// A JPEG goes straight to libjpeg at full scale, into a buffer of our own, within the JPEG
// budget; other formats through Qt, within the decode budget, with Qt's limit raised to the
// size guard while it reads. A JPEG never goes to Qt's reader: ours keeps the number of scans
// and the bytes read in bounds.
QImage loadFullPicture(const QString& path) {
  const std::unique_ptr<QFile> file = openPicture(path);
  if (!file) return {};
  if (startsLikeJpeg(*file)) {
    const std::optional<JpegHeader> header = allowedJpegHeader(path, *file);
    if (!header) return {};
    if (!header->decodable) {
      refused(path, "JPEG colour layout not handled");
      return {};
    }
    return loadWholeJpeg(path, *header, kFullSizeDecodeBudget);
  }
  if (const PictureDecoder* codec = codecOf(*file))
    return loadWithCodec(path, *codec, *file, QSize(), false, kFullSizeDecodeBudget);
  return loadWithQt(path, *file, QSize());
}

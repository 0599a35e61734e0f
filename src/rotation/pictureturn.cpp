#include "rotation/pictureturn.h"

#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <memory>

#include "base/log.h"
#include "codecs/bmplayout.h"
#include "codecs/bufferedview.h"
#include "codecs/containerexif.h"
#include "codecs/imagebytes.h"
#include "codecs/orientation.h"
#include "codecs/pngchunks.h"
#include "codecs/tiffstrips.h"
#include "files/filenames.h"
#include "files/filesystem.h"
#include "files/wholefile.h"
#include "picture/pictureloader.h"
#include "rotation/quarterturn.h"
#include "rotation/rotatednames.h"
#include "writers/jpegencode.h"
#include "writers/jpegturn.h"

namespace {

constexpr int kUntouchedQuality = 100;

// A picture's folder is the user's: a link to it is followed.
WholeFileRules replacing(const QString& path) {
  return {path, false, true, true};
}

TurnOutcome outcomeOf(WholeFileOutcome written) {
  switch (written) {
    case WholeFileOutcome::Written:
      return TurnOutcome::Turned;
    case WholeFileOutcome::CannotCreate:
      return TurnOutcome::CannotCreate;
    case WholeFileOutcome::WriteFailed:
      return TurnOutcome::WriteFailed;
    case WholeFileOutcome::NameTaken:
      return TurnOutcome::NameTaken;
  }
  return TurnOutcome::WriteFailed;
}

// A file that starts as a JPEG but cannot be read as one is a damaged JPEG.
TurnOutcome outcomeOf(JpegTurnStatus status) {
  return status == JpegTurnStatus::TooLarge ? TurnOutcome::TooLarge : TurnOutcome::Damaged;
}

PixelTransform turnOf(const TurnRequest& request) {
  return request.clockwise ? PixelTransform::clockwise() : PixelTransform::anticlockwise();
}

// A JPEG re-encoded at the quality given, its segments carried over.
TurnResult reencodeJpeg(const TurnRequest& request, PictureFile& picture, int quality,
                        qint64 budget, TurnResult result) {
  result.quality = quality;
  result.lossless = false;
  const JpegSettings settings{quality, request.progressive};
  // The writer's own buffer comes on top of the decoded picture, which it writes from.
  const qint64 writing = jpegWriterBufferBytes(picture.info().size, settings);
  if (writing >= budget) {
    result.outcome = TurnOutcome::TooLarge;
    return result;
  }
  const DecodedJpeg decoded = decodeJpegForTurn(*picture.device(), budget - writing);
  if (decoded.status != JpegTurnStatus::Ready) {
    result.outcome = outcomeOf(decoded.status);
    return result;
  }
  const PixelTransform transform = turnOf(request).after(decoded.upright);
  result.outcome = outcomeOf(writeWholeFile(
      request.path,
      [&](QIODevice& out) {
        return writeJpeg(out, decoded.stored, settings, transform, decoded.markers);
      },
      replacing(request.path)));
  return result;
}

TurnResult turnJpeg(const TurnRequest& request, PictureFile& picture, qint64 budget,
                    TurnResult result) {
  if (request.quality) return reencodeJpeg(request, picture, *request.quality, budget, result);
  {
    LosslessJpegTurn turn;
    result.lossless = true;
    const JpegTurnStatus status = turn.read(*picture.device(), turnOf(request), budget);
    if (status == JpegTurnStatus::Ready) {
      result.outcome = outcomeOf(writeWholeFile(
          request.path, [&](QIODevice& out) { return turn.write(out, request.progressive); },
          replacing(request.path)));
      return result;
    }
    if (status != JpegTurnStatus::NotWholeBlocks) {
      result.outcome = outcomeOf(status);
      return result;
    }
  }
  // Moving the blocks would put the partial ones at the edge inside the picture: the
  // picture is re-encoded whole, as at the untouched quality, and loses no pixel.
  qCInfo(lcKavel) << "not whole blocks, re-encoding" << displayPath(request.path);
  return reencodeJpeg(request, picture, kUntouchedQuality, budget, result);
}

// Transparent parts of a picture lie on white, in place: no second copy of a large picture.
void flattenOnWhite(QImage& picture) {
  if (!picture.hasAlphaChannel()) return;
  picture.convertTo(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = row[x];
      const int white = 255 - qAlpha(p);
      row[x] = qRgb(qRed(p) + white, qGreen(p) + white, qBlue(p) + white);
    }
  }
  picture.reinterpretAsFormat(QImage::Format_RGB32);
}

// A BMP or GIF becomes a JPEG: beside it under its JPEG name (which must be free), and the
// picture goes only once its JPEG is in place; or in its place when the name stays.
TurnResult turnIntoJpeg(const TurnRequest& request, PictureFile& file, qint64 budget,
                        TurnResult result) {
  result.quality = request.quality.value_or(kUntouchedQuality);
  const PictureInfo info = file.info();
  if (!info.readable) {
    result.outcome = TurnOutcome::Damaged;
    return result;
  }
  const JpegSettings settings{result.quality, request.progressive};
  if (qint64(info.size.width()) * info.size.height() * 4 +
          jpegWriterBufferBytes(info.size, settings) >
      budget) {
    result.outcome = TurnOutcome::TooLarge;
    return result;
  }
  QImage picture = file.loadFull();
  if (picture.isNull()) {
    result.outcome = TurnOutcome::Damaged;
    return result;
  }
  flattenOnWhite(picture);
  const qsizetype slash = request.path.lastIndexOf('/');
  const QString jpegPath =
      request.path.left(slash + 1) + rotatedPictureName(request.path.mid(slash + 1));
  const bool sameName = jpegPath == request.path;
  result.writtenPath = jpegPath;  // named in the message when another file has the name
  result.outcome = outcomeOf(writeWholeFile(
      jpegPath,
      [&](QIODevice& out) { return writeJpeg(out, picture, settings, turnOf(request), {}); },
      WholeFileRules{request.path, !sameName, true, true}));
  if (result.outcome == TurnOutcome::Turned && !sameName) removeFileDurably(request.path);
  return result;
}

// A PNG or TIFF turned and written again in its own format: every pixel as it was, in its own
// depth and with its transparency, and its text and colour profile with it.
TurnResult turnInOwnFormat(const TurnRequest& request, QIODevice& device, PictureKind kind,
                           qint64 budget, TurnResult result) {
  BufferedView file(device);
  const QByteArray format = kind == PictureKind::Png ? "png" : "tiff";
  if (!pngChunksWithinLimit(file) || !tiffStripsWithinSize(file)) {
    result.outcome = TurnOutcome::Damaged;
    return result;
  }
  // Qt's reader knows a TIFF's orientation tag but not a PNG's EXIF chunk.
  const QImageIOHandler::Transformations exif = containerExifTransformation(file);
  file.seek(0);
  QImageReader reader(&file, format);
  reader.setAutoTransform(true);  // turned from the picture as shown; written with no tag
  if (reader.imageCount() > 1) {
    result.outcome = TurnOutcome::Animated;
    return result;
  }
  // The picture and its turned copy, in the depth the file has (8 bytes a pixel for 16-bit
  // colour with alpha), are held at once.
  const QSize size = reader.size();
  const QImage::Format depth = reader.imageFormat();
  if (size.isValid() &&
      2 * imageBytes(size, depth == QImage::Format_Invalid ? QImage::Format_ARGB32 : depth) >
          budget) {
    result.outcome = TurnOutcome::TooLarge;
    return result;
  }
  // Qt's own allocation limit holds for the whole program and is left as it is: a picture
  // beyond it is too large to turn here.
  const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  QImage picture;
  if (!reader.read(&picture)) {
    const bool large =
        limit > 0 && size.isValid() && qint64(size.width()) * size.height() * 4 > limit;
    result.outcome = large ? TurnOutcome::TooLarge : TurnOutcome::Damaged;
    qCWarning(lcKavel) << "cannot read" << displayPath(request.path) << reader.errorString();
    return result;
  }
  if (reader.transformation() == QImageIOHandler::TransformationNone)
    picture = applyTransformation(std::move(picture), exif);
  if (picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB)
    picture.convertTo(QImage::Format_Indexed8);  // the same pixels, in a depth that turns
  QImage turned = quarterTurn(picture, request.clockwise ? 90 : -90);
  turned.setColorSpace(picture.colorSpace());
  turned.setDotsPerMeterX(picture.dotsPerMeterY());
  turned.setDotsPerMeterY(picture.dotsPerMeterX());
  QList<std::pair<QString, QString>> texts;
  for (const QString& key : picture.textKeys()) texts.append({key, picture.text(key)});
  picture = QImage();
  result.outcome = outcomeOf(writeWholeFile(
      request.path,
      [&](QIODevice& out) {
        QImageWriter writer(&out, format);
        for (const auto& [key, text] : texts) writer.setText(key, text);
        if (kind == PictureKind::Tiff) writer.setCompression(1);  // LZW: smaller, no loss
        return writer.write(turned);
      },
      replacing(request.path)));
  return result;
}

// Qt's readers of BMP, GIF and PNG fill in what a file cut short does not hold: such a file
// is told from its own structure, before anything is written from it.
bool cutShort(PictureKind kind, QIODevice& file) {
  const qint64 size = file.size();
  if (kind == PictureKind::Bmp) {
    if (!file.seek(0)) return true;
    const std::optional<BmpPixels> pixels = uncompressedBmpPixels(file.read(kBmpHeaderBytes));
    return pixels && pixels->end > size;
  }
  // A GIF ends in its trailer byte, a PNG in its end chunk (perhaps with a little after them).
  constexpr qint64 kTail = 4096;
  if (!file.seek(std::max<qint64>(0, size - kTail))) return true;
  QByteArray tail = file.read(kTail);
  if (kind == PictureKind::Gif) {
    while (tail.endsWith('\0')) tail.chop(1);
    return !tail.endsWith(';');
  }
  if (kind == PictureKind::Png) return !tail.contains("IEND");
  return false;
}

bool isAnimatedGif(QIODevice& file) {
  BufferedView view(file);
  QImageReader reader(&view, "gif");
  return reader.imageCount() > 1;
}

}  // namespace

TurnResult turnPicture(const TurnRequest& request, qint64 budget) {
  TurnResult result;
  result.writtenPath = request.path;
  // One open file for everything the turn asks of the picture: its kind, the checks, the decode.
  PictureFile picture(request.path);
  QFile* const file = picture.device();
  if (!file) return result;
  result.kind = picture.kind();
  if (result.kind == PictureKind::Unknown) return result;
  QByteArray head;
  if (result.kind == PictureKind::Png && file->seek(0))
    head = file->read(1 << 20);  // an animation chunk comes early, before the image data
  const bool complete = !cutShort(result.kind, *file);
  if (!userMayWrite(request.path)) {
    result.outcome = TurnOutcome::ReadOnly;
    return result;
  }
  if (turnWayOf(result.kind) == TurnWay::NotTurned) {
    result.outcome = TurnOutcome::NotTurnable;
    return result;
  }
  if ((result.kind == PictureKind::Gif && isAnimatedGif(*file)) ||
      (result.kind == PictureKind::Png && isAnimatedPng(head))) {
    result.outcome = TurnOutcome::Animated;
    return result;
  }
  if (!complete) {
    result.outcome = TurnOutcome::Damaged;
    return result;
  }
  switch (turnWayOf(result.kind)) {
    case TurnWay::Lossless:
      return turnJpeg(request, picture, budget, result);
    case TurnWay::IntoJpeg:
      return turnIntoJpeg(request, picture, budget, result);
    case TurnWay::OwnFormat:
      return turnInOwnFormat(request, *file, result.kind, budget, result);
    case TurnWay::NotTurned:
      break;
  }
  return result;
}

#include "platform/pictureloader.h"

#include <QFile>
#include <QImageReader>

#include "platform/jpegdecode.h"
#include "platform/log.h"
#include "platform/orientation.h"

namespace {

bool startsLikeJpeg(QFile& file) {
  const bool jpeg = looksLikeJpeg(file.peek(2));
  return file.seek(0) && jpeg;
}

void prepareReader(QImageReader& reader) {
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(true);
}

bool turnsSideways(QImageIOHandler::Transformations t) {
  return t.testFlag(QImageIOHandler::TransformationRotate90);
}

QSize uprightSize(QImageReader& reader) {
  const QSize size = reader.size();
  return size.isValid() ? uprightSize(size, reader.transformation()) : size;
}

// Whether a picture of upright size full is shown reduced to target.
bool reduces(QSize full, QSize target) {
  return target.isValid() && !target.isEmpty() && target.width() <= full.width() &&
         target.height() <= full.height() && target != full;
}

PictureInfo probeWithQt(QImageReader& reader) {
  prepareReader(reader);
  if (!reader.canRead()) return {};
  const QSize size = uprightSize(reader);
  if (!pictureSizeAcceptable(size)) return {};
  return {true, size};
}

void logRefusedSize(const QString& path, QSize size) {
  qCWarning(lcKavel) << "picture refused for its size" << size << path;
}

QImage loadWithQt(QImageReader& reader, QSize target) {
  prepareReader(reader);
  if (!reader.canRead()) {
    qCWarning(lcKavel) << "cannot read picture" << reader.fileName() << reader.errorString();
    return {};
  }
  const QSize full = uprightSize(reader);
  if (!pictureSizeAcceptable(full)) {
    logRefusedSize(reader.fileName(), full);
    return {};
  }

  const bool reduce = reduces(full, target);
  if (reduce && reader.supportsOption(QImageIOHandler::ScaledSize)) {
    QSize fileTarget = target;
    if (turnsSideways(reader.transformation())) fileTarget.transpose();
    reader.setScaledSize(fileTarget);
  } else if (reduce) {
    // Formats without scaled decoding are read whole, then reduced: allow what the size guard
    // allows for this reader only.
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
  }
  QImage image = reader.read();
  if (image.isNull()) {
    qCWarning(lcKavel) << "cannot decode picture" << reader.fileName() << reader.errorString();
    return {};
  }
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
    qCWarning(lcKavel) << "cannot decode JPEG" << path;
    return {};
  }
  if (image.size() != storedTarget)
    image = image.scaled(storedTarget, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return applyTransformation(std::move(image), header.transformation);
}

}  // namespace

bool pictureSizeAcceptable(QSize size) {
  return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
         size.height() <= kMaxPictureSide &&
         qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

PictureInfo probePicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
  if (!startsLikeJpeg(file)) {
    QImageReader reader(path);
    return probeWithQt(reader);
  }
  const std::optional<JpegHeader> header = readJpegHeader(file);
  if (!header) return {};
  const QSize size = uprightSize(header->size, header->transformation);
  if (!pictureSizeAcceptable(size)) return {};
  return {true, size};
}

QImage loadPicture(const QString& path, QSize target, DecodeThreads threads) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    qCWarning(lcKavel) << "cannot open picture" << path << file.errorString();
    return {};
  }
  if (startsLikeJpeg(file)) {
    const std::optional<JpegHeader> header = readJpegHeader(file);
    if (!header) {
      qCWarning(lcKavel) << "cannot read JPEG header" << path;
      return {};
    }
    const QSize full = uprightSize(header->size, header->transformation);
    if (!pictureSizeAcceptable(full)) {
      logRefusedSize(path, full);
      return {};
    }
    if (header->decodable && reduces(full, target))
      return loadReducedJpeg(path, *header, target, threads);
  }
  file.close();
  QImageReader reader(path);
  return loadWithQt(reader, target);
}

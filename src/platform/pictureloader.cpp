#include "platform/pictureloader.h"

#include <QImageReader>

namespace {

void prepareReader(QImageReader& reader) {
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(true);
}

bool turnsSideways(QImageIOHandler::Transformations t) {
  return t.testFlag(QImageIOHandler::TransformationRotate90);
}

QSize uprightSize(QImageReader& reader) {
  QSize size = reader.size();
  if (size.isValid() && turnsSideways(reader.transformation())) size.transpose();
  return size;
}

}  // namespace

bool pictureSizeAcceptable(QSize size) {
  return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
         size.height() <= kMaxPictureSide &&
         qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

PictureInfo probePicture(const QString& path) {
  QImageReader reader(path);
  prepareReader(reader);
  if (!reader.canRead()) return {};
  QSize size = uprightSize(reader);
  if (!pictureSizeAcceptable(size)) return {};
  return {true, size};
}

QImage loadPicture(const QString& path, QSize target) {
  QImageReader reader(path);
  prepareReader(reader);
  if (!reader.canRead()) return {};
  const QSize full = uprightSize(reader);
  if (!pictureSizeAcceptable(full)) return {};

  const bool reduce = target.isValid() && !target.isEmpty() &&
                      target.width() <= full.width() && target.height() <= full.height() &&
                      target != full;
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
  if (image.isNull()) return {};
  if (reduce && image.size() != target)
    image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

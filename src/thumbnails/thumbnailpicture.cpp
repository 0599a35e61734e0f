#include "thumbnails/thumbnailpicture.h"

#include <QPainter>
#include <algorithm>
#include <atomic>
#include <thread>

#include "codecs/decodecancel.h"
#include "core/twips.h"
#include "files/filestamp.h"
#include "picture/pictureloader.h"
#include "thumbnails/thumbgeometry.h"

namespace {

QImage exactly(QImage image, QSize size) {
  if (image.isNull() || image.size() == size) return image;
  return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A picture's own pixels, in twips at the screen's design scale: on a screen drawn larger than
// the design, the box is larger in pixels too, and so is what fills it.
QSize pictureTwips(QSize pixels) {
  return {pixelsToTwips(pixels.width()), pixelsToTwips(pixels.height())};
}

QImage whiteBox() {
  QImage box(thumbnailBoxPixels(), QImage::Format_RGB32);
  box.fill(Qt::white);
  return box;
}

}  // namespace

ThumbnailPicture decodeThumbnailPicture(const QString& path) {
  // Taken first: a picture replaced while it is read is then taken for changed, and made again.
  const FileStamp stamp = fileStamp(path);
  if (!stamp.exists) return {};
  PictureFile picture(path);
  const PictureInfo info = picture.info();
  if (!info.readable) return {};
  const QSize twips = pictureTwips(info.size);
  const QSize wanted =
      makesCachedThumbnail(twips) ? thumbnailPictureRectPixels(twips).size() : thumbnailBoxPixels();
  // Thumbnails are made side by side or behind the user's back: each on one thread. They are
  // kept in sRGB, whatever the screen.
  QImage image =
      exactly(picture.loadPreview(wanted, DecodeThreads::One, PictureColours::Srgb), wanted);
  if (image.isNull()) {
    ThumbnailPicture none;
    none.stopped = decodeCancelled();
    return none;
  }
  return {true, stamp.modifiedNs, info.size, std::move(image)};
}

std::vector<ThumbnailPicture> decodeThumbnailPictures(const QStringList& paths, int threads) {
  std::vector<ThumbnailPicture> results(size_t(paths.size()));
  std::atomic<qsizetype> next{0};
  auto work = [&] {
    for (qsizetype i = next++; i < paths.size(); i = next++)
      results[size_t(i)] = decodeThumbnailPicture(paths[i]);
  };
  std::vector<std::thread> helpers;
  const qsizetype extra = std::min<qsizetype>(threads, paths.size()) - 1;
  for (qsizetype i = 0; i < extra; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads than asked for: this one does the rest
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  return results;
}

Thumbnail composeThumbnail(const ThumbnailPicture& picture) {
  if (!picture.readable || picture.image.isNull()) return {whiteBox(), false};
  const QSize twips = pictureTwips(picture.size);
  QImage box = whiteBox();
  if (!makesCachedThumbnail(twips)) {
    QImage stretched = exactly(picture.image, thumbnailBoxPixels());
    if (!stretched.hasAlphaChannel()) return {std::move(stretched), false};
    QPainter(&box).drawImage(0, 0, stretched);  // transparent parts on white
    return {std::move(box), false};
  }
  QPainter painter(&box);
  painter.drawImage(thumbnailPictureRectPixels(twips), picture.image);  // cut off at the box
  painter.end();
  return {std::move(box), true};
}

#include "thumbnails/thumbnaildecoder.h"

#include <QMetaObject>

ThumbnailDecoder::~ThumbnailDecoder() {
  if (thread_.joinable()) thread_.join();
}

bool ThumbnailDecoder::start(const QString& path) {
  if (busy_) return false;
  if (thread_.joinable()) thread_.join();  // the last one has delivered: it is done
  busy_ = true;
  try {
    thread_ = std::thread([this, path] {
      const ThumbnailPicture picture = decodeThumbnailPicture(path);
      // Handed back through the event queue; dropped with the queue if this object goes first.
      QMetaObject::invokeMethod(
          this, [this, path, picture] { finish(path, picture); }, Qt::QueuedConnection);
    });
  } catch (const std::system_error&) {
    busy_ = false;
    return false;
  }
  return true;
}

void ThumbnailDecoder::finish(const QString& path, const ThumbnailPicture& picture) {
  busy_ = false;
  emit decoded(path, picture);
}

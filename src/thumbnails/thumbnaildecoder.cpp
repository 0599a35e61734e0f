#include "thumbnails/thumbnaildecoder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QMetaObject>

#include "codecs/decodecancel.h"

namespace {
// The decoding yields the processor to the interface thread whenever both want it, so that a
// key pressed meanwhile is handled as quickly as without it. On Linux a nice value set with
// the thread's own id applies to that thread alone.
constexpr int kBackgroundNice = 10;
}  // namespace

void decodeAtLowPriority() {
  setpriority(PRIO_PROCESS, id_t(gettid()), kBackgroundNice);
}

ThumbnailDecoder::~ThumbnailDecoder() {
  if (thread_.joinable()) thread_.join();
}

bool ThumbnailDecoder::start(const QString& path, std::function<bool()> notWanted) {
  if (busy_) return false;
  if (thread_.joinable()) thread_.join();  // the last one has delivered: it is done
  busy_ = true;
  try {
    thread_ = std::thread([this, path, notWanted = std::move(notWanted)] {
      decodeAtLowPriority();
      const DecodeCancelScope scope(notWanted);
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

#include "picture/picturereader.h"

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

#include "codecs/decodecancel.h"
#include "picture/pictureloader.h"

// Shared with the decoding thread: it posts its answer only while the reader lives.
struct PictureReader::Channel {
  std::mutex mutex;
  PictureReader* reader = nullptr;
  std::atomic<quint64> latest{0};  // the request still wanted; older decodes stop part-way
};

PictureReader::PictureReader(QObject* parent)
    : QObject(parent),
      channel_(std::make_shared<Channel>()),
      decoder_([](const QString& path, QSize target) { return loadPicture(path, target); }) {
  channel_->reader = this;
}

PictureReader::~PictureReader() {
  std::lock_guard lock(channel_->mutex);
  channel_->reader = nullptr;
}

void PictureReader::read(const QString& path, QSize target) {
  const Request request{++channel_->latest, path, target};
  pending_ = true;
  // One decode at a time: a slow share is not asked for more while it is still answering.
  if (decoding_)
    waiting_ = request;
  else
    start(request);
}

void PictureReader::cancel() {
  ++channel_->latest;
  waiting_.reset();
  pending_ = false;
}

void PictureReader::start(const Request& request) {
  decoding_ = true;
  auto work = [channel = channel_, decoder = decoder_, request] {
    const DecodeCancelScope scope([&] { return channel->latest.load() != request.id; });
    const QImage picture = decoder(request.path, request.target);
    std::lock_guard lock(channel->mutex);
    if (!channel->reader) return;
    PictureReader* reader = channel->reader;
    // Posted to the reader itself: if it goes before the answer arrives, so does the answer.
    QMetaObject::invokeMethod(
        reader,
        [reader, id = request.id, path = request.path, picture] {
          reader->finished(id, path, picture);
        },
        Qt::QueuedConnection);
  };
  try {
    std::thread(std::move(work)).detach();
  } catch (const std::system_error&) {
    // No thread to be had: no preview, rather than a decode here that a slow share would
    // freeze the dialog on. The answer still comes through the queue.
    QMetaObject::invokeMethod(
        this, [this, id = request.id, path = request.path] { finished(id, path, QImage()); },
        Qt::QueuedConnection);
  }
}

void PictureReader::finished(quint64 id, const QString& path, const QImage& picture) {
  decoding_ = false;
  if (waiting_) {
    const Request next = *waiting_;
    waiting_.reset();
    start(next);
    return;
  }
  if (id != channel_->latest) return;
  pending_ = false;
  emit pictureRead(path, picture);
}

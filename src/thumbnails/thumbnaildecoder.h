#pragma once
// Decodes one picture for a thumbnail on a thread of its own, so the interface keeps handling
// events meanwhile. The thread only turns the file into pixels: what is made of them, and
// every flag and file, stays with the caller on the interface thread.

#include <QObject>
#include <QString>
#include <functional>
#include <thread>

#include "thumbnails/thumbnailpicture.h"

// Lowers the calling worker thread's priority below the interface thread's.
void decodeAtLowPriority();

class ThumbnailDecoder : public QObject {
  Q_OBJECT
 public:
  ThumbnailDecoder() = default;
  ~ThumbnailDecoder() override;  // waits for a decode under way; its result is dropped

  // Starts decoding path; false (and nothing started) while another decode is under way. The
  // decode is given up part-way once notWanted says so (asked from the decoding thread).
  bool start(const QString& path, std::function<bool()> notWanted = {});
  bool busy() const { return busy_; }
  // For tests: waits until the decode under way has handed its result to the event queue.
  void waitUntilDecoded() {
    if (thread_.joinable()) thread_.join();
  }

 signals:
  // Once per start, on the thread that owns this object, when the event loop runs.
  void decoded(const QString& path, const ThumbnailPicture& picture);

 private:
  void finish(const QString& path, const ThumbnailPicture& picture);

  std::thread thread_;
  bool busy_ = false;
};

#include "thumbnails/pagethumbnails.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "codecs/decodecancel.h"
#include "thumbnails/thumbnaildecoder.h"

PageThumbnailMaker::PageThumbnailMaker() {
  pool_.setMaxThreadCount(QThread::idealThreadCount());
}

PageThumbnailMaker::~PageThumbnailMaker() {
  cancel();
  pool_.waitForDone();
}

void PageThumbnailMaker::cancel() {
  ++*generation_;
  pool_.clear();
  pending_ = 0;
}

void PageThumbnailMaker::make(const QList<PageThumbnailJob>& jobs) {
  cancel();
  const quint64 generation = *generation_;
  pending_ = int(jobs.size());
  for (const PageThumbnailJob& job : jobs) {
    startJob(job, generation);
  }
}

void PageThumbnailMaker::startJob(const PageThumbnailJob& job, quint64 generation) {
  pool_.start([this, job, generation, current = generation_] {
    if (*current != generation) return;  // the page changed before it started
    decodeAtLowPriority();
    // Given up part-way when the page changes meanwhile.
    const DecodeCancelScope scope([&] { return *current != generation; });
    const ThumbnailPicture picture = decodeThumbnailPicture(job.path);
    // Handed back through the event queue; dropped with the queue if this object goes first.
    QMetaObject::invokeMethod(
        this, [this, generation, job, picture] { deliver(generation, job, picture); },
        Qt::QueuedConnection);
  });
}

void PageThumbnailMaker::deliver(quint64 generation, const PageThumbnailJob& job,
                                 const ThumbnailPicture& picture) {
  if (generation != *generation_) return;
  if (picture.stopped) {  // it gave way to the interface thread: it is still wanted
    startJob(job, generation);
    return;
  }
  --pending_;
  emit made(job, picture);
}

void PageThumbnailMaker::finishAll() {
  pool_.waitForDone();
  QCoreApplication::sendPostedEvents(this);
}

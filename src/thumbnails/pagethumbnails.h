#pragma once
// Makes the missing thumbnails of the index page on worker threads, so that the page comes up
// at once with white boxes and the interface keeps handling keys (Escape among them) while a
// slow or hostile picture is read. The workers only turn files into pixels; each result comes
// back through the event queue, and what is done with it stays on the interface thread.

#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <memory>

#include "thumbnails/thumbnailcache.h"
#include "thumbnails/thumbnailpicture.h"

struct PageThumbnailJob {
  int slot = 0;  // 1..16
  QString name;  // the picture's file name
  QString path;
  ThumbnailOrigin origin;  // where its result may be cached
};

class PageThumbnailMaker : public QObject {
  Q_OBJECT
 public:
  PageThumbnailMaker();
  ~PageThumbnailMaker() override;  // drops what has not started, waits for what has

  // Drops whatever was asked before (its results never arrive) and starts these.
  void make(const QList<PageThumbnailJob>& jobs);
  void cancel();
  // Whether results of the last make() are still to come.
  bool busy() const { return pending_ > 0; }
  // For tests and tools: waits until every decode is done and delivers its result.
  void finishAll();

 signals:
  // On the interface thread, once for each job of the last make(), in the order they finish.
  void made(const PageThumbnailJob& job, const ThumbnailPicture& picture);

 private:
  void startJob(const PageThumbnailJob& job, quint64 generation);
  void deliver(quint64 generation, const PageThumbnailJob& job, const ThumbnailPicture& picture);

  QThreadPool pool_;
  std::shared_ptr<std::atomic<quint64>> generation_ = std::make_shared<std::atomic<quint64>>(0);
  int pending_ = 0;
};

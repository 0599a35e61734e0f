#pragma once
// Composes the slides of the pictures next to the one on show ahead of time, on a worker
// thread that only draws images. Everything else, which pictures to prepare, whether a
// preparation still holds, the files and the page, stays with the caller on the interface
// thread.

#include <QList>
#include <QThreadPool>
#include <memory>
#include <optional>
#include <vector>

#include "files/filestamp.h"
#include "slide/slideimage.h"

// What a slide was composed from. A preparation is used only for exactly the same key: the
// same file in the same state, shown with the same look.
struct SlideKey {
  QString path;
  FileStamp file;
  SlideLook look;

  bool operator==(const SlideKey&) const = default;
};

SlideKey slideKeyFor(const QString& path, const SlideLook& look);

// Preparation is on unless KAVEL_NO_PREPARE=1 is in the environment (for comparisons).
bool preparationWanted();

class SlidePreparer {
 public:
  explicit SlidePreparer(bool enabled = preparationWanted());
  ~SlidePreparer();
  SlidePreparer(const SlidePreparer&) = delete;
  SlidePreparer& operator=(const SlidePreparer&) = delete;

  bool enabled() const { return enabled_; }

  // Keeps the preparations for keys and for keep, starts the missing ones for keys in their
  // order, and drops every other: at most keys plus one slide are held.
  void prepare(const QList<SlideKey>& keys, const SlideKey& keep);
  // A slide composed on the interface thread, held so that a step back needs no work.
  void adopt(const SlideKey& key, const ComposedSlide& slide);
  // The slide prepared for exactly this key; waits for it while a worker composes it. Nothing
  // when there is none, when its work has not started yet (composing on the spot is as quick)
  // or when the file changed while it was read.
  std::optional<ComposedSlide> take(const SlideKey& key);

  // For tests: holds new work back until released, and waits until no work is left.
  void hold(bool on);
  // False when work is still left after timeoutMs (-1: waits however long it takes).
  bool waitForIdle(int timeoutMs = -1);
  int held() const { return int(jobs_.size()); }
  int used() const { return used_; }
  int started() const { return started_; }

 private:
  struct Job;
  void start(const std::shared_ptr<Job>& job);
  void drop(const std::shared_ptr<Job>& job);

  bool enabled_;
  bool holding_ = false;
  int used_ = 0;
  int started_ = 0;
  std::vector<std::shared_ptr<Job>> jobs_;
  std::vector<std::shared_ptr<Job>> heldBack_;
  QThreadPool pool_;
};

#include "slide/slidepreparer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "codecs/decodecancel.h"
#include "slide/interfacewait.h"

struct SlidePreparer::Job {
  enum class Stage { Queued, Running, Done, Dropped };

  explicit Job(SlideKey k) : key(std::move(k)) {}

  const SlideKey key;
  std::atomic<bool> dropped{false};  // read by the decoders' checkpoints
  std::mutex mutex;
  std::condition_variable finished;
  Stage stage = Stage::Queued;
  std::optional<ComposedSlide> result;  // empty when the file changed under the worker

  // On the worker: composes unless the job was dropped before it started.
  void run() {
    {
      std::lock_guard lock(mutex);
      if (stage != Stage::Queued) return;
      stage = Stage::Running;
    }
    // Dropped while it decodes, it stops at the decoder's next checkpoint and frees its turn.
    const DecodeCancelScope scope([this] { return dropped.load(); });
    ComposedSlide slide = composeSlide(key.path, key.look);
    const bool stopped = decodeCancelled();
    // What was read must be the file the key describes, not one replaced meanwhile.
    const bool stillTrue = !stopped && fileStamp(key.path) == key.file;
    std::lock_guard lock(mutex);
    if (stage == Stage::Running && stillTrue) result = std::move(slide);
    // Stopped to let the interface thread decode first: not done, to be started again.
    if (stage == Stage::Running) stage = stopped ? Stage::Dropped : Stage::Done;
    finished.notify_all();
  }
};

SlideKey slideKeyFor(const QString& path, const SlideLook& look) {
  return {path, fileStamp(path), look};
}

bool preparationWanted() {
  return qgetenv("KAVEL_NO_PREPARE") != "1";
}

SlidePreparer::SlidePreparer(bool enabled) : enabled_(enabled) {
  pool_.setMaxThreadCount(1);  // one picture at a time, leaving the other core to the window
  pool_.setExpiryTimeout(-1);  // the thread waits without waking up while nothing is to do
}

SlidePreparer::~SlidePreparer() {
  for (const auto& job : jobs_) drop(job);
  pool_.waitForDone();
}

void SlidePreparer::drop(const std::shared_ptr<Job>& job) {
  job->dropped = true;
  std::lock_guard lock(job->mutex);
  if (job->stage != Job::Stage::Done) job->stage = Job::Stage::Dropped;
  job->result.reset();
}

void SlidePreparer::start(const std::shared_ptr<Job>& job) {
  ++started_;
  if (holding_)
    heldBack_.push_back(job);
  else
    pool_.start([job] { job->run(); });
}

void SlidePreparer::prepare(const QList<SlideKey>& keys, const SlideKey& keep) {
  if (!enabled_) return;
  std::vector<std::shared_ptr<Job>> kept;
  // A job that gave up part-way counts as missing: it is started again.
  auto find = [this](const SlideKey& key) {
    return std::find_if(jobs_.begin(), jobs_.end(), [&](const auto& job) {
      std::lock_guard lock(job->mutex);
      return job->key == key && job->stage != Job::Stage::Dropped;
    });
  };
  auto keepOrStart = [&](const SlideKey& key, bool startMissing) {
    if (std::any_of(kept.begin(), kept.end(), [&](const auto& job) { return job->key == key; }))
      return;
    if (const auto found = find(key); found != jobs_.end()) {
      kept.push_back(*found);
      jobs_.erase(found);
    } else if (startMissing) {
      kept.push_back(std::make_shared<Job>(key));
      start(kept.back());
    }
  };
  keepOrStart(keep, false);
  for (const SlideKey& key : keys) keepOrStart(key, true);
  for (const auto& job : jobs_) drop(job);
  jobs_ = std::move(kept);
}

void SlidePreparer::adopt(const SlideKey& key, const ComposedSlide& slide) {
  if (!enabled_ || slide.image.isNull()) return;
  std::erase_if(jobs_, [&](const auto& job) {
    if (job->key != key) return false;
    drop(job);
    return true;
  });
  auto job = std::make_shared<Job>(key);
  job->stage = Job::Stage::Done;
  job->result = slide;
  jobs_.push_back(std::move(job));
}

std::optional<ComposedSlide> SlidePreparer::take(const SlideKey& key) {
  const auto found =
      std::find_if(jobs_.begin(), jobs_.end(), [&](const auto& job) { return job->key == key; });
  if (found == jobs_.end()) return std::nullopt;
  Job& job = **found;
  std::unique_lock lock(job.mutex);
  if (job.stage == Job::Stage::Queued) {  // not begun: the caller composes it now instead
    job.stage = Job::Stage::Dropped;
    lock.unlock();
    jobs_.erase(found);
    return std::nullopt;
  }
  lock.unlock();
  // The worker may take long over a slow file: the interface thread waits with its events
  // flowing, holding the job.
  const std::shared_ptr<Job> held = *found;
  waitWithEventsFlowing([&job] {
    std::unique_lock running(job.mutex);
    job.finished.wait(running, [&] { return job.stage != Job::Stage::Running; });
  });
  lock.lock();
  if (job.result) ++used_;
  return job.result;
}

void SlidePreparer::hold(bool on) {
  holding_ = on;
  if (on) return;
  for (const auto& job : heldBack_) pool_.start([job] { job->run(); });
  heldBack_.clear();
}

bool SlidePreparer::waitForIdle(int timeoutMs) {
  return pool_.waitForDone(timeoutMs);
}

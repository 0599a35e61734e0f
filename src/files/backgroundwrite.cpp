/*
 * Each writer keeps one job slot and one thread: write() overwrites the slot and wakes the thread,
 * run() empties the slot under mutex_ and writes with the lock released, and finish() sleeps on
 * the same condition until the slot is empty and writing_ is false. A process-wide list of live
 * writers lets finishBackgroundWrites() call finish() on each of them.
 */
#include "files/backgroundwrite.h"

#include <algorithm>
#include <vector>

#include "base/log.h"

namespace {

// Every writer alive, so the program can wait for all of them before it ends.
std::mutex& registryMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<BackgroundWriter*>& registry() {
  static std::vector<BackgroundWriter*> writers;
  return writers;
}

}  // namespace

// thread_ is declared last, so the mutex, condition and flags already exist when run() starts on
// the new thread.
BackgroundWriter::BackgroundWriter() : thread_([this] { run(); }) {
  std::lock_guard lock(registryMutex());
  registry().push_back(this);
}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(registryMutex());
    auto& writers = registry();
    // Taken off the list first, under the registry lock, so finishBackgroundWrites() cannot reach
    // a writer that is being destroyed.
    writers.erase(std::remove(writers.begin(), writers.end(), this), writers.end());
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWriter::write(const QString& path, ContentWriter content, WriteMode mode) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = Job{path, std::move(content), mode};
  }
  changed_.notify_all();
}

void BackgroundWriter::write(const QString& path, const QByteArray& bytes, WriteMode mode) {
  write(
      path, [bytes](QIODevice& file) { return writeAll(file, bytes); }, mode);
}

void BackgroundWriter::finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_ && !writing_; });
}

bool BackgroundWriter::lastFailed() const {
  std::lock_guard lock(mutex_);
  return lastFailed_;
}

void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return waiting_ || stopping_; });
    if (!waiting_) return;  // stopping with nothing left to write
    Job job = std::move(*waiting_);
    waiting_.reset();
    writing_ = true;
    // Unlocked while the disk is busy, so write() can fill the slot and finish() can wait
    // meanwhile.
    lock.unlock();
    const bool ok = writeWhole(job.path, job.content, job.mode);
    if (!ok) qCWarning(lcKavel) << "could not write" << job.path << "in the background";
    job = Job{};  // the content's captures (a whole slide) go before the next wait
    lock.lock();
    writing_ = false;
    // Holds the result of the last job that ran, not of any earlier one.
    lastFailed_ = !ok;
    changed_.notify_all();
  }
}

void finishBackgroundWrites() {
  std::lock_guard lock(registryMutex());
  for (BackgroundWriter* writer : registry()) writer->finish();
}

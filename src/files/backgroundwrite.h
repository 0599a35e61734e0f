#pragma once
// Files written on a thread of their own after the caller has moved on: a step shows its
// picture first and writes the slide bitmap behind it, which on a 4K screen is 24 MB. The
// writes of one writer happen in the order asked, and a write asked while another waits
// replaces the waiting one, so the file always ends as the last write asked made it.
// finishBackgroundWrites() waits for every writer: the program calls it before it ends, and
// whoever reads such a file back calls its writer's finish() first.

#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "files/wholefile.h"

class BackgroundWriter {
 public:
  BackgroundWriter();
  ~BackgroundWriter();  // finishes what was asked
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Writes the file whole (as writeWhole does) on the writer's thread.
  void write(const QString& path, ContentWriter content, WriteMode mode);
  void write(const QString& path, const QByteArray& bytes, WriteMode mode);
  // Returns once every write asked so far is on disk or has failed.
  void finish();
  // Whether the last write that ran failed (it was logged).
  bool lastFailed() const;

 private:
  struct Job {
    QString path;
    ContentWriter content;
    WriteMode mode;
  };
  void run();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> waiting_;
  bool writing_ = false;
  bool stopping_ = false;
  bool lastFailed_ = false;
  std::thread thread_;
};

// Waits until every background writer has written what it was asked.
void finishBackgroundWrites();

// The folder reader over a mount that never answers: a stand-in made of the reader's own seams,
// whose reads of folders on /dead block until the test lets them go.
#include "files/folderreader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "files/volumes.h"

namespace {

using namespace std::chrono_literals;

// The disks: every folder on /dead hangs until released; the others answer at once. It counts
// the reading threads started and ended, and the reads running at a time.
struct Disks {
  std::mutex mutex;
  std::condition_variable changed;
  bool deadReleased = false;
  int threadsStarted = 0;
  int threadsEnded = 0;
  int deadReadsStarted = 0;
  int deadReadsRunning = 0;
  int mostDeadReadsRunning = 0;
  bool threadsToBeHad = true;

  FolderContents read(const QString& folder) {
    const bool dead = folder.startsWith("/dead");
    std::unique_lock lock(mutex);
    if (dead) {
      ++deadReadsStarted;
      mostDeadReadsRunning = std::max(mostDeadReadsRunning, ++deadReadsRunning);
      changed.notify_all();
      changed.wait(lock, [this] { return deadReleased; });
      --deadReadsRunning;
    }
    FolderContents contents;
    contents.asked = folder;
    contents.folder = folder;
    contents.readable = true;
    contents.files = {folder.section('/', -1) + ".jpg"};
    return contents;
  }

  void release() {
    std::lock_guard lock(mutex);
    deadReleased = true;
    changed.notify_all();
  }
  // Waits (on this thread, no events) until the condition holds; false after a long while.
  template <typename Condition>
  bool waitFor(Condition condition) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 10s, condition);
  }
  // Every thread started has posted its answer and ended.
  bool allThreadsEnded() {
    return waitFor([this] { return threadsEnded == threadsStarted; });
  }
};

FolderReading readingOn(const std::shared_ptr<Disks>& disks) {
  FolderReading reading;
  reading.read = [disks](const QString& folder, const QString&) { return disks->read(folder); };
  const auto table = parseMountTable("/dev/sda1 / ext4 rw 0 0\nserver:/x /dead nfs4 rw 0 0\n");
  reading.mountOf = [table](const QString& folder) { return mountPointOf(table, folder); };
  reading.startThread = [disks](std::function<void()> work) {
    {
      std::lock_guard lock(disks->mutex);
      if (!disks->threadsToBeHad) return false;
      ++disks->threadsStarted;
    }
    std::thread([disks, work = std::move(work)] {
      work();
      std::lock_guard lock(disks->mutex);
      ++disks->threadsEnded;
      disks->changed.notify_all();
    }).detach();
    return true;
  };
  return reading;
}

struct Answers {
  QStringList asked;
  std::vector<FolderContents> contents;
  explicit Answers(FolderReader& reader) {
    QObject::connect(&reader, &FolderReader::contentsRead, [this](const FolderContents& c) {
      asked << c.asked;
      contents.push_back(c);
    });
  }
};

// Runs events until the reader has answered its latest request.
void waitForAnswer(FolderReader& reader) {
  if (!reader.pending()) return;
  QEventLoop loop;
  QObject::connect(&reader, &FolderReader::contentsRead, &loop, &QEventLoop::quit);
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // a safety net, not a pause
  loop.exec();
  ASSERT_FALSE(reader.pending()) << "no answer came";
}

// Lets every answer posted so far arrive.
void takeEvents() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

// Clicking about on a dead mount leaves one stuck thread; other mounts are read meanwhile,
// and once the stuck read ends, the latest request is read and answered.
TEST(FolderReaderMounts, ADeadMountHoldsOneThreadAndTheOthersAreAnswered) {
  auto disks = std::make_shared<Disks>();
  FolderReader reader(readingOn(disks));
  Answers answers(reader);

  reader.read("/dead/a", "*.*");
  ASSERT_TRUE(disks->waitFor([&] { return disks->deadReadsRunning == 1; }));
  for (const char* folder : {"/dead/b", "/dead/c", "/dead/c/d", "/dead"}) {
    reader.read(folder, "*.*");
    takeEvents();
  }
  reader.read("/home/ann", "*.*");
  waitForAnswer(reader);
  EXPECT_EQ(answers.asked, QStringList{"/home/ann"});

  reader.read("/dead/e", "*.*");
  reader.read("/dead/f", "*.*");
  takeEvents();
  EXPECT_TRUE(reader.pending());
  {
    std::lock_guard lock(disks->mutex);
    EXPECT_EQ(disks->deadReadsStarted, 1) << "every later request for /dead waited";
    EXPECT_EQ(disks->threadsStarted, 2) << "one for /dead, one for /home";
  }

  disks->release();
  waitForAnswer(reader);
  EXPECT_EQ(answers.asked, (QStringList{"/home/ann", "/dead/f"}));
  EXPECT_EQ(answers.contents.back().files, QStringList{"f.jpg"});
  ASSERT_TRUE(disks->allThreadsEnded());
  takeEvents();
  EXPECT_EQ(answers.asked.size(), 2) << "only the latest request is answered";
  std::lock_guard lock(disks->mutex);
  EXPECT_EQ(disks->mostDeadReadsRunning, 1);
  EXPECT_EQ(disks->deadReadsStarted, 2) << "the stuck read, then only the latest request";
}

// A request left waiting behind a stuck read is not read at all once a later request, on
// another mount, took its place.
TEST(FolderReaderMounts, AWaitingRequestOvertakenElsewhereIsNeverRead) {
  auto disks = std::make_shared<Disks>();
  FolderReader reader(readingOn(disks));
  Answers answers(reader);
  reader.read("/dead/a", "*.*");
  reader.read("/dead/b", "*.*");
  reader.read("/mnt/usb", "*.*");
  waitForAnswer(reader);
  disks->release();
  ASSERT_TRUE(disks->allThreadsEnded());
  takeEvents();
  EXPECT_EQ(answers.asked, QStringList{"/mnt/usb"});
  std::lock_guard lock(disks->mutex);
  EXPECT_EQ(disks->deadReadsStarted, 1);
  EXPECT_EQ(disks->threadsStarted, 2);
}

// Without a thread to read on, the folder is answered as unreadable, not read on the
// interface thread; the mount is free again for the next request.
TEST(FolderReaderMounts, NoThreadMeansUnreadableNeverAReadHere) {
  auto disks = std::make_shared<Disks>();
  disks->threadsToBeHad = false;
  FolderReader reader(readingOn(disks));
  Answers answers(reader);
  reader.read("/dead/a/../b", "*.*");
  EXPECT_TRUE(reader.pending()) << "answered through the queue, as a read would be";
  waitForAnswer(reader);
  ASSERT_EQ(answers.contents.size(), 1u);
  EXPECT_FALSE(answers.contents[0].readable);
  EXPECT_EQ(answers.contents[0].asked, "/dead/a/../b");
  EXPECT_EQ(answers.contents[0].folder, "/dead/b");
  EXPECT_TRUE(answers.contents[0].subfolders.isEmpty());
  EXPECT_EQ(disks->deadReadsStarted, 0);

  disks->threadsToBeHad = true;
  reader.read("/dead/c", "*.*");
  disks->release();
  waitForAnswer(reader);
  EXPECT_TRUE(answers.contents.back().readable);
  ASSERT_TRUE(disks->allThreadsEnded());
}

// A reader that goes while its mount hangs is never heard from by the stuck thread.
TEST(FolderReaderMounts, GoesAwayWhileAMountHangs) {
  auto disks = std::make_shared<Disks>();
  {
    FolderReader reader(readingOn(disks));
    reader.read("/dead/a", "*.*");
    reader.read("/dead/b", "*.*");
    ASSERT_TRUE(disks->waitFor([&] { return disks->deadReadsRunning == 1; }));
  }
  disks->release();
  ASSERT_TRUE(disks->allThreadsEnded());
  takeEvents();
  EXPECT_EQ(disks->deadReadsStarted, 1);
}

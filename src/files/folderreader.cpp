#include "files/folderreader.h"

#include <mutex>
#include <system_error>
#include <thread>

#include "base/log.h"
#include "files/filelist.h"
#include "files/filenames.h"
#include "files/folders.h"
#include "files/volumes.h"

FolderContents readFolderContents(const QString& folder, const QString& pattern) {
  FolderContents contents;
  contents.asked = folder;
  contents.folder = nearestExistingFolder(folder);
  if (const auto subfolders = listSubfolders(contents.folder)) {
    contents.readable = true;
    contents.subfolders = *subfolders;
    contents.files = listFolder(contents.folder, pattern);
  } else {
    qCWarning(lcKavel) << "cannot read folder" << displayPath(contents.folder);
  }
  if (contents.folder != cleanPath(folder))
    qCInfo(lcKavel) << "folder" << displayPath(folder) << "is gone; reading"
                    << displayPath(contents.folder);
  return contents;
}

FolderReading::FolderReading()
    : mountOf([](const QString& folder) { return mountPointOf(folder); }),
      startThread([](std::function<void()> work) {
        try {
          std::thread(std::move(work)).detach();
          return true;
        } catch (const std::system_error&) {
          return false;
        }
      }) {}

// Shared with the reading threads: they post their answer only while the reader lives. A
// thread stuck on a dead mount is simply forgotten when the reader goes.
struct FolderReader::Channel {
  std::mutex mutex;
  FolderReader* reader = nullptr;
};

FolderReader::FolderReader(FolderReading reading, QObject* parent)
    : QObject(parent), reading_(std::move(reading)), channel_(std::make_shared<Channel>()) {
  channel_->reader = this;
}

FolderReader::~FolderReader() {
  std::lock_guard lock(channel_->mutex);
  channel_->reader = nullptr;
}

void FolderReader::read(const QString& folder, const QString& pattern) {
  const Request request{++latest_, folder, pattern};
  pending_ = true;
  const QString mount = reading_.mountOf(folder);
  if (const auto busy = mounts_.find(mount); busy != mounts_.end())
    busy->second.waiting = request;  // read once the running read ends
  else
    start(mount, request);
}

void FolderReader::start(const QString& mount, const Request& request) {
  auto work = [channel = channel_, read = reading_.read, mount, request] {
    FolderContents contents = read(request.folder, request.pattern);
    std::lock_guard lock(channel->mutex);
    if (!channel->reader) return;
    FolderReader* reader = channel->reader;
    // Posted to the reader itself: if it goes before the answer arrives, so does the answer.
    QMetaObject::invokeMethod(
        reader,
        [reader, mount, number = request.number, contents] {
          reader->finished(mount, number, contents);
        },
        Qt::QueuedConnection);
  };
  mounts_.try_emplace(mount);
  if (reading_.startThread(std::move(work))) return;
  // No thread to be had: the folder counts as unreadable rather than being read here, where
  // a dead mount would freeze the window. The answer still comes through the queue.
  qCWarning(lcKavel) << "no thread to read folder" << displayPath(request.folder);
  FolderContents contents;
  contents.asked = request.folder;
  contents.folder = cleanPath(request.folder);
  QMetaObject::invokeMethod(
      this, [this, mount, number = request.number, contents] { finished(mount, number, contents); },
      Qt::QueuedConnection);
}

void FolderReader::finished(const QString& mount, quint64 request, const FolderContents& contents) {
  deliver(request, contents);
  const auto it = mounts_.find(mount);
  if (it == mounts_.end()) return;
  std::optional<Request> next = std::move(it->second.waiting);
  mounts_.erase(it);
  // A request that is no longer the latest needs no reading.
  if (next && next->number == latest_) start(mount, *next);
}

void FolderReader::deliver(quint64 request, const FolderContents& contents) {
  if (request != latest_) return;
  pending_ = false;
  emit contentsRead(contents);
}

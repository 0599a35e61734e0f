#include "platform/folderreader.h"

#include <mutex>
#include <system_error>
#include <thread>

#include "platform/filelist.h"
#include "platform/filenames.h"
#include "platform/folders.h"
#include "platform/log.h"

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

// Shared with the reading threads: they post their answer only while the reader lives.
struct FolderReader::Channel {
  std::mutex mutex;
  FolderReader* reader = nullptr;
};

FolderReader::FolderReader(QObject* parent)
    : QObject(parent), channel_(std::make_shared<Channel>()) {
  channel_->reader = this;
}

FolderReader::~FolderReader() {
  std::lock_guard lock(channel_->mutex);
  channel_->reader = nullptr;
}

void FolderReader::read(const QString& folder, const QString& pattern) {
  const quint64 request = ++latest_;
  pending_ = true;
  auto work = [channel = channel_, request, folder, pattern] {
    FolderContents contents = readFolderContents(folder, pattern);
    std::lock_guard lock(channel->mutex);
    if (!channel->reader) return;
    FolderReader* reader = channel->reader;
    // Posted to the reader itself: if it goes before the answer arrives, so does the answer.
    QMetaObject::invokeMethod(
        reader, [reader, request, contents] { reader->deliver(request, contents); },
        Qt::QueuedConnection);
  };
  try {
    std::thread(work).detach();  // a copy: work stays whole for the fallback below
  } catch (const std::system_error&) {
    work();  // no thread to be had: read here, the answer still comes through the queue
  }
}

void FolderReader::deliver(quint64 request, const FolderContents& contents) {
  if (request != latest_) return;
  pending_ = false;
  emit contentsRead(contents);
}

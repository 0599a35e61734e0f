/*
 * Stamps a path by stat() on its own bytes; an empty path or a failed stat() gives the default
 * stamp, whose exists is false.
 */
#include "files/filestamp.h"

#include <sys/stat.h>

#include <ctime>

#include "files/filenames.h"

namespace {
qint64 nanoseconds(const timespec& t) {
  // A time of 2 s and 500 ns becomes 2,000,000,500.
  return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}
}  // namespace

FileStamp fileStamp(const QString& path) {
  struct stat info {};
  if (path.isEmpty() || ::stat(encodedPath(path).constData(), &info) != 0) return {};
  return {true,
          quint64(info.st_dev),
          quint64(info.st_ino),
          qint64(info.st_size),
          nanoseconds(info.st_mtim),
          nanoseconds(info.st_ctim)};
}

qint64 wallClockNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return nanoseconds(now);
}

#pragma once
// What tells one state of a file (or folder) from another without reading it: which file the
// name leads to, its size and its change times to the nanosecond.

#include <QString>

struct FileStamp {
  bool exists = false;
  quint64 device = 0;
  quint64 inode = 0;
  qint64 size = 0;
  qint64 modifiedNs = 0;  // since the epoch
  qint64 changedNs = 0;   // status change: also moves when a file is replaced or touched

  bool operator==(const FileStamp&) const = default;
};

FileStamp fileStamp(const QString& path);

// The system's wall clock in nanoseconds since the epoch, the clock the stamps are in.
qint64 wallClockNs();

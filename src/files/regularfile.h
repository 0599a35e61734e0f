#pragma once
// Opening files the program did not make. Only a name that resolves to a regular file (after
// following links) is opened, and the open itself never waits: a FIFO, a socket or a device
// behind any name would block the program or never end, so it counts as unreadable.

#include <QFile>
#include <QString>
#include <memory>
#include <optional>

// Whether path, after following links, is a regular file.
bool isRegularFile(const QString& path);

// The file open for reading, or null when it is not a regular file or cannot be opened.
std::unique_ptr<QFile> openRegularFile(const QString& path, QIODevice::OpenMode extra = {});

// A file the program made itself, read without following a link at its name: its first
// `count` bytes (all of it when count is negative) and its modification time, in nanoseconds.
// Nothing for a link, a missing file, anything but a regular file, or one larger than maxSize.
struct UnlinkedRead {
  QByteArray bytes;
  qint64 modifiedNs = 0;
};
std::optional<UnlinkedRead> readUnlinkedFile(const QString& path, qint64 maxSize,
                                             qint64 count = -1);

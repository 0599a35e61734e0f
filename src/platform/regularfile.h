#pragma once
// Opening files the program did not make. Only a name that resolves to a regular file (after
// following links) is opened, and the open itself never waits: a FIFO, a socket or a device
// behind any name would block the program or never end, so it counts as unreadable.

#include <QFile>
#include <QString>
#include <memory>

// Whether path, after following links, is a regular file.
bool isRegularFile(const QString& path);

// The file open for reading, or null when it is not a regular file or cannot be opened.
std::unique_ptr<QFile> openRegularFile(const QString& path, QIODevice::OpenMode extra = {});

#pragma once
// Every file the program writes is whole or not at all: it is written under a temporary name
// beside its place, every write and the final flush are checked, and only then does it take
// the place of the old file. On any failure (a full disk, a folder that cannot be written)
// the old file stays as it was and the failure is logged.
//
// The folders written are the program's own, but a user (or anyone who can write there) may
// have put a link at a name: the new file replaces the link itself, and nothing is ever
// written through it to the file it names.

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <functional>

// Writes the content into the device; false when a write fell short.
using ContentWriter = std::function<bool(QIODevice&)>;

// Durable files reach the disk before they take the old file's place, so that a crash leaves
// the old or the new one. Scratch files (the slide's page and bitmap, rewritten at every step
// and at every start) are still whole or not written, but are left to the system to store.
enum class WriteMode { Durable, Scratch };

bool writeWhole(const QString& path, const ContentWriter& write,
                WriteMode mode = WriteMode::Durable);
bool writeWhole(const QString& path, QByteArrayView bytes, WriteMode mode = WriteMode::Durable);

// One write whose whole length was taken.
bool writeAll(QIODevice& device, QByteArrayView bytes);

// Copies the regular file source over target, whole or not at all. A source larger than
// maxBytes is not copied.
bool copyWhole(const QString& source, const QString& target, qint64 maxBytes,
               WriteMode mode = WriteMode::Durable);

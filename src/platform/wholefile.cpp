#include "platform/wholefile.h"

#include <QFileInfo>
#include <QSaveFile>

#include "platform/filenames.h"
#include "platform/log.h"
#include "platform/regularfile.h"

namespace {

bool failed(const QString& what, const QString& path, const QString& reason) {
  qCWarning(lcKavel).noquote() << what << displayPath(path) << "failed:" << reason;
  return false;
}

}  // namespace

bool writeAll(QIODevice& device, QByteArrayView bytes) {
  return device.write(bytes.data(), bytes.size()) == bytes.size();
}

bool writeWhole(const QString& path, const ContentWriter& write) {
  if (path.isEmpty()) return false;
  if (QFileInfo(path).isDir()) return failed("writing", path, "a folder has that name");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return failed("writing", path, file.errorString());
  // The commit trusts its own final flush: a write that failed for lack of space would go
  // unnoticed and an empty file would take the old one's place. So every write and the flush
  // are checked here, before the commit.
  if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return failed("writing", path, reason);
  }
  if (!file.commit()) return failed("writing", path, file.errorString());
  return true;
}

bool writeWhole(const QString& path, QByteArrayView bytes) {
  return writeWhole(path, [bytes](QIODevice& device) { return writeAll(device, bytes); });
}

bool copyWhole(const QString& source, const QString& target, qint64 maxBytes) {
  const std::unique_ptr<QFile> in = openRegularFile(source);
  if (!in) return failed("copying", source, "not a regular file that can be read");
  if (in->size() > maxBytes)
    return failed("copying", source, QString("larger than %1 bytes").arg(maxBytes));
  return writeWhole(target, [&in, maxBytes](QIODevice& out) {
    constexpr qint64 kChunk = 1 << 20;
    qint64 copied = 0;
    while (true) {
      const QByteArray chunk = in->read(kChunk);
      if (in->error() != QFileDevice::NoError) return false;
      if (chunk.isEmpty()) return true;
      copied += chunk.size();
      if (copied > maxBytes || !writeAll(out, chunk)) return false;  // it grew meanwhile
    }
  });
}

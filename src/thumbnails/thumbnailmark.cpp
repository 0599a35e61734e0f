/*
 * Writes, recognises, reads, stamps and deletes the program's own thumbnails by a four-byte mark
 * in the BMP file header's reserved field. Each read goes through readUnlinkedFile with a size
 * cap. A file counts as a thumbnail only after its first ten bytes have been checked for "BM" and
 * the mark.
 */
#include "thumbnails/thumbnailmark.h"

#include "base/log.h"
#include "files/filelist.h"
#include "files/filenames.h"
#include "files/filesystem.h"
#include "files/ownfolders.h"
#include "files/regularfile.h"
#include "writers/bmpwriter.h"

namespace {

constexpr qsizetype kMarkAt = 6;  // after "BM" and the file size
// 2 bytes of "BM" and 4 of the file size give 6; the 4 mark bytes make 10.
constexpr qsizetype kHeadBytes = kMarkAt + 4;
// Far above any thumbnail box (a few hundred pixels a side, 3 bytes a pixel).
constexpr qint64 kMaxThumbnailBytes = 4 * 1024 * 1024;

}  // namespace

bool writeMarkedThumbnail(QIODevice& device, const QImage& thumbnail) {
  return writeBmp(device, thumbnail, QByteArrayView(kThumbnailMark, 4));
}

bool startsLikeMarkedThumbnail(QByteArrayView head) {
  // The size check comes first, so sliced never reaches past the end of a short file.
  return head.size() >= kHeadBytes && head.startsWith("BM") &&
         head.sliced(kMarkAt, 4) == QByteArrayView(kThumbnailMark, 4);
}

bool isMarkedThumbnail(const QString& path) {
  // Only the head is read; a failed read leaves the optional empty, which counts as not marked.
  const std::optional<UnlinkedRead> head = readUnlinkedFile(path, kMaxThumbnailBytes, kHeadBytes);
  return head && startsLikeMarkedThumbnail(head->bytes);
}

bool thumbnailPlaceFree(const QString& path) {
  return !nameTaken(path) || isMarkedThumbnail(path);
}

bool deleteMarkedThumbnail(const QString& path) {
  if (!isMarkedThumbnail(path)) return false;
  // A failed removal still counts as done when the name is free afterwards, since no thumbnail is
  // left there.
  if (removeOwnFile(path) || !nameTaken(path)) return true;
  qCWarning(lcKavel) << "cannot delete" << displayPath(path);
  return false;
}

bool stampThumbnail(const QString& path, qint64 pictureModifiedNs) {
  if (!setOwnFileModifiedTime(path, pictureModifiedNs)) {
    qCWarning(lcKavel) << "cannot stamp the thumbnail" << displayPath(path);
    return false;
  }
  return true;
}

QImage readMarkedThumbnail(const QString& path, std::optional<qint64> stampNs) {
  const std::optional<UnlinkedRead> file = readUnlinkedFile(path, kMaxThumbnailBytes);
  if (!file) return {};
  // One made from the picture as it was before is to be made again.
  if (stampNs && file->modifiedNs != *stampNs) return {};
  const QByteArray& bytes = file->bytes;
  if (!startsLikeMarkedThumbnail(bytes)) {
    qCDebug(lcKavel) << "not a thumbnail of ours, left alone:" << displayPath(path);
    return {};
  }
  // This can still be null when the bytes after the header are not a valid BMP.
  return QImage::fromData(bytes, "BMP");
}

/*
 * Prepares the application segments of a source JPEG for a copy whose pixels are already laid
 * upright. markersForTurnedCopy keeps the segments in order but drops JFXX thumbnails, and the
 * JFIF or Adobe segments the writer makes itself; EXIF and XMP segments are edited in place so
 * their orientation says 1. For EXIF, TiffBlock reads and writes the TIFF data bounds-checked,
 * forEachEntry walks a directory, and setNumber changes a one-value entry; the thumbnail directory
 * is unlinked and the pixel size tags take the new size.
 */
#include "writers/jpegmarkers.h"

#include <QByteArrayView>
#include <optional>

namespace {

constexpr int kApp0 = 0xE0, kApp1 = 0xE1, kApp14 = 0xEE;
// Given with their lengths, so the zero bytes inside the prefixes are kept.
const QByteArray kExifPrefix("Exif\0\0", 6);
const QByteArray kXmpPrefix("http://ns.adobe.com/xap/1.0/\0", 29);

// The TIFF structure inside an EXIF segment: offsets count from the start of its header, and
// every read and write is checked against the end of the segment.
class TiffBlock {
 public:
  // Holds a reference: writes change the caller's array; start is where the TIFF header begins.
  TiffBlock(QByteArray& bytes, qsizetype start) : bytes_(bytes), start_(start) {}

  bool valid() const {
    // At least the eight header bytes, starting with a byte order mark that either order accepts.
    if (size() < 8) return false;
    const QByteArrayView order(bytes_.constData() + start_, 4);
    return order == QByteArrayView("II*\0", 4) || order == QByteArrayView("MM\0*", 4);
  }
  bool littleEndian() const { return bytes_[start_] == 'I'; }
  qsizetype size() const { return bytes_.size() - start_; }

  // Nothing when the field would run past the end; otherwise width bytes combined in the block's
  // byte order: bytes 12 34 read 0x3412 little-endian, 0x1234 big-endian.
  std::optional<quint32> read(qint64 at, int width) const {
    if (at < 0 || at + width > size()) return std::nullopt;
    quint32 value = 0;
    for (int i = 0; i < width; ++i) {
      const quint32 byte = uchar(bytes_[start_ + at + i]);
      value |= littleEndian() ? byte << (8 * i) : byte << (8 * (width - 1 - i));
    }
    return value;
  }
  void write(qint64 at, int width, quint32 value) {
    // A field out of range is left alone without a word.
    if (at < 0 || at + width > size()) return;
    for (int i = 0; i < width; ++i) {
      const int shift = littleEndian() ? 8 * i : 8 * (width - 1 - i);
      bytes_[start_ + at + i] = char((value >> shift) & 0xFF);
    }
  }

 private:
  QByteArray& bytes_;
  qsizetype start_;
};

constexpr int kShort = 3, kLong = 4;
constexpr quint32 kOrientationTag = 0x0112, kExifIfdTag = 0x8769;
constexpr quint32 kPixelXTag = 0xA002, kPixelYTag = 0xA003;

// Calls visit(tag, type, count, at) for each entry of the directory at offset, at being the
// entry's own offset; gives the offset of the link to the next directory, or none.
template <typename Visit>
std::optional<qint64> forEachEntry(const TiffBlock& tiff, qint64 offset, Visit&& visit) {
  // Entries are 12 bytes after the two-byte count: tag, type, count, then the value or its offset
  // at +8. A directory at 8 with 3 entries has them at 10, 22 and 34, and its link at 46.
  const std::optional<quint32> count = tiff.read(offset, 2);
  if (!count) return std::nullopt;
  for (quint32 i = 0; i < *count; ++i) {
    const qint64 at = offset + 2 + 12 * qint64(i);
    const auto tag = tiff.read(at, 2), type = tiff.read(at + 2, 2), n = tiff.read(at + 4, 4);
    // A cut-off entry ends the walk with no link, so nothing is written after it.
    if (!tag || !type || !n) return std::nullopt;
    visit(*tag, *type, *n, at);
  }
  return offset + 2 + 12 * qint64(*count);
}

// Sets a one-value SHORT or LONG entry, where the value fits its type.
void setNumber(TiffBlock& tiff, quint32 type, quint32 count, qint64 entry, quint32 value) {
  // Only a single value lies in the entry itself; a SHORT too large for its two bytes is left
  // unchanged.
  if (count != 1) return;
  if (type == kShort && value <= 0xFFFF) tiff.write(entry + 8, 2, value);
  if (type == kLong) tiff.write(entry + 8, 4, value);
}

bool startsWith(const QByteArray& bytes, int from, QByteArrayView prefix) {
  // from must not pass the end of bytes.
  return QByteArrayView(bytes).sliced(from).startsWith(prefix);
}

}  // namespace

QByteArray uprightExif(QByteArray exif, QSize newSize) {
  // Anything not starting with the EXIF prefix is handed back unchanged, as are a bad header and
  // an unreadable first offset.
  if (!exif.startsWith(kExifPrefix)) return exif;
  TiffBlock tiff(exif, kExifPrefix.size());
  if (!tiff.valid()) return exif;
  // The first directory's offset is at byte 4 of the TIFF header.
  const std::optional<quint32> first = tiff.read(4, 4);
  if (!first) return exif;
  std::optional<quint32> exifIfd;
  const std::optional<qint64> link =
      forEachEntry(tiff, *first, [&](quint32 tag, quint32 type, quint32 count, qint64 at) {
        if (tag == kOrientationTag) setNumber(tiff, type, count, at, 1);
        // The EXIF directory's offset is the entry's single LONG value.
        if (tag == kExifIfdTag && count == 1 && type == kLong) exifIfd = tiff.read(at + 8, 4);
      });
  // The second directory describes the thumbnail, which lies the old way: unlinked, no reader
  // finds it.
  if (link) tiff.write(*link, 4, 0);
  // Followed only when it points somewhere other than the first directory, already handled above.
  if (exifIfd && *exifIfd != *first)
    forEachEntry(tiff, *exifIfd, [&](quint32 tag, quint32 type, quint32 count, qint64 at) {
      if (tag == kPixelXTag) setNumber(tiff, type, count, at, quint32(newSize.width()));
      if (tag == kPixelYTag) setNumber(tiff, type, count, at, quint32(newSize.height()));
    });
  return exif;
}

QByteArray uprightXmp(QByteArray xmp) {
  static const QByteArray kName("tiff:Orientation");
  // Every occurrence of the name is tried, each search starting one byte after the last find.
  for (qsizetype at = xmp.indexOf(kName); at >= 0; at = xmp.indexOf(kName, at + 1)) {
    qsizetype value = at + kName.size();
    // An attribute, Orientation="6", or an element, <tiff:Orientation>6</...>.
    if (value + 2 < xmp.size() && xmp[value] == '=' &&
        (xmp[value + 1] == '"' || xmp[value + 1] == '\''))
      value += 2;
    else if (value < xmp.size() && xmp[value] == '>' && at > 0 && xmp[at - 1] == '<')
      value += 1;
    else
      continue;
    // Only a single digit 1 to 8 closed by a quote or '<' is changed: Orientation="6" becomes
    // Orientation="1".
    if (value + 1 < xmp.size() && xmp[value] >= '1' && xmp[value] <= '8' &&
        (xmp[value + 1] == '"' || xmp[value + 1] == '\'' || xmp[value + 1] == '<'))
      xmp[value] = '1';
  }
  return xmp;
}

QList<JpegMarker> markersForTurnedCopy(const QList<JpegMarker>& source, QSize newSize,
                                       JpegOwnMarkers written) {
  QList<JpegMarker> kept;
  // Taken by value so its data can be moved into the edits and into the result.
  for (JpegMarker marker : source) {
    if (marker.code == kApp0 && startsWith(marker.data, 0, "JFXX")) continue;  // a thumbnail
    if (marker.code == kApp0 && written.jfif && startsWith(marker.data, 0, "JFIF")) continue;
    if (marker.code == kApp14 && written.adobe && startsWith(marker.data, 0, "Adobe")) continue;
    if (marker.code == kApp1 && marker.data.startsWith(kExifPrefix))
      marker.data = uprightExif(std::move(marker.data), newSize);
    else if (marker.code == kApp1 && marker.data.startsWith(kXmpPrefix))
      marker.data = uprightXmp(std::move(marker.data));
    // Every segment not dropped above is kept, in source order.
    kept.append(std::move(marker));
  }
  return kept;
}

#pragma once
// A TIFF block as an EXIF block carries it: whole numbers in either byte order, and the entries
// of its directories, never read past the block's end.

#include <QByteArrayView>
#include <optional>

class TiffBlock {
 public:
  explicit TiffBlock(QByteArrayView tiff) : tiff_(tiff), bigEndian_(tiff.startsWith("MM")) {}

  bool validOrder() const { return tiff_.startsWith("MM") || tiff_.startsWith("II"); }
  // The byte order and the number 42 that start every TIFF block.
  bool valid() const { return validOrder() && read(2, 2) == 42u; }

  std::optional<quint32> read(qsizetype at, int bytes) const {
    if (at < 0 || bytes < 1 || bytes > 4 || at > tiff_.size() - bytes) return std::nullopt;
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i) {
      const quint32 byte = quint8(tiff_[at + (bigEndian_ ? i : bytes - 1 - i)]);
      value = (value << 8) | byte;
    }
    return value;
  }

  // One entry of a directory: its type, its count, and where its value stands (in the entry
  // when it fits in four bytes, elsewhere in the block otherwise).
  struct Entry {
    quint32 type = 0;
    quint32 count = 0;
    qsizetype valueAt = 0;
  };
  // The entry of tag in the directory at offset; none when it is missing or damaged.
  std::optional<Entry> find(quint32 directory, quint32 tag) const {
    const auto entries = read(directory, 2);
    if (!entries) return std::nullopt;
    for (quint32 i = 0; i < *entries; ++i) {
      const qsizetype at = qsizetype(directory) + 2 + 12 * qsizetype(i);
      const auto found = read(at, 2);
      if (!found) return std::nullopt;
      if (*found != tag) continue;
      const auto type = read(at + 2, 2);
      const auto count = read(at + 4, 4);
      if (!type || !count) return std::nullopt;
      const qint64 bytes = qint64(*count) * typeBytes(*type);
      if (bytes <= 4) return Entry{*type, *count, at + 8};
      const auto offset = read(at + 8, 4);
      if (!offset || qint64(*offset) + bytes > tiff_.size()) return std::nullopt;
      return Entry{*type, *count, qsizetype(*offset)};
    }
    return std::nullopt;
  }

  QByteArrayView bytes() const { return tiff_; }

 private:
  // The bytes of one value of each TIFF type; unknown types count as one byte each.
  static int typeBytes(quint32 type) {
    switch (type) {
      case 3:  // SHORT
      case 8:  // SSHORT
        return 2;
      case 4:   // LONG
      case 9:   // SLONG
      case 11:  // FLOAT
        return 4;
      case 5:   // RATIONAL
      case 10:  // SRATIONAL
      case 12:  // DOUBLE
        return 8;
      default:
        return 1;
    }
  }

  QByteArrayView tiff_;
  bool bigEndian_;
};

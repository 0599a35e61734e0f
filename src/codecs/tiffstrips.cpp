/*
 * Checks the first directory of a classic TIFF or BigTIFF file, so that no strip or tile stores
 * more bytes than tiffMostStripBytes allows for what it decodes to. tiffStripsWithinSize reads the
 * header, Directory reads the entries and the arrays they point to, and stripsWithinSize works out
 * one strip's or tile's decoded size. A file that is not TIFF, or that gives no size or no byte
 * counts, passes, and the device is left at 0.
 */
#include "codecs/tiffstrips.h"

#include <QtEndian>
#include <algorithm>
#include <optional>
#include <vector>

#include "codecs/picturesize.h"

namespace {

constexpr int kMaxEntries = 4096;
// A directory's arrays of strip or tile sizes are read up to this; no real picture's come near.
constexpr qint64 kMaxArrayBytes = 16LL * 1024 * 1024;

enum Tag : quint16 {
  kWidth = 256,
  kLength = 257,
  kBitsPerSample = 258,
  kSamplesPerPixel = 277,
  kRowsPerStrip = 278,
  kStripByteCounts = 279,
  kPlanarConfiguration = 284,
  kTileWidth = 322,
  kTileLength = 323,
  kTileByteCounts = 325,
};

struct Entry {
  quint16 type = 0;
  quint64 count = 0;
  QByteArray value;  // the value field as stored: the values, or where they are
};

// Reads numbers in the file's byte order, classic or BigTIFF.
class Directory {
 public:
  Directory(QIODevice& device, bool little, bool big) : d_(device), little_(little), big_(big) {}

  // Builds the value low byte first: for big-endian bytes 00 2A, i = 0 takes 2A and i = 1 takes 00
  // shifted by 8, giving 42.
  quint64 number(const char* p, int bytes) const {
    quint64 v = 0;
    for (int i = 0; i < bytes; ++i) {
      const quint64 byte = uchar(p[little_ ? i : bytes - 1 - i]);
      v |= byte << (8 * i);
    }
    return v;
  }

  // The entries of the directory at offset, by tag; none when it cannot be read.
  std::optional<std::vector<std::pair<quint16, Entry>>> read(quint64 offset) {
    // A classic TIFF has a 2-byte count, 12-byte entries and a 4-byte value field; BigTIFF has 8,
    // 20 and 8.
    const int countBytes = big_ ? 8 : 2, entryBytes = big_ ? 20 : 12, valueBytes = big_ ? 8 : 4;
    if (!d_.seek(qint64(offset))) return std::nullopt;
    const QByteArray head = d_.read(countBytes);
    if (head.size() != countBytes) return std::nullopt;
    const quint64 entries = number(head.constData(), countBytes);
    // At most 4096 entries, so a single read of at most 81,920 bytes.
    if (entries > kMaxEntries) return std::nullopt;
    const QByteArray all = d_.read(qint64(entries) * entryBytes);
    if (all.size() != qsizetype(entries) * entryBytes) return std::nullopt;
    std::vector<std::pair<quint16, Entry>> out;
    for (quint64 i = 0; i < entries; ++i) {
      const char* e = all.constData() + i * entryBytes;
      Entry entry;
      entry.type = quint16(number(e + 2, 2));
      entry.count = number(e + 4, big_ ? 8 : 4);
      entry.value = QByteArray(e + 4 + (big_ ? 8 : 4), valueBytes);
      out.emplace_back(quint16(number(e, 2)), entry);
    }
    return out;
  }

  // The entry's values as numbers (SHORT, LONG or LONG8); none when they cannot be read.
  std::optional<std::vector<quint64>> values(const Entry& entry) {
    const int size = entry.type == 3 ? 2 : entry.type == 4 ? 4 : entry.type == 16 ? 8 : 0;
    // Only SHORT, LONG and LONG8 values, and no more than 16 MB of them, which is at most
    // 4,194,304 LONGs.
    if (size == 0 || entry.count == 0 || entry.count > quint64(kMaxArrayBytes / size))
      return std::nullopt;
    const qint64 bytes = qint64(entry.count) * size;
    QByteArray data = entry.value.left(bytes);
    // Values that do not fit in the field lie at the offset it holds, read at the field's full
    // width: in classic TIFF three SHORTs, 6 bytes, are read from elsewhere.
    if (bytes > entry.value.size()) {
      if (!d_.seek(qint64(number(entry.value.constData(), int(entry.value.size())))))
        return std::nullopt;
      data = d_.read(bytes);
      if (data.size() != bytes) return std::nullopt;
    }
    std::vector<quint64> out(size_t(entry.count));
    for (quint64 i = 0; i < entry.count; ++i) out[i] = number(data.constData() + i * size, size);
    return out;
  }

 private:
  QIODevice& d_;
  bool little_, big_;
};

// The first directory's strips or tiles against their decoded size.
bool stripsWithinSize(Directory& directory, const std::vector<std::pair<quint16, Entry>>& entries) {
  auto find = [&](quint16 tag) -> const Entry* {
    for (const auto& [t, e] : entries)
      if (t == tag) return &e;
    return nullptr;
  };
  // The first value of a tag, or otherwise when the tag is missing or unreadable.
  auto first = [&](quint16 tag, quint64 otherwise) -> quint64 {
    const Entry* e = find(tag);
    if (!e) return otherwise;
    const auto v = directory.values(*e);
    return v ? v->front() : otherwise;
  };
  const quint64 width = first(kWidth, 0), length = first(kLength, 0);
  // A picture of no size, or beyond the size guard, is refused by that guard.
  if (width == 0 || length == 0 || width > kMaxPictureSide || length > kMaxPictureSide) return true;
  const bool tiled = find(kTileByteCounts) != nullptr;
  const Entry* counts = find(tiled ? kTileByteCounts : kStripByteCounts);
  if (!counts) return true;  // libtiff works them out from the picture
  const auto sizes = directory.values(*counts);
  // Byte counts that are present but unreadable fail the file.
  if (!sizes) return false;
  quint64 bits = 0;
  if (const Entry* e = find(kBitsPerSample))
    if (const auto v = directory.values(*e)) bits = *std::max_element(v->begin(), v->end());
  // A missing BitsPerSample counts as 1 bit.
  bits = std::clamp<quint64>(bits, 1, 64);
  const quint64 samples = std::clamp<quint64>(first(kSamplesPerPixel, 1), 1, 1024);
  // With separate planes (configuration 2), a strip holds one sample a pixel.
  const quint64 perPixel = first(kPlanarConfiguration, 1) == 2 ? 1 : samples;
  const quint64 columns = tiled ? std::clamp<quint64>(first(kTileWidth, width), 1, 65536) : width;
  // Rows per strip is clamped to the picture's length, which is also its default: one strip for
  // the whole picture.
  const quint64 rows = std::clamp<quint64>(first(tiled ? kTileLength : kRowsPerStrip, length), 1,
                                           tiled ? 65536 : length);
  // Whole bytes a row times rows. Width 1000 with three 8-bit samples and 16 rows a strip gives
  // 3000 × 16 = 48,000, so a strip may hold up to 48,000 × 4 + 65,536 = 257,536 bytes.
  const quint64 decoded = (columns * perPixel * bits + 7) / 8 * rows;
  const qint64 most = tiffMostStripBytes(qint64(decoded));
  return std::all_of(sizes->begin(), sizes->end(),
                     [most](quint64 bytes) { return bytes <= quint64(most); });
}

}  // namespace

qint64 tiffMostStripBytes(qint64 decodedBytes) {
  return decodedBytes * 4 + 64 * 1024;
}

bool tiffStripsWithinSize(QIODevice& device) {
  if (!device.seek(0)) return true;
  const QByteArray head = device.read(16);
  const bool little = head.startsWith("II"), bigEndian = head.startsWith("MM");
  bool within = true;
  if (head.size() >= 8 && (little || bigEndian)) {
    // Used only to read the two-byte version in the file's byte order.
    Directory reader(device, little, false);
    const quint64 version = reader.number(head.constData() + 2, 2);
    // BigTIFF needs all 16 header bytes; its first directory offset is 8 bytes at byte 8, where a
    // classic TIFF's is 4 bytes at byte 4.
    if (version == 42 || (version == 43 && head.size() == 16)) {
      const bool big = version == 43;
      Directory directory(device, little, big);
      const quint64 offset = big ? directory.number(head.constData() + 8, 8)
                                 : directory.number(head.constData() + 4, 4);
      const auto entries = directory.read(offset);
      // An unreadable first directory fails the file.
      within = entries && stripsWithinSize(directory, *entries);
    }
  }
  device.seek(0);
  return within;
}

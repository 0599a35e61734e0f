#include "codecs/heiflayout.h"

#include <QBuffer>
#include <QHash>
#include <QList>
#include <QtEndian>
#include <functional>

namespace {

// The meta box of a phone's photo is a few kilobytes; one of a grid at the tile bound well
// under a megabyte. Larger is not a picture we read.
constexpr qint64 kMaxMetaBytes = 4LL * 1024 * 1024;
// A grid item's data is 8 or 12 bytes.
constexpr qint64 kMaxGridDataBytes = 64;

// Reads big-endian fields from a span of bytes; a read past the end marks it failed and
// gives zero, so the parser checks once at the end of each step.
class Cursor {
 public:
  explicit Cursor(QByteArrayView bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  qsizetype left() const { return bytes_.size() - at_; }
  qsizetype at() const { return at_; }
  quint64 uint(int width) {
    if (width == 0) return 0;
    if (left() < width) {
      ok_ = false;
      at_ = bytes_.size();
      return 0;
    }
    quint64 v = 0;
    for (int i = 0; i < width; ++i) v = (v << 8) | quint8(bytes_[at_ + i]);
    at_ += width;
    return v;
  }
  QByteArrayView take(qsizetype n) {
    if (n < 0 || left() < n) {
      ok_ = false;
      at_ = bytes_.size();
      return {};
    }
    const QByteArrayView v = bytes_.sliced(at_, n);
    at_ += n;
    return v;
  }
  void skip(qsizetype n) { take(n); }

 private:
  QByteArrayView bytes_;
  qsizetype at_ = 0;
  bool ok_ = true;
};

struct Box {
  QByteArray type;
  QByteArrayView body;
};

// The next box of a span: its type and body; none at the end or when it does not fit.
std::optional<Box> nextBox(Cursor& c) {
  if (c.left() < 8) return std::nullopt;
  quint64 size = c.uint(4);
  const QByteArrayView type = c.take(4);
  qsizetype header = 8;
  if (size == 1) {
    size = c.uint(8);
    header = 16;
  } else if (size == 0) {
    size = quint64(c.left()) + 8;
  }
  if (!c.ok() || size < quint64(header) || size - header > quint64(c.left())) return std::nullopt;
  return Box{type.toByteArray(), c.take(qsizetype(size - header))};
}

QList<Box> childBoxes(QByteArrayView body, bool& ok) {
  QList<Box> boxes;
  Cursor c(body);
  while (c.left() > 0) {
    std::optional<Box> box = nextBox(c);
    if (!box) {
      ok = false;
      break;
    }
    boxes.append(std::move(*box));
  }
  return boxes;
}

struct Extent {
  quint64 offset = 0;
  quint64 length = 0;  // 0: to the end of the file
};

struct Item {
  QByteArray type;
  qint64 flagsAt = -1;  // the byte holding the hidden flag, from the meta box's start
  int method = 0;       // 0: in the file, 1: in the idat box
  QList<Extent> extents;
  QList<int> properties;  // indexes into ipco, from 1
};

struct Meta {
  quint32 primary = 0;
  QHash<quint32, Item> items;
  QList<Box> properties;
  QByteArrayView idat;
  // References by kind: from an item to others.
  QHash<quint32, QList<quint32>> dimg;
  QList<quint32> thumbnails;   // items that are previews of the primary
  QList<quint32> auxiliaries;  // auxiliary items of the primary (its alpha among them)
  bool ok = true;
  const char* start = nullptr;  // of the meta box's body
};

void readItemInfos(QByteArrayView body, Meta& meta) {
  Cursor c(body);
  const int version = int(c.uint(1));
  c.skip(3);
  c.uint(version == 0 ? 2 : 4);  // the count; the boxes say it again
  bool ok = true;
  for (const Box& entry : childBoxes(body.sliced(qMin(c.at(), body.size())), ok)) {
    if (entry.type != "infe") continue;
    Cursor e(entry.body);
    const int v = int(e.uint(1));
    e.skip(3);
    if (v < 2) continue;  // old entries carry no type: no picture item
    const quint32 id = quint32(e.uint(v == 2 ? 2 : 4));
    e.skip(2);  // protection index
    const QByteArrayView type = e.take(4);
    if (!e.ok()) meta.ok = false;
    meta.items[id].type = type.toByteArray();
    if (entry.body.size() >= 4 && (entry.body[3] & 1))
      meta.items[id].flagsAt = entry.body.data() + 3 - meta.start;
  }
  meta.ok = meta.ok && c.ok() && ok;
}

void readLocations(QByteArrayView body, Meta& meta) {
  Cursor c(body);
  const int version = int(c.uint(1));
  c.skip(3);
  const int sizes = int(c.uint(2));
  const int offsetSize = sizes >> 12, lengthSize = (sizes >> 8) & 15, baseSize = (sizes >> 4) & 15;
  const int indexSize = version >= 1 ? sizes & 15 : 0;
  const quint64 count = c.uint(version < 2 ? 2 : 4);
  for (quint64 i = 0; i < count && c.ok(); ++i) {
    const quint32 id = quint32(c.uint(version < 2 ? 2 : 4));
    Item& item = meta.items[id];
    item.method = version >= 1 ? int(c.uint(2) & 15) : 0;
    c.uint(2);  // data reference index
    const quint64 base = c.uint(baseSize);
    const quint64 extents = c.uint(2);
    for (quint64 k = 0; k < extents && c.ok(); ++k) {
      c.uint(indexSize);
      const quint64 offset = c.uint(offsetSize);
      item.extents.append({base + offset, c.uint(lengthSize)});
    }
  }
  meta.ok = meta.ok && c.ok();
}

void readReferences(QByteArrayView body, Meta& meta) {
  Cursor c(body);
  const int version = int(c.uint(1));
  c.skip(3);
  const int idSize = version == 0 ? 2 : 4;
  bool ok = true;
  for (const Box& ref : childBoxes(body.sliced(qMin(c.at(), body.size())), ok)) {
    Cursor r(ref.body);
    const quint32 from = quint32(r.uint(idSize));
    const quint64 count = r.uint(2);
    QList<quint32> to;
    for (quint64 i = 0; i < count && r.ok(); ++i) to.append(quint32(r.uint(idSize)));
    if (!r.ok()) meta.ok = false;
    if (ref.type == "dimg") meta.dimg[from] += to;
    if ((ref.type == "thmb" || ref.type == "auxl") && to.contains(meta.primary))
      (ref.type == "thmb" ? meta.thumbnails : meta.auxiliaries).append(from);
  }
  meta.ok = meta.ok && c.ok() && ok;
}

void readProperties(QByteArrayView body, Meta& meta) {
  bool ok = true;
  for (const Box& box : childBoxes(body, ok)) {
    if (box.type == "ipco") meta.properties = childBoxes(box.body, ok);
    if (box.type != "ipma") continue;
    Cursor c(box.body);
    const int version = int(c.uint(1));
    const int flags = int(c.uint(3));
    const quint64 count = c.uint(4);
    for (quint64 i = 0; i < count && c.ok(); ++i) {
      const quint32 id = quint32(c.uint(version < 1 ? 2 : 4));
      const int associations = int(c.uint(1));
      for (int k = 0; k < associations && c.ok(); ++k)
        meta.items[id].properties.append(int(flags & 1 ? c.uint(2) & 0x7FFF : c.uint(1) & 0x7F));
    }
    meta.ok = meta.ok && c.ok();
  }
  meta.ok = meta.ok && ok;
}

std::optional<Meta> readMeta(QByteArrayView body) {
  Meta meta;
  meta.start = body.data();
  Cursor c(body);
  c.skip(4);  // version and flags
  bool ok = true;
  const QList<Box> boxes = childBoxes(body.sliced(qMin(c.at(), body.size())), ok);
  // The primary item first: the references are read relative to it.
  for (const Box& box : boxes)
    if (box.type == "pitm") {
      Cursor p(box.body);
      const int version = int(p.uint(1));
      p.skip(3);
      meta.primary = quint32(p.uint(version == 0 ? 2 : 4));
      meta.ok = meta.ok && p.ok();
    }
  for (const Box& box : boxes) {
    if (box.type == "iinf") readItemInfos(box.body, meta);
    if (box.type == "iloc") readLocations(box.body, meta);
    if (box.type == "iref") readReferences(box.body, meta);
    if (box.type == "iprp") readProperties(box.body, meta);
    if (box.type == "idat") meta.idat = box.body;
  }
  if (!ok || !c.ok()) meta.ok = false;
  return meta;
}

// A property of the item, by type.
std::optional<QByteArrayView> property(const Meta& meta, const Item& item, const char* type) {
  for (int index : item.properties)
    if (index >= 1 && index <= meta.properties.size() && meta.properties[index - 1].type == type)
      return meta.properties[index - 1].body;
  return std::nullopt;
}

QSize spatialExtents(const Meta& meta, const Item& item) {
  const std::optional<QByteArrayView> ispe = property(meta, item, "ispe");
  if (!ispe) return {};
  Cursor c(*ispe);
  c.skip(4);
  const quint64 w = c.uint(4), h = c.uint(4);
  if (!c.ok() || w == 0 || h == 0 || w > 1'000'000 || h > 1'000'000) return {};
  return QSize(int(w), int(h));
}

// Bit depth and full chroma from the coded picture's configuration (hvcC or av1C).
void readCoding(const Meta& meta, const Item& item, HeifLayout& layout) {
  if (const std::optional<QByteArrayView> hvcc = property(meta, item, "hvcC")) {
    Cursor c(*hvcc);
    c.skip(16);
    const int chroma = int(c.uint(1) & 3);
    const int depth = int(c.uint(1) & 7) + 8;
    if (c.ok()) {
      layout.chroma444 = chroma == 3;
      layout.bitDepth = depth;
    }
  } else if (const std::optional<QByteArrayView> av1c = property(meta, item, "av1C")) {
    Cursor c(*av1c);
    c.skip(2);
    const int bits = int(c.uint(1));
    if (c.ok()) {
      layout.bitDepth = bits & 0x40 ? (bits & 0x20 ? 12 : 10) : 8;
      layout.chroma444 = (bits & 0x0C) == 0 && !(bits & 0x10);
    }
  }
}

// Whether every extent of every item lies inside the file (or its idat box): libheif sizes
// its buffer by an extent's length before reading it.
bool extentsInside(const Meta& meta, quint64 fileSize) {
  for (const Item& item : meta.items) {
    const quint64 room = item.method == 1 ? quint64(meta.idat.size()) : fileSize;
    if (item.method > 1) continue;  // not read by libheif 1.15
    for (const Extent& e : item.extents)
      if (e.offset > room || e.length > room - e.offset) return false;
  }
  return true;
}

using ReadAt = std::function<QByteArray(quint64 offset, quint64 length)>;

// The item's data, when it is small.
std::optional<QByteArray> smallItemData(const Meta& meta, const Item& item, const ReadAt& readAt) {
  QByteArray data;
  for (const Extent& e : item.extents) {
    if (e.length == 0 || quint64(data.size()) + e.length > quint64(kMaxGridDataBytes))
      return std::nullopt;
    if (item.method == 1)
      data += meta.idat.sliced(qsizetype(e.offset), qsizetype(e.length)).toByteArray();
    else
      data += readAt(e.offset, e.length);
  }
  return data;
}

// The grid's rows, columns and output size, checked against its tiles.
bool readGrid(const Meta& meta, quint32 id, const Item& grid, const ReadAt& readAt,
              HeifLayout& layout) {
  const std::optional<QByteArray> data = smallItemData(meta, grid, readAt);
  if (!data) return false;
  Cursor c(*data);
  c.skip(1);  // version
  const int flags = int(c.uint(1));
  const int rows = int(c.uint(1)) + 1, columns = int(c.uint(1)) + 1;
  const int fieldSize = flags & 1 ? 4 : 2;
  const quint64 width = c.uint(fieldSize), height = c.uint(fieldSize);
  if (!c.ok() || width == 0 || height == 0 || width > 1'000'000 || height > 1'000'000) return false;
  const QList<quint32> tiles = meta.dimg.value(id);
  if (rows * columns > kMaxGridTiles || tiles.size() != rows * columns) return false;
  const auto first = meta.items.constFind(tiles.first());
  if (first == meta.items.constEnd()) return false;
  const QSize tile = spatialExtents(meta, *first);
  // The tiles cover the output, and each of them shows in it.
  if (tile.isEmpty() || quint64(tile.width()) * columns < width ||
      quint64(tile.width()) * (columns - 1) >= width || quint64(tile.height()) * rows < height ||
      quint64(tile.height()) * (rows - 1) >= height)
    return false;
  for (quint32 t : tiles) {
    const auto it = meta.items.constFind(t);
    if (it == meta.items.constEnd() || it->type != first->type || spatialExtents(meta, *it) != tile)
      return false;
    if (it->flagsAt >= 0) layout.hiddenTileFlags.append(it->flagsAt);
  }
  // The size property, where there is one, says the same as the grid.
  const QSize stated = spatialExtents(meta, grid);
  if (stated.isValid() && stated != QSize(int(width), int(height))) return false;
  layout.storedSize = QSize(int(width), int(height));
  layout.tiles = tiles.size();
  layout.tileIds = tiles;
  layout.columns = columns;
  layout.tileSize = tile;
  readCoding(meta, *first, layout);
  return true;
}

// Whether a quarter turn swaps the size libheif 1.15 states: only when the turn is associated
// after the size property (it writes a turned picture's size already turned, and the turn
// before it).
bool turnsSize(const Meta& meta, const Item& item) {
  bool sized = false;
  for (int index : item.properties) {
    if (index < 1 || index > meta.properties.size()) continue;
    const Box& p = meta.properties[index - 1];
    if (p.type == "ispe") sized = true;
    if (p.type == "irot" && sized && !p.body.isEmpty()) return quint8(p.body[0]) & 1;
  }
  return false;
}

void readChanges(const Meta& meta, const Item& item, HeifLayout& layout) {
  if (const std::optional<QByteArrayView> irot = property(meta, item, "irot"))
    layout.quarterTurns = irot->isEmpty() ? 0 : quint8((*irot)[0]) & 3;
  if (const std::optional<QByteArrayView> imir = property(meta, item, "imir"))
    layout.mirror = imir->isEmpty() ? -1 : quint8((*imir)[0]) & 1;
  layout.cropped = property(meta, item, "clap").has_value();
}

bool hasAlphaAuxiliary(const Meta& meta) {
  for (quint32 id : meta.auxiliaries) {
    const auto it = meta.items.constFind(id);
    if (it == meta.items.constEnd()) continue;
    const std::optional<QByteArrayView> auxc = property(meta, *it, "auxC");
    if (auxc && auxc->indexOf("alpha") >= 0) return true;
  }
  return false;
}

HeifLayoutRead layoutOf(QByteArrayView metaBody, quint64 fileSize, const ReadAt& readAt) {
  HeifLayoutRead read;
  const std::optional<Meta> meta = readMeta(metaBody);
  if (!meta || !meta->ok) return read;
  if (meta->primary == 0 && !meta->items.contains(0)) {
    read.result = HeifLayoutResult::NoItems;
    return read;
  }
  const auto primary = meta->items.constFind(meta->primary);
  if (primary == meta->items.constEnd() || !extentsInside(*meta, fileSize)) return read;
  HeifLayout& layout = read.layout;
  layout.primaryType = primary->type;
  if (primary->type == "grid") {
    if (!readGrid(*meta, meta->primary, *primary, readAt, layout)) return read;
  } else {
    layout.storedSize = spatialExtents(*meta, *primary);
    if (layout.storedSize.isEmpty()) return read;
    readCoding(*meta, *primary, layout);
  }
  layout.turnedQuarter = turnsSize(*meta, *primary);
  readChanges(*meta, *primary, layout);
  layout.hasAlpha = hasAlphaAuxiliary(*meta);
  for (quint32 id : meta->thumbnails) {
    const auto it = meta->items.constFind(id);
    if (it == meta->items.constEnd() || it->type == "grid") continue;
    const QSize size = spatialExtents(*meta, *it);
    if (qint64(size.width()) * size.height() >
        qint64(layout.previewSize.width()) * layout.previewSize.height())
      layout.previewSize = size;
  }
  read.result = HeifLayoutResult::Read;
  return read;
}

}  // namespace

HeifLayoutRead readHeifLayout(QIODevice& device) {
  const qint64 fileSize = device.size();
  qint64 at = 0;
  // The top-level boxes by their headers, up to the meta box, which is read whole.
  for (int i = 0; i < 64 && device.seek(at); ++i) {
    const QByteArray head = device.read(16);
    Cursor c(head);
    quint64 size = c.uint(4);
    const QByteArrayView type = c.take(4);
    qint64 header = 8;
    if (size == 1) {
      size = c.uint(8);
      header = 16;
    } else if (size == 0) {
      size = quint64(fileSize - at);
    }
    if (!c.ok() || size < quint64(header) || size > quint64(fileSize - at)) break;
    if (type == "meta") {
      if (qint64(size) > kMaxMetaBytes) return {};
      device.seek(at + header);
      const QByteArray body = device.read(qint64(size) - header);
      if (body.size() != qint64(size) - header) return {};
      HeifLayoutRead read =
          layoutOf(body, quint64(fileSize), [&device](quint64 offset, quint64 length) {
            return device.seek(qint64(offset)) ? device.read(qint64(length)) : QByteArray();
          });
      for (qint64& flag : read.layout.hiddenTileFlags) flag += at + header;
      return read;
    }
    at += qint64(size);
  }
  return {HeifLayoutResult::NoItems, {}};
}

HeifLayoutRead readHeifLayout(QByteArrayView file) {
  QByteArray bytes = file.toByteArray();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return readHeifLayout(buffer);
}

// Measured over the program's own memory, 2048 x 1536 pictures decoded as the program does
// (RGBA, 8 bits): a single coded 8-bit 4:2:0 HEIC 9.5 bytes a pixel, 10-bit 14.0, with alpha
// 10.5; an 8-bit AVIF 9.1, with alpha 14.6. That is the 4 of the RGBA and about 3.7 times the
// bytes of the coded planes (the decoder's reference and output pictures and libheif's copy of
// them); the alpha is a picture of its own, which dav1d decodes with chroma planes. A grid's
// tiles are decoded one by one into a picture of planes, so its planes are held about twice.
qint64 heifDecodeBytes(const HeifLayout& layout) {
  const double sampleBytes = layout.bitDepth > 8 ? 2 : 1;
  const double planes = sampleBytes * (layout.chroma444 ? 3 : 1.5);
  const double alpha = layout.hasAlpha ? sampleBytes * 1.5 : 0;
  const double perPixel = 4.5 + (layout.tiles > 0 ? 2 : 3.7) * (planes + alpha);
  const qint64 pixels = qint64(layout.storedSize.width()) * layout.storedSize.height();
  qint64 bytes = qint64(double(pixels) * perPixel);
  if (layout.tiles > 0)  // a few tiles in the decoder at once, each its own single picture
    bytes += 4 * qint64(double(layout.tileSize.width()) * layout.tileSize.height() * 3.7 *
                        (planes + alpha));
  return bytes;
}

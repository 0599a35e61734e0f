// HEIF pictures in tiles, as phones write them: libheif 1.15 encodes single pictures only, so
// each tile is encoded by it alone, and the grid item, its tile references and the preview
// item are written here around the coded tiles.
#include <QHash>
#include <QPainter>
#include <QtEndian>

#include "corpus/bytes.h"
#include "corpus/codecs.h"

namespace corpus {

namespace {

QByteArray box(const char* type, const QByteArray& body) {
  return be32(quint32(8 + body.size())) + QByteArray(type, 4) + body;
}
QByteArray fullBox(const char* type, int version, const QByteArray& body) {
  return box(type, QByteArray(1, char(version)) + QByteArray(3, '\0') + body);
}

// The boxes directly inside a span, by type, each whole (header and body).
QList<QPair<QByteArray, QByteArray>> boxesIn(const QByteArray& span) {
  QList<QPair<QByteArray, QByteArray>> boxes;
  for (qsizetype at = 0; at + 8 <= span.size();) {
    const quint32 size = qFromBigEndian<quint32>(span.constData() + at);
    if (size < 8 || at + size > span.size()) break;
    boxes.append({span.mid(at + 4, 4), span.mid(at, size)});
    at += size;
  }
  return boxes;
}

// The body of the first box of the type found anywhere in bytes.
QByteArray bodyOf(const QByteArray& bytes, const char* type) {
  const qsizetype at = bytes.indexOf(type);
  if (at < 4) return {};
  const quint32 size = qFromBigEndian<quint32>(bytes.constData() + at - 4);
  return bytes.mid(at + 4, qsizetype(size) - 8);
}

// One picture coded alone: its properties but the size (the config first) and its data.
struct Coded {
  QList<QByteArray> properties;
  QByteArray data;
  QSize size;
};

Coded coded(const QImage& picture, HeifCodec codec) {
  const QByteArray file = heifBytes(picture, codec);
  Coded c;
  c.size = picture.size();
  c.data = bodyOf(file, "mdat");
  const QByteArray ipco = bodyOf(file, "ipco");
  const char* config = codec == HeifCodec::Hevc ? "hvcC" : "av1C";
  for (const auto& [type, whole] : boxesIn(ipco)) {
    if (type == config)
      c.properties.prepend(whole);
    else if (type != "ispe")
      c.properties.append(whole);
  }
  return c;
}

QByteArray ispe(QSize size) {
  return fullBox("ispe", 0, be32(quint32(size.width())) + be32(quint32(size.height())));
}

struct Item {
  quint32 id;
  const char* type;
  QList<int> properties;  // indexes into ipco, from 1
  int method = 0;         // 0: offset into the file, 1: into idat
  quint32 offset = 0;
  quint32 length = 0;
};

// The meta box for the items; file offsets are counted from the start of dataAt.
QByteArray metaBox(const QList<Item>& items, const QList<QByteArray>& properties,
                   const QByteArray& references, const QByteArray& idat, quint32 primary,
                   quint32 dataAt) {
  QByteArray hdlr = fullBox("hdlr", 0, be32(0) + "pict" + QByteArray(12, '\0') + '\0');
  QByteArray infos = be16(quint32(items.size()));
  QByteArray locations = be16(0x4400) + be16(quint32(items.size()));
  QByteArray associations = be32(quint32(items.size()));
  for (const Item& item : items) {
    infos += fullBox("infe", 2, be16(item.id) + be16(0) + item.type + '\0');
    locations += be16(item.id) + be16(quint32(item.method)) + be16(0) + be16(1) +
                 be32(item.offset + (item.method == 0 ? dataAt : 0)) + be32(item.length);
    associations += be16(item.id) + char(item.properties.size());
    for (int index : item.properties) associations += char(0x80 | index);
  }
  QByteArray ipco;
  for (const QByteArray& p : properties) ipco += p;
  return fullBox("meta", 0,
                 hdlr + fullBox("pitm", 0, be16(primary)) + fullBox("iinf", 0, infos) +
                     fullBox("iref", 0, references) +
                     box("iprp", box("ipco", ipco) + fullBox("ipma", 0, associations)) +
                     box("idat", idat) + fullBox("iloc", 1, locations));
}

QByteArray reference(const char* type, quint32 from, const QList<quint32>& to) {
  QByteArray body = be16(from) + be16(quint32(to.size()));
  for (quint32 id : to) body += be16(id);
  return box(type, body);
}

}  // namespace

QByteArray heifGrid(const HeifGridOptions& o) {
  const QImage stored = storedFor(o.picture, o.orientation);
  const QSize output = o.claimedOutput.isValid() ? o.claimedOutput : stored.size();
  const int columns =
      o.columns > 0 ? o.columns : (stored.width() + o.tile.width() - 1) / o.tile.width();
  const int rows = o.rows > 0 ? o.rows : (stored.height() + o.tile.height() - 1) / o.tile.height();
  const QString ftypBrand = o.codec == HeifCodec::Hevc ? "heic" : "avif";
  const QByteArray ftyp =
      box("ftyp", ftypBrand.toLatin1() + be32(0) + "mif1" + ftypBrand.toLatin1() +
                      (o.codec == HeifCodec::Av1 ? "miaf" : ""));
  const char* codedType = o.codec == HeifCodec::Hevc ? "hvc1" : "av01";

  // Tiles of the same pixels are coded once and their items share the data.
  QList<QByteArray> properties;
  QByteArray data;
  QList<Item> items;
  QHash<QByteArray, QPair<quint32, quint32>> dataOf;  // pixels -> offset, length
  Coded first;
  QList<quint32> tiles;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      QImage tile(o.tile, stored.format());
      tile.fill(stored.pixel(qMin(c * o.tile.width(), stored.width() - 1),
                             qMin(r * o.tile.height(), stored.height() - 1)));
      QPainter(&tile).drawImage(QPoint(0, 0), stored,
                                QRect(QPoint(c * o.tile.width(), r * o.tile.height()), o.tile));
      const QByteArray key(reinterpret_cast<const char*>(tile.constBits()), tile.sizeInBytes());
      if (!dataOf.contains(key)) {
        const Coded one = coded(tile, o.codec);
        if (one.data.isEmpty()) return {};
        if (properties.isEmpty()) {
          first = one;
          properties = one.properties;
          properties.append(ispe(o.tile));
        }
        dataOf.insert(key, {quint32(data.size()), quint32(one.data.size())});
        data += one.data;
      }
      const quint32 id = quint32(2 + tiles.size());
      QList<int> tileProperties;
      for (int i = 1; i <= properties.size(); ++i) tileProperties.append(i);
      items.append({id, codedType, tileProperties, 0, dataOf[key].first,
                    o.tileDataClaim ? o.tileDataClaim : dataOf[key].second});
      tiles.append(id);
    }
  // The grid: its size, the picture's colour properties and its turn.
  const QSize claimed = o.claimedExtents.isValid() ? o.claimedExtents : output;
  properties.append(ispe(claimed));
  QList<int> gridProperties{int(properties.size())};
  for (int i = 2; i <= first.properties.size(); ++i) gridProperties.append(i);  // colour
  const int turn = o.orientation == 6 ? 3 : o.orientation == 8 ? 1 : 0;
  if (turn) {
    properties.append(box("irot", QByteArray(1, char(turn))));
    gridProperties.append(int(properties.size()));
  }
  const bool wide = output.width() > 0xFFFF || output.height() > 0xFFFF;
  QByteArray grid = QByteArray(1, '\0') + char(wide ? 1 : 0) + char(rows - 1) + char(columns - 1);
  grid += wide ? be32(quint32(output.width())) + be32(quint32(output.height()))
               : be16(quint32(output.width())) + be16(quint32(output.height()));
  items.prepend({1, "grid", gridProperties, 1, 0, quint32(grid.size())});
  QByteArray references = reference("dimg", 1, tiles);
  if (!o.preview.isEmpty()) {
    const Coded preview = coded(
        storedFor(o.picture.scaled(o.preview, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                  o.orientation),
        o.codec);
    if (preview.data.isEmpty()) return {};
    const int at = int(properties.size());
    properties += preview.properties;
    properties.append(ispe(preview.size));
    QList<int> previewProperties;
    for (int i = at + 1; i <= properties.size(); ++i) previewProperties.append(i);
    if (turn) previewProperties.append(gridProperties.last());
    const quint32 id = quint32(2 + tiles.size());
    items.append(
        {id, codedType, previewProperties, 0, quint32(data.size()), quint32(preview.data.size())});
    data += preview.data;
    references += reference("thmb", id, {1});
  }
  // The meta box's size does not depend on the offsets in it.
  const qsizetype metaSize = metaBox(items, properties, references, grid, 1, 0).size();
  const quint32 dataAt = quint32(ftyp.size() + metaSize + 8);
  return ftyp + metaBox(items, properties, references, grid, 1, dataAt) + box("mdat", data);
}

}  // namespace corpus

#pragma once
// Writes GIF files for tests (Qt reads GIF but does not write it). The LZW stream holds one
// code per pixel and starts afresh often enough that every code stays nine bits wide: large
// files, but any decoder reads them.

#include <QFile>
#include <QImage>

namespace fixtures {

class BitPacker {
 public:
  void put(int code, int width) {
    bits_ |= quint32(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      bytes_ += char(bits_ & 0xFF);
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  QByteArray finish() {
    if (count_ > 0) bytes_ += char(bits_ & 0xFF);
    return bytes_;
  }

 private:
  QByteArray bytes_;
  quint32 bits_ = 0;
  int count_ = 0;
};

inline void putShort(QByteArray& out, int value) {
  out += char(value & 0xFF);
  out += char((value >> 8) & 0xFF);
}

// The picture must have at most 256 colours.
inline bool saveGif(const QString& path, const QImage& picture) {
  const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  QByteArray out("GIF89a");
  putShort(out, indexed.width());
  putShort(out, indexed.height());
  out += char(0xF7);  // a global table of 256 colours
  out += char(0);
  out += char(0);
  const QList<QRgb> table = indexed.colorTable();
  for (int i = 0; i < 256; ++i) {
    const QRgb c = i < table.size() ? table[i] : 0;
    out += char(qRed(c));
    out += char(qGreen(c));
    out += char(qBlue(c));
  }
  out += char(0x2C);
  putShort(out, 0);
  putShort(out, 0);
  putShort(out, indexed.width());
  putShort(out, indexed.height());
  out += char(0);
  out += char(8);  // minimum code size
  constexpr int kClear = 256, kEnd = 257, kRun = 250;
  BitPacker packer;
  int sinceClear = kRun;
  for (int y = 0; y < indexed.height(); ++y) {
    const uchar* row = indexed.constScanLine(y);
    for (int x = 0; x < indexed.width(); ++x) {
      if (sinceClear == kRun) {
        packer.put(kClear, 9);
        sinceClear = 0;
      }
      packer.put(row[x], 9);
      ++sinceClear;
    }
  }
  packer.put(kEnd, 9);
  const QByteArray data = packer.finish();
  for (qsizetype at = 0; at < data.size(); at += 255) {
    const QByteArray block = data.mid(at, 255);
    out += char(block.size());
    out += block;
  }
  out += char(0);
  out += char(0x3B);
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

}  // namespace fixtures

// GIF and PNG files for the corpus. The GIF writer keeps its code width fixed by sending a
// clear code after every two pixels: large files, but any decoder reads them.
#include <zlib.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "corpus/corpus.h"

namespace corpus {
namespace {

void put16(QByteArray& out, int v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
void put32be(QByteArray& out, quint32 v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

// Packs 3-bit codes least significant bit first into sub-blocks of at most 255 bytes.
class CodeWriter {
 public:
  void put(int code) {
    acc_ |= code << bits_;
    bits_ += 3;
    while (bits_ >= 8) {
      data_ += char(acc_ & 0xFF);
      acc_ >>= 8;
      bits_ -= 8;
    }
  }
  QByteArray blocks() {
    if (bits_ > 0) data_ += char(acc_ & 0xFF), bits_ = acc_ = 0;
    QByteArray out;
    for (qsizetype at = 0; at < data_.size(); at += 255) {
      const QByteArray part = data_.mid(at, 255);
      out += char(part.size());
      out += part;
    }
    return out + '\0';
  }

 private:
  QByteArray data_;
  int acc_ = 0, bits_ = 0;
};

constexpr int kClear = 4, kEnd = 5;  // with a minimum code size of 2

QByteArray gifFrame(QSize size, int frame) {
  QByteArray out;
  out += char(0x2C);  // image descriptor
  put16(out, 0);
  put16(out, 0);
  put16(out, size.width());
  put16(out, size.height());
  out += char(0);
  out += char(2);  // minimum code size
  CodeWriter codes;
  int sent = 0;
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      if (sent++ % 2 == 0) codes.put(kClear);
      const bool dark = x < std::max(1, size.width() / 8) && y < std::max(1, size.height() / 8);
      codes.put(dark ? 1 : frame == 0 ? 0 : 2);
    }
  }
  codes.put(kEnd);
  return out + codes.blocks();
}

QByteArray gifScreen(QSize size, QRgb colour) {
  QByteArray out("GIF89a");
  put16(out, size.width());
  put16(out, size.height());
  out += char(0x81);  // a table of four colours follows
  out += char(0);
  out += char(0);
  for (QRgb c : {colour, QRgb(0), paletteColour(40), QRgb(0)}) {
    out += char(qRed(c));
    out += char(qGreen(c));
    out += char(qBlue(c));
  }
  return out;
}

QByteArray pngChunk(const char* type, const QByteArray& data) {
  QByteArray out;
  put32be(out, quint32(data.size()));
  const QByteArray body = QByteArray(type, 4) + data;
  out += body;
  put32be(out,
          quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
  return out;
}

// Deflates height rows of (filter byte 0, width zeros) without holding them.
QByteArray zeroRows(QSize size) {
  z_stream z{};
  deflateInit(&z, 9);
  const QByteArray row(size.width() + 1, '\0');
  QByteArray out;
  QByteArray chunk(1 << 16, '\0');
  for (int y = 0; y <= size.height(); ++y) {
    const bool last = y == size.height();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
    z.avail_in = last ? 0 : uInt(row.size());
    do {
      z.next_out = reinterpret_cast<Bytef*>(chunk.data());
      z.avail_out = uInt(chunk.size());
      deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      out += chunk.left(chunk.size() - qsizetype(z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return out;
}

// The rows of a picture as a PNG of 8-bit RGB holds them, each with filter 0, deflated.
QByteArray rgbRows(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  QByteArray rows;
  for (int y = 0; y < rgb.height(); ++y)
    rows += '\0' + QByteArray(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
  uLongf size = compressBound(uLong(rows.size()));
  QByteArray out(qsizetype(size), '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size,
            reinterpret_cast<const Bytef*>(rows.constData()), uLong(rows.size()), 9);
  out.resize(qsizetype(size));
  return out;
}

}  // namespace

QByteArray apngBytes(const QList<QImage>& frames) {
  const QSize size = frames.first().size();
  QByteArray header;
  put32be(header, quint32(size.width()));
  put32be(header, quint32(size.height()));
  header += QByteArray("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, not interlaced
  QByteArray animation;
  put32be(animation, quint32(frames.size()));
  put32be(animation, 0);  // played for ever
  QByteArray out =
      QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("acTL", animation);
  quint32 sequence = 0;
  for (qsizetype i = 0; i < frames.size(); ++i) {
    QByteArray control;
    put32be(control, sequence++);
    put32be(control, quint32(size.width()));
    put32be(control, quint32(size.height()));
    put32be(control, 0);                                   // x
    put32be(control, 0);                                   // y
    control += QByteArray("\x00\x01\x00\x0A\x00\x00", 6);  // a tenth of a second, kept, drawn over
    out += pngChunk("fcTL", control);
    const QByteArray rows = rgbRows(frames[i]);
    if (i == 0) {
      out += pngChunk("IDAT", rows);  // the first frame is the still picture
    } else {
      QByteArray data;
      put32be(data, sequence++);
      out += pngChunk("fdAT", data + rows);
    }
  }
  return out + pngChunk("IEND", {});
}

QByteArray gifBytes(QSize size, QRgb colour, int frames) {
  QByteArray out = gifScreen(size, colour);
  for (int f = 0; f < frames; ++f) {
    if (frames > 1)  // graphic control: a tenth of a second per frame
      out += QByteArray("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);
    out += gifFrame(size, f);
  }
  return out + char(0x3B);
}

QByteArray gifAnimation(QSize size, QRgb colour, const QList<int>& hundredths) {
  QByteArray out = gifScreen(size, colour);
  for (qsizetype f = 0; f < hundredths.size(); ++f) {
    out += QByteArray("\x21\xF9\x04\x00", 4);  // graphic control: the frame's delay
    put16(out, hundredths[f]);
    out += QByteArray("\x00\x00", 2);
    out += gifFrame(size, int(f % 2));
  }
  return out + char(0x3B);
}

QByteArray gifClaiming(QSize claimed) {
  QByteArray out("GIF89a");
  put16(out, claimed.width());
  put16(out, claimed.height());
  out += QByteArray("\x80\0\0", 3);  // a table of two colours
  out += QByteArray("\xFF\0\0\0\0\0", 6);
  out += char(0x2C);
  put16(out, 0);
  put16(out, 0);
  put16(out, claimed.width());
  put16(out, claimed.height());
  out += char(0);
  out += QByteArray("\x02\x02\x44\x01\x00", 5);  // clear, one pixel, end
  return out + char(0x3B);
}

QByteArray pngBytes(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QPainter(&image).fillRect(0, 0, std::max(1, size.width() / 8), std::max(1, size.height() / 8),
                            Qt::black);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray pngBomb(QSize claimed) {
  QByteArray header;
  put32be(header, quint32(claimed.width()));
  put32be(header, quint32(claimed.height()));
  header += QByteArray("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, not interlaced
  return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) +
         pngChunk("IDAT", zeroRows(claimed)) + pngChunk("IEND", {});
}

}  // namespace corpus

namespace corpus {

QByteArray pngClaiming(QSize claimed, int bitDepth, int colourType) {
  QByteArray header;
  put32be(header, quint32(claimed.width()));
  put32be(header, quint32(claimed.height()));
  header += char(bitDepth);
  header += char(colourType);
  header += QByteArray(3, '\0');  // deflate, adaptive filters, not interlaced
  return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) +
         pngChunk("IDAT", zeroRows({8, 1})) + pngChunk("IEND", {});
}

QByteArray pngWithEmptyChunks(QSize size, QRgb colour, int chunks) {
  const QByteArray picture = pngBytes(size, colour);
  const qsizetype end = picture.lastIndexOf("IEND") - 4;
  const QByteArray empty = pngChunk("prVt", {});  // private, ancillary, safe to copy
  QByteArray out = picture.left(end);
  out.reserve(picture.size() + qsizetype(chunks) * empty.size());
  for (int i = 0; i < chunks; ++i) out += empty;
  return out + picture.mid(end);
}

}  // namespace corpus

// BMP files for the corpus, written byte by byte so that every header form can be made:
// bottom-up and top-down, 1, 8 (run-length), 16, 24 and 32 bits, and the oldest 12-byte header.
#include <QtEndian>

#include "corpus/corpus.h"

namespace corpus {
namespace {

// Builds a BMP in three pieces, headers, colour table and pixel data, and writes the headers last
// so they can carry the sizes of the other two. Every picture gets a dark block over its top-left
// eighth. bmpClaiming reuses the header writer with a size the data does not match: its pixel
// bytes are only sixteen zeros or a lone end-of-bitmap code.
constexpr int kFileHeader = 14;
constexpr int kInfoHeader = 40;
constexpr int kCoreHeader = 12;

// Low byte first: put16(out, 0x1234) appends 0x34 then 0x12, and put32 writes its low half before
// its high half.
void put16(QByteArray& out, int v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
void put32(QByteArray& out, qint64 v) {
  put16(out, int(v & 0xFFFF));
  put16(out, int((v >> 16) & 0xFFFF));
}

// The top-left eighth in each direction, at least one pixel: a 20x10 picture marks x below 2 and y
// below 1 only.
bool marker(QSize size, int x, int y) {
  return x < std::max(1, size.width() / 8) && y < std::max(1, size.height() / 8);
}

// Only the 1- and 8-bit forms have a table, of 2 or 256 entries; deeper forms store their colours
// directly.
int paletteSize(const BmpForm& f) {
  return f.bitsPerPixel <= 8 ? (1 << f.bitsPerPixel) : 0;
}

QByteArray palette(const BmpForm& f, QRgb colour) {
  QByteArray out;
  for (int i = 0; i < paletteSize(f); ++i) {
    const QRgb c = i == 0 ? colour : 0;  // index 0 the colour, the rest black
    out += char(qBlue(c));
    out += char(qGreen(c));
    out += char(qRed(c));
    // Info-header entries take a fourth, unused byte; entries for the 12-byte core header are
    // three bytes.
    if (!f.coreHeader) out += char(0);
  }
  if (f.bitsPerPixel == 16) {  // 5-6-5 bit fields
    // The three masks go where a table would, so headers counts them in the pixel data offset.
    put32(out, 0xF800);
    put32(out, 0x07E0);
    put32(out, 0x001F);
  }
  return out;
}

// One row of pixels, padded to whole 4-byte words. Index 0 is the colour, 1 black.
QByteArray row(QSize size, int y, QRgb colour, const BmpForm& f) {
  QByteArray out;
  int bits = 0, acc = 0;
  for (int x = 0; x < size.width(); ++x) {
    const bool dark = marker(size, x, y);
    const QRgb c = dark ? 0 : colour;
    switch (f.bitsPerPixel) {
      case 1:
        // The first pixel lands in the highest bit, and dark pixels take index 1.
        acc = (acc << 1) | (dark ? 1 : 0);
        if (++bits == 8) out += char(acc), bits = acc = 0;
        break;
      case 8:
        out += char(dark ? 1 : 0);
        break;
      case 16:
        put16(out, ((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3));
        break;
      default:
        out += char(qBlue(c));
        out += char(qGreen(c));
        out += char(qRed(c));
        if (f.bitsPerPixel == 32) out += char(0xFF);
    }
  }
  // A partly filled last byte is shifted up so its pixels still start at the top bit: pixels 1, 0,
  // 1 give 0b101 << 5.
  if (bits > 0) out += char(acc << (8 - bits));
  while (out.size() % 4) out += char(0);
  return out;
}

// Run-length rows of 8-bit indexes: runs of up to 255, an end of line after each row.
QByteArray rleRow(QSize size, int y) {
  QByteArray out;
  int x = 0;
  // Each pass writes one (count, index) pair, and a run ends at the marker's edge or at 255. For a
  // 600x80 picture, row 0 gives (75,1), (255,0), (255,0), (15,0), then the end of line.
  while (x < size.width()) {
    const bool dark = marker(size, x, y);
    int run = 0;
    while (x + run < size.width() && run < 255 && marker(size, x + run, y) == dark) ++run;
    out += char(run);
    out += char(dark ? 1 : 0);
    x += run;
  }
  out += QByteArray("\0\0", 2);
  return out;
}

QByteArray pixels(QSize size, QRgb colour, const BmpForm& f) {
  QByteArray out;
  for (int i = 0; i < size.height(); ++i) {
    // Without topDown the bottom row is written first, the order that a positive height tells
    // readers to expect.
    const int y = f.topDown ? i : size.height() - 1 - i;
    out += f.rle ? rleRow(size, y) : row(size, y, colour, f);
  }
  if (f.rle) out += QByteArray("\0\1", 2);  // end of bitmap
  return out;
}

QByteArray headers(QSize size, const BmpForm& f, qint64 paletteBytes, qint64 pixelBytes) {
  const int info = f.coreHeader ? kCoreHeader : kInfoHeader;
  // Pixel data begins after the 14-byte file header, the info header and the table; for 8-bit RLE
  // that is 14 + 40 + 1024 = 1078.
  const qint64 offset = kFileHeader + info + paletteBytes;
  QByteArray out("BM");
  put32(out, offset + pixelBytes);
  put32(out, 0);
  put32(out, offset);
  put32(out, info);
  // A negative height marks top-down rows.
  const int height = f.topDown ? -size.height() : size.height();
  if (f.coreHeader) {
    put16(out, size.width());
    put16(out, height);
    put16(out, 1);
    put16(out, f.bitsPerPixel);
    return out;
  }
  put32(out, size.width());
  put32(out, height);
  put16(out, 1);
  put16(out, f.bitsPerPixel);
  put32(out, f.rle ? 1 : f.bitsPerPixel == 16 ? 3 : 0);  // RLE8, bit fields or none
  put32(out, pixelBytes);
  put32(out, 2835);  // 72 dots per inch
  put32(out, 2835);
  // The number of table entries, 0 for the 16-, 24- and 32-bit forms.
  put32(out, paletteSize(f));
  put32(out, 0);
  return out;
}

}  // namespace

QByteArray bmpBytes(QSize size, QRgb colour, BmpForm form) {
  const QByteArray table = palette(form, colour);
  const QByteArray data = pixels(size, colour, form);
  return headers(size, form, table.size(), data.size()) + table + data;
}

QByteArray bmpClaiming(QSize claimed, BmpForm form) {
  const QByteArray table = palette(form, paletteColour(1));
  const QByteArray data = form.rle ? QByteArray("\0\1", 2) : QByteArray(16, '\0');
  // Each row is rounded up to whole 4-byte words, in 64 bits for huge claims: 1000 pixels at 24
  // bits give (24000 + 31) / 32 * 4 = 3000 bytes.
  const qint64 rowBytes = ((qint64(claimed.width()) * form.bitsPerPixel + 31) / 32) * 4;
  // The header's image and file sizes describe the claimed data, not the bytes actually appended.
  const qint64 claimedBytes = form.rle ? data.size() : rowBytes * claimed.height();
  return headers(claimed, form, table.size(), claimedBytes) + table + data;
}

}  // namespace corpus

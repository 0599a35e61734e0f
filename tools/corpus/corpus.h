#pragma once
// Hostile and ordinary picture folders, made here from nothing: damaged and cut files,
// decompression bombs of every readable format, odd but valid bitmaps, mislabelled files,
// links to FIFOs and devices, and names no one would choose. Each picture that can be shown
// is one flat colour (with a black corner) so that a test can tell from the screen which
// picture it sees.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QSize>
#include <QString>

namespace corpus {

enum class Expect {
  Shows,       // a whole picture of its colour
  Unreadable,  // counts as unreadable: the slide shows the surround colour
  Partial,     // damaged but partly decodable, or a legal size of nothing: anything but another
               // picture's colour
  Unlisted,    // not a regular file: never in the picture list
};

struct Entry {
  QByteArray name;  // the file name as bytes (not always valid UTF-8)
  Expect expect = Expect::Shows;
  QRgb colour = 0;  // for Shows
};

// Distinct, well separated colours for the pictures that show; never white, black, grey or
// the surround colour below.
QRgb paletteColour(int index);
// The surround colour the end-to-end run sets, unlike every picture colour.
constexpr QRgb kSurround = 0xFF00FF;

// Byte builders, also used for unit tests and fuzz seeds.
QByteArray jpegBytes(QSize size, QRgb colour, bool progressive, int components = 3);
// A small real JPEG whose frame header claims another size; its data ends long before.
QByteArray jpegClaiming(QSize claimed, bool progressive);
// A progressive grey JPEG that claims the size and holds nothing but scans without data, each
// costing the decoder a pass over every block of the picture: a few hundred kilobytes that
// kept a decoder busy for a minute. With dcFirst the first scan sends the first coefficients,
// as every encoder does; without it every scan is of the others, an order no encoder keeps.
QByteArray jpegScanBomb(QSize claimed, int scans, bool dcFirst = false);
// A sparse file of the size (no disk used) whose first bytes are head, zeros after them.
bool writeSparse(const QString& folder, const QByteArray& name, const QByteArray& head,
                 qint64 size);
QByteArray gifBytes(QSize size, QRgb colour, int frames = 1);
// An animated GIF of one frame for each delay (hundredths of a second): the frames alternate
// between colour and another colour, each with a dark corner.
QByteArray gifAnimation(QSize size, QRgb colour, const QList<int>& hundredths);
// A GIF of a few dozen bytes whose screen and image claim the size.
QByteArray gifClaiming(QSize claimed);
QByteArray pngBytes(QSize size, QRgb colour);
// An animated PNG (APNG) of the frames, each filling the picture; the first is also the still
// picture a reader without animation shows.
QByteArray apngBytes(const QList<QImage>& frames);
// A grey PNG of zero rows: a few hundred kilobytes that inflate to width x height bytes.
QByteArray pngBomb(QSize claimed);
// A PNG header claiming the size, depth and colour type (6: RGBA), with no pixels behind it.
QByteArray pngClaiming(QSize claimed, int bitDepth, int colourType);
// A real PNG with that many empty chunks of metadata before its end.
QByteArray pngWithEmptyChunks(QSize size, QRgb colour, int chunks);

struct BmpForm {
  int bitsPerPixel = 24;  // 1, 8 (RLE8 when rle), 16 (5-6-5 bit fields), 24, 32
  bool topDown = false;
  bool rle = false;
  bool coreHeader = false;  // the 12-byte header of the oldest bitmaps
};
QByteArray bmpBytes(QSize size, QRgb colour, BmpForm form = {});
// A bitmap header claiming the size, followed by almost no pixels.
QByteArray bmpClaiming(QSize claimed, BmpForm form = {});

// Writes bytes to folder/name (name as raw bytes); false on failure.
bool writeRaw(const QString& folder, const QByteArray& name, const QByteArray& bytes);

// Names that look like markup (bold, an image over the page, an entity), each a picture;
// with "x.bmp", the picture such a name would draw if it were read as markup.
QList<Entry> addMarkupNames(const QString& folder, int firstColour);

// Names made to deceive or to overflow, each a picture: a right-to-left override that makes
// "invoice<RLO>fdp.jpg" read "invoicegpj.pdf", bidirectional isolates, zero-width characters,
// a name as wide as a caption may be long, and names of 241 and 255 bytes (the most a name
// may have).
QList<Entry> addDeceivingNames(const QString& folder, int firstColour);

// Fills folder (made if missing) with the hostile corpus; special files that need a place
// outside the picture folder (the FIFO a link points to) go to outside. Returns every entry
// in the folder, listed or not.
QList<Entry> makeHostile(const QString& folder, const QString& outside);
// Ordinary photos: baseline and progressive camera-like JPEGs; with big, also 48-megapixel
// baseline and progressive and a 100-megapixel baseline one.
QList<Entry> makeNormal(const QString& folder, bool big, int firstColour);

// Streams a flat-colour camera-like JPEG (4:2:0) of the size to path without holding it.
bool writePhoto(const QString& path, QSize size, QRgb colour, bool progressive);

}  // namespace corpus

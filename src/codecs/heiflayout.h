#pragma once
// The layout of a HEIF container (HEIC, AVIF) read from its boxes by our own small reader,
// before libheif is given the file: which item is the picture, whether it is a grid of tiles
// and of how many, where each item's data lies, and the preview item beside it. The figures a
// decode allocates by are checked here, never the picture's own size property alone: a grid
// says its real output size in its data, and a file of a few hundred bytes may claim a grid of
// 30000 x 30000, ten thousand tiles or a data extent of 500 MB.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QSize>
#include <optional>

// More tiles than any real picture has: a phone's 48 megapixels are 192 tiles of 512 x 512,
// and the size guard's 250 megapixels in such tiles under a thousand.
inline constexpr int kMaxGridTiles = 1024;

struct HeifLayout {
  QByteArray primaryType;      // "hvc1", "av01", "grid", ...
  QSize storedSize;            // before the container's turn: the grid's output size for a grid
  bool turnedQuarter = false;  // the container's turn swaps the size, as libheif reads it
  int tiles = 0;               // a grid's tiles; 0 for a single coded picture
  QSize tileSize;
  int bitDepth = 8;
  bool chroma444 = false;  // the coded picture keeps full chroma (4:4:4)
  bool hasAlpha = false;
  QSize previewSize;  // stored size of the largest preview item (thmb), empty when none
  // A grid's tiles row by row, its columns, and the container's own changes to the picture
  // made of them: a turn anticlockwise in quarters, a mirroring (0: left and right, 1: top and
  // bottom, -1 none), a crop.
  QList<quint32> tileIds;
  int columns = 0;
  int quarterTurns = 0;
  int mirror = -1;
  bool cropped = false;
  // Where the file marks a tile as hidden: libheif is shown them unhidden, so that each tile
  // can be decoded on its own (libheif 1.15 gives no other way to a grid's tiles).
  QList<qint64> hiddenTileFlags;
  // The upright size a decode produces.
  QSize shownSize() const { return turnedQuarter ? storedSize.transposed() : storedSize; }
  QSize previewShownSize() const { return turnedQuarter ? previewSize.transposed() : previewSize; }
};

enum class HeifLayoutResult {
  Read,     // the layout below
  NoItems,  // no meta box or no primary item (an AVIF sequence may still be libavif's)
  Damaged,  // cut short, inconsistent, or beyond the bounds above: refused
};

struct HeifLayoutRead {
  HeifLayoutResult result = HeifLayoutResult::Damaged;
  HeifLayout layout;
};

// The most memory libheif 1.15 takes at once to decode the picture to RGBA, by the path it
// takes: the decoder's frame buffers, the planes it hands over, the grid's whole picture in
// planes for a grid, and the RGBA made from them (figures in the README).
qint64 heifDecodeBytes(const HeifLayout& layout);

// From the file's start; reads the boxes before the coded data and no more. fileSize bounds
// every data extent.
HeifLayoutRead readHeifLayout(QIODevice& device);
// The same from bytes in memory (tests, fuzzing).
HeifLayoutRead readHeifLayout(QByteArrayView file);

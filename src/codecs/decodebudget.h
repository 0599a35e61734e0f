#pragma once
// How much memory decoding one picture may take. It is decided from the header, before
// anything large is allocated: a picture whose decode would need more counts as unreadable,
// so no file of a few bytes can make the program take gigabytes.

#include <QSize>
#include <QtGlobal>

// Qt decodes BMP, GIF, PNG and TIFF whole, in their own depth, before reducing them. Its own image
// allocation limit (128 MB by default) holds for the whole process, so it is left as it is and
// these pictures are held to the same figure here, one reader at a time.
inline constexpr qint64 kWholeDecodeBudget = 128LL * 1024 * 1024;

// A JPEG of several scans (a progressive one) keeps the coefficients of the whole picture in
// memory while it decodes, at any output scale: 2 bytes for each sample, about 3 bytes a pixel
// for a camera's 4:2:0 photo, 6 for 4:4:4. This budget takes a 48-megapixel 4:2:0 or 4:2:2
// photo and keeps the program under 400 MB on a full-HD screen.
inline constexpr qint64 kJpegBufferBudget = 256LL * 1024 * 1024;

// HEIC, AVIF and JPEG XL are decoded whole by their codecs (libheif has no reduced decode for
// HEVC or AV1), with the codec's working memory on top of the RGBA: held to what a turn may
// take, which keeps the program under 400 MB on a full-HD screen. That is about 20 megapixels
// of HEIC or AVIF and 40 of JPEG XL.
inline constexpr qint64 kCodecDecodeBudget = 320LL * 1024 * 1024;

// Turning a picture for good needs it whole, at full size: a deliberate act on one picture,
// held to the size guard's worst ordinary case of about 130 megapixels.
inline constexpr qint64 kFullSizeDecodeBudget = 512LL * 1024 * 1024;

// The bytes a whole decode of a picture of this size takes.
inline qint64 wholeDecodeBytes(QSize size) {
  return qint64(qMax(size.width(), 0)) * qMax(size.height(), 0) * 4;
}
inline bool wholeDecodeFits(QSize size) {
  return wholeDecodeBytes(size) <= kWholeDecodeBudget;
}

// Decodes that need much memory take turns, whichever thread runs them, so that two of them
// (the slide on show and a neighbour composed ahead, say) never add up: at most one budget is
// in use at a time, and small decodes never wait.
inline constexpr qint64 kLargeDecodeBytes = 32LL * 1024 * 1024;

// Marks the calling thread, while it lives, as decoding for the interface thread, which waits
// for it with its events flowing: its decodes take their turn as the interface thread's own do,
// ahead of the work on the side.
class DecodesForInterface {
 public:
  DecodesForInterface();
  ~DecodesForInterface();
  DecodesForInterface(const DecodesForInterface&) = delete;
  DecodesForInterface& operator=(const DecodesForInterface&) = delete;
};

class LargeDecodeTurn {
 public:
  // Waits for the turn when bytes is large; holds it until destroyed. A decode on the side
  // that is cancelled meanwhile (decodecancel.h) stops waiting without the turn: the caller
  // asks decodeCancelled() before it goes on.
  explicit LargeDecodeTurn(qint64 bytes);
  ~LargeDecodeTurn();
  // How many threads wait for the turn now (for tests).
  static int waiting();
  LargeDecodeTurn(const LargeDecodeTurn&) = delete;
  LargeDecodeTurn& operator=(const LargeDecodeTurn&) = delete;

 private:
  bool holds_;
};

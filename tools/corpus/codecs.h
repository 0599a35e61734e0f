#pragma once
// Pictures of the kinds read by their own codec libraries (HEIC, AVIF, JPEG XL) and by Qt's
// plug-ins (WebP, TIFF), written by those same libraries from pictures made here, and headers
// claiming sizes no picture of a few bytes can have.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QSize>

namespace corpus {

// A flat colour with a black corner at the top left, as every corpus picture.
QImage markedPicture(QSize size, QRgb colour);

// The picture as a file stores it so that the EXIF orientation (1 to 8) brings it upright.
QImage storedFor(const QImage& shown, int orientation);

enum class HeifCodec { Hevc, Av1 };

// picture as it shows: the file stores it turned back by orientation (an EXIF value, 1 to 8),
// with the container's turn and mirroring (irot, imir) that bring it upright again. Lossy
// at a high quality; with alpha when the picture has it. Empty when the encoder is missing.
// With colours, the colr box carries that ICC profile or nclx pair instead of none.
struct HeifColours {
  QByteArray icc;
  int primaries = 0, transfer = 0;  // an nclx pair when primaries is set
};
QByteArray heifBytes(const QImage& picture, HeifCodec codec, int orientation = 1,
                     const HeifColours& colours = {});
// A small real HEIC or AVIF whose image size property claims the size.
QByteArray heifClaiming(QSize claimed, HeifCodec codec);

// A picture in tiles with a grid item over them, as phones write them; each tile coded by
// libheif alone, tiles of the same pixels sharing their data.
struct HeifGridOptions {
  QImage picture;  // as it shows
  HeifCodec codec = HeifCodec::Hevc;
  QSize tile{512, 512};
  int orientation = 1;    // 1, 6 or 8: stored turned back, with the container's turn (irot)
  QSize preview;          // a preview item of this size beside it; none when empty
  QImage previewPicture;  // what the preview shows, when not the picture (to tell them apart)
  // Hostile forms: a grid claiming an output size, rows and columns of its own, a size
  // property saying another, every tile's data claiming this length.
  QSize claimedOutput;
  int rows = 0, columns = 0;
  QSize claimedExtents;
  quint32 tileDataClaim = 0;
};
// Empty when the encoder is missing.
QByteArray heifGrid(const HeifGridOptions& options);

// An AVIF sequence of the frames, each stored turned back by orientation with the turn and
// mirroring (irot, imir) in its track that bring it upright, made by libavif's AV1 encoder at
// a high quality; with alpha when the frames have it. Only the track, as some cameras and
// converters write it, unless withStill: then the first frame is also the still picture
// libavif writes beside it. Empty when the encoder is missing.
QByteArray avifSequence(const QList<QImage>& frames, int orientation = 1, bool withStill = false);
// A small real AVIF sequence (only the track) whose track claims the size.
QByteArray avifSequenceClaiming(QSize claimed);

// picture as it shows, stored turned back by orientation with the orientation in its header.
// Lossless unless asked (so a test can compare pixels), or at a camera's quality. With icc, in
// that profile's space (empty when libjxl refuses the profile).
QByteArray jxlBytes(const QImage& picture, int orientation = 1, bool lossless = true,
                    const QByteArray& icc = {});
// The start of a JPEG XL codestream whose size header claims the size, and nothing after.
QByteArray jxlClaiming(QSize claimed);

QByteArray pngOf(const QImage& picture);
QByteArray webpBytes(const QImage& picture, bool lossless = true);
// A lossless WebP header claiming the size (at most 16384 a side), with no pixels behind it.
QByteArray webpClaiming(QSize claimed);
// Stored turned back by orientation, with its orientation tag.
QByteArray tiffBytes(const QImage& picture, int orientation = 1);
// A TIFF directory claiming the size, one strip of a few bytes whose size in the directory
// is stripBytes.
QByteArray tiffClaiming(QSize claimed, quint32 stripBytes = 16);

// picture in the extended WebP form with an EXIF chunk giving orientation, stored turned back.
QByteArray webpWithOrientation(const QImage& picture, int orientation);
// An animated WebP of the frames, each filling the canvas.
QByteArray webpAnimation(const QList<QImage>& frames);
// picture in PNG with an eXIf chunk giving orientation, stored turned back by it.
QByteArray pngWithOrientation(const QImage& picture, int orientation);
// The picture in PNG with an eXIf chunk holding exif (a TIFF block, "Exif\0\0" before it or not).
QByteArray pngWithExif(const QImage& picture, const QByteArray& exif);

}  // namespace corpus

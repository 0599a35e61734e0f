#pragma once
// Colour profiles made here with Little CMS, and pictures of every kind that can carry one with
// it embedded; the colours they should show are asked of Little CMS itself.

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QSize>

namespace corpus {

enum class Profile {
  None,     // untagged: sRGB
  Swapped,  // sRGB with its red and green primaries swapped: stored red shows green
  P3,       // Display P3's primaries with sRGB's curve, as phones write
  Adobe,    // Adobe RGB's primaries with a gamma of 2.2, as cameras offer
  Damaged,  // a profile whose tags point past its end
  Cmyk,     // a printer's: CMYK inks through a simple ink model into Lab
};

QByteArray profileBytes(Profile profile);

// The sRGB colour stored shows as, through icc (perceptual, black point compensation), as the
// viewer should show it on an sRGB screen; stored itself for a profile Little CMS refuses. For
// a CMYK profile, stored holds inverted inks as Adobe writes them: C, M, Y in red, green, blue
// and K in alpha.
QRgb colourThrough(const QByteArray& icc, QRgb stored);
// The same through an nclx pair's primaries with sRGB's curve (Display P3: 12, 13).
QRgb colourThroughCicp(int primaries, QRgb stored);

// A JPEG of the size in that colour, its profile in APP2 segments of at most pieceBytes each.
QByteArray jpegWithProfile(QSize size, QRgb colour, const QByteArray& icc, int pieceBytes = 65519);
// The same with the profile's pieces as given, for damaged chains: each is one APP2 segment's
// payload after "ICC_PROFILE\0".
QByteArray jpegWithPieces(const QByteArray& jpeg, const QList<QByteArray>& pieces);
// A CMYK JPEG (inverted inks, as Adobe writes them) of the inks, with icc.
QByteArray cmykJpegWithProfile(QSize size, QRgb invertedInks, const QByteArray& icc);
QByteArray pngWithProfile(const QImage& picture, const QByteArray& icc);
// A PNG with gAMA (encoding gamma times 100,000) and, when given, cHRM chunks.
QByteArray pngWithGamma(const QImage& picture, quint32 gamma, const quint32* chromaticities);
QByteArray webpWithProfile(const QImage& picture, const QByteArray& icc);
// An uncompressed RGB TIFF carrying icc in its ICC tag.
QByteArray tiffWithProfile(const QImage& picture, const QByteArray& icc);
// A BMP with a V5 header and icc embedded after its pixels.
QByteArray bmpWithProfile(const QImage& picture, const QByteArray& icc);

// A chart of every hue at falling brightness above a grey ramp, in sRGB.
QImage colourChart(QSize size);
// The sRGB picture's colours in the RGB space of icc (relative colorimetric), so that a viewer
// that applies icc shows the picture itself and one that ignores it shows it paler.
QImage intoProfile(const QImage& srgb, const QByteArray& icc);
// Writes the folder the colour screenshots are taken of: a Display P3 and an Adobe RGB JPEG, a
// P3 PNG, a HEIC with an nclx P3 pair, a CMYK JPEG with its profile and a PQ AVIF.
bool writeColourFolder(const QString& folder);

}  // namespace corpus

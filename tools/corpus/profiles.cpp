// Colour profiles made with Little CMS, and pictures carrying them, written byte by byte where
// the kind's writer in Qt cannot carry a profile Qt does not understand.
#include "corpus/profiles.h"

#include <lcms2.h>
#include <zlib.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <cstdio>
#include <vector>

// libjpeg's headers need <cstdio> before them.
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "corpus/bytes.h"
#include "corpus/codecs.h"
#include "corpus/corpus.h"

namespace corpus {
namespace {

// Deleter for ProfileHandle, so each Little CMS profile opened in this file is closed when its
// handle leaves scope, including on early returns; a null handle is never passed to it.
struct ProfileClose {
  void operator()(void* p) const { cmsCloseProfile(p); }
};
using ProfileHandle = std::unique_ptr<void, ProfileClose>;

// Saves in two passes: the first call, with no buffer, only reports the size, and the second fills
// a buffer of that size. A null profile or a failed size query gives an empty array.
QByteArray saved(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  if (!profile || !cmsSaveProfileToMem(profile, nullptr, &size)) return {};
  QByteArray bytes(qsizetype(size), '\0');
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  return bytes;
}

// Builds a matrix-shaper RGB profile with a D65 white point and the same tone curve on all three
// channels. The curve is freed here after the profile is made, so callers pass in a curve they no
// longer use.
QByteArray rgbProfile(const cmsCIExyYTRIPLE& primaries, cmsToneCurve* curve) {
  cmsCIExyY white;
  cmsWhitePointFromTemp(&white, 6504);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  const ProfileHandle profile(cmsCreateRGBProfile(&white, &primaries, curves));
  cmsFreeToneCurve(curve);
  return saved(profile.get());
}

// Parametric type 4 is the sRGB curve: (aX+b)^2.4 above X = 0.04045, and X/12.92 below it.
cmsToneCurve* srgbCurve() {
  const cmsFloat64Number p[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  return cmsBuildParametricToneCurve(nullptr, 4, p);
}

// An ink model that is not the viewer's own fallback: inks darken by a power of their amount.
cmsInt32Number inksToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* toLab) {
  // The fourth input is black. Each of the other three inks leaves (1 - ink)^1.5 of its light,
  // which is then scaled by (1 - k). For example, all inks at zero give RGB (1, 1, 1), which is
  // white.
  const double k = in[3] / 65535.0;
  double rgb[3];
  for (int i = 0; i < 3; ++i) rgb[i] = std::pow(1 - in[i] / 65535.0, 1.5) * (1 - k);
  cmsCIELab lab;
  cmsDoTransform(static_cast<cmsHTRANSFORM>(toLab), rgb, &lab, 1);
  cmsFloat2LabEncoded(out, &lab);
  return TRUE;
}

QByteArray cmykProfile() {
  const ProfileHandle srgb(cmsCreate_sRGBProfile());
  const ProfileHandle lab(cmsCreateLab4Profile(nullptr));
  // The sRGB-to-Lab transform is the cargo handed to inksToLab for each grid node, so it must live
  // until sampling is done.
  cmsHTRANSFORM toLab = cmsCreateTransform(srgb.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL,
                                           INTENT_RELATIVE_COLORIMETRIC, 0);
  const ProfileHandle profile(cmsCreateProfilePlaceholder(nullptr));
  cmsSetProfileVersion(profile.get(), 4.3);
  cmsSetDeviceClass(profile.get(), cmsSigInputClass);
  cmsSetColorSpace(profile.get(), cmsSigCmykData);
  cmsSetPCS(profile.get(), cmsSigLabData);
  cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 4, 3);
  // A lookup table with 9 points on each of 4 inputs has 9^4 = 6561 nodes, and each node gets 3
  // Lab outputs from inksToLab.
  cmsStage* grid = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
  cmsStageSampleCLut16bit(grid, inksToLab, toLab, 0);
  cmsPipelineInsertStage(pipeline, cmsAT_BEGIN, grid);
  cmsWriteTag(profile.get(), cmsSigAToB0Tag, pipeline);
  cmsWriteTag(profile.get(), cmsSigMediaWhitePointTag, cmsD50_XYZ());
  cmsPipelineFree(pipeline);
  // The transform is deleted only after cmsStageSampleCLut16bit, because the sampler calls it for
  // every node.
  cmsDeleteTransform(toLab);
  return saved(profile.get());
}

// A real profile's tag table pointed past its end.
QByteArray damagedProfile() {
  // The ICC header is 128 bytes, followed by the tag count. Each 12-byte tag entry holds a
  // signature, an offset and a size, and the +4 overwrites only the offset.
  QByteArray bytes = profileBytes(Profile::P3);
  const quint32 tags = qFromBigEndian<quint32>(bytes.constData() + 128);
  for (quint32 i = 0; i < tags; ++i)
    qToBigEndian(quint32(0x7FFFFF00), bytes.data() + 132 + 12 * i + 4);
  return bytes;
}

// The length field counts only the data, while the CRC covers the type and the data together.
QByteArray pngChunk(const char* type, const QByteArray& data) {
  const QByteArray body = QByteArray(type) + data;
  return be32(quint32(data.size())) + body +
         be32(quint32(
             crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
}

// After the IHDR chunk, which every PNG starts with.
QByteArray pngWithChunks(const QImage& picture, const QByteArray& chunks) {
  // 33 is the 8-byte signature plus IHDR's 4-byte length, 4-byte type, 13 bytes of data and 4-byte
  // CRC.
  QByteArray png = pngOf(picture);
  return png.insert(33, chunks);
}

QByteArray zlibbed(const QByteArray& bytes) {
  // compressBound gives the worst-case size, compress lowers size to the bytes actually written,
  // and the buffer is then cut to that size.
  uLongf size = compressBound(uLong(bytes.size()));
  QByteArray out(qsizetype(size), '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size,
           reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()));
  out.truncate(qsizetype(size));
  return out;
}

// Converts one pixel in the given format to 8-bit sRGB. When there is no profile or no transform
// can be built, the fallback comes back unchanged.
QRgb transformed(cmsHPROFILE from, cmsUInt32Number format, const QByteArray& pixel, QRgb fallback) {
  const ProfileHandle srgb(cmsCreate_sRGBProfile());
  cmsHTRANSFORM t = from ? cmsCreateTransform(from, format, srgb.get(), TYPE_RGB_8,
                                              INTENT_PERCEPTUAL, cmsFLAGS_BLACKPOINTCOMPENSATION)
                         : nullptr;
  if (!t) return fallback;
  uchar out[3];
  cmsDoTransform(t, pixel.constData(), out, 1);
  cmsDeleteTransform(t);
  return qRgb(out[0], out[1], out[2]);
}

}  // namespace

QByteArray profileBytes(Profile profile) {
  switch (profile) {
    case Profile::None:
      return {};
    case Profile::Swapped:
      // The first two primaries are sRGB's green and red coordinates, placed in the red and green
      // slots the other way round.
      return rgbProfile({{0.30, 0.60, 1}, {0.64, 0.33, 1}, {0.15, 0.06, 1}}, srgbCurve());
    case Profile::P3:
      return rgbProfile({{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}}, srgbCurve());
    case Profile::Adobe:
      return rgbProfile({{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}},
                        cmsBuildGamma(nullptr, 563.0 / 256));
    case Profile::Damaged:
      return damagedProfile();
    case Profile::Cmyk:
      return cmykProfile();
  }
  return {};
}

QRgb colourThrough(const QByteArray& icc, QRgb stored) {
  const ProfileHandle from(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
  // For a CMYK profile, the stored red, green, blue and alpha are read as four inks. The _REV
  // format takes them inverted, as cmykJpegOf writes them.
  if (from && cmsGetColorSpace(from.get()) == cmsSigCmykData) {
    const char inks[4] = {char(qRed(stored)), char(qGreen(stored)), char(qBlue(stored)),
                          char(qAlpha(stored))};
    return transformed(from.get(), TYPE_CMYK_8_REV, QByteArray(inks, 4), stored);
  }
  const char rgb[3] = {char(qRed(stored)), char(qGreen(stored)), char(qBlue(stored))};
  // An empty or unreadable profile leaves `from` null, so transformed returns the stored colour as
  // it is.
  return transformed(from.get(), TYPE_RGB_8, QByteArray(rgb, 3), stored);
}

QRgb colourThroughCicp(int primaries, QRgb stored) {
  // Only primaries code 12 is handled, through the P3 profile. Any other code returns the colour
  // unchanged.
  if (primaries != 12) return stored;
  return colourThrough(profileBytes(Profile::P3), stored);
}

QByteArray jpegWithPieces(const QByteArray& jpeg, const QList<QByteArray>& pieces) {
  QByteArray segments;
  for (const QByteArray& piece : pieces) {
    // The 12 bytes are the tag "ICC_PROFILE" with its terminating NUL.
    const QByteArray payload = QByteArray("ICC_PROFILE", 12) + piece;
    segments += "\xFF\xE2";
    // The segment length counts the two length bytes and the payload, but not the FF E2 marker.
    segments += char((payload.size() + 2) >> 8);
    segments += char((payload.size() + 2) & 0xFF);
    segments += payload;
  }
  // Inserted at offset 2, right after the start-of-image marker.
  return QByteArray(jpeg).insert(2, segments);
}

namespace {
QByteArray withProfilePieces(const QByteArray& jpeg, const QByteArray& icc, int pieceBytes) {
  if (icc.isEmpty()) return jpeg;
  QList<QByteArray> pieces;
  // Each piece is prefixed with its 1-based sequence number and the total count. For example, a
  // 150000-byte profile with 65519-byte pieces gives 3 pieces of 65519, 65519 and 18962 bytes. A
  // full piece makes 12 + 2 + 65519 + 2 = 65535 bytes, the largest value a segment length can
  // hold.
  const int count = int((icc.size() + pieceBytes - 1) / pieceBytes);
  for (int i = 0; i < count; ++i)
    pieces << QByteArray(1, char(i + 1)) + QByteArray(1, char(count)) +
                  icc.mid(qsizetype(i) * pieceBytes, pieceBytes);
  return jpegWithPieces(jpeg, pieces);
}
}  // namespace

QByteArray jpegWithProfile(QSize size, QRgb colour, const QByteArray& icc, int pieceBytes) {
  return withProfilePieces(jpegBytes(size, colour, false), icc, pieceBytes);
}

QByteArray cmykJpegWithProfile(QSize size, QRgb invertedInks, const QByteArray& icc) {
  // fillRow writes the colour's red, green and blue as the first three inks and 255 as the fourth.
  return withProfilePieces(jpegBytes(size, invertedInks, false, 4), icc, 65519);
}

QByteArray pngWithProfile(const QImage& picture, const QByteArray& icc) {
  if (icc.isEmpty()) return pngOf(picture);
  // The profile name is followed by its NUL terminator, then a zero byte for the compression
  // method, then the zlib stream.
  return pngWithChunks(picture, pngChunk("iCCP", QByteArray("kavel\0\0", 7) + zlibbed(icc)));
}

QByteArray pngWithGamma(const QImage& picture, quint32 gamma, const quint32* chromaticities) {
  QByteArray chunks = pngChunk("gAMA", be32(gamma));
  if (chromaticities) {
    QByteArray data;
    // Eight values: the white point's x and y, then x and y for red, green and blue.
    for (int i = 0; i < 8; ++i) data += be32(chromaticities[i]);
    chunks += pngChunk("cHRM", data);
  }
  return pngWithChunks(picture, chunks);
}

QByteArray webpWithProfile(const QImage& picture, const QByteArray& icc) {
  const QByteArray simple = webpBytes(picture, true);
  if (icc.isEmpty() || !simple.startsWith("RIFF")) return simple;
  // Skips the 12-byte RIFF header: "RIFF", the size and "WEBP".
  const QByteArray image = simple.mid(12);  // the one VP8L chunk
  QByteArray vp8x("VP8X");
  vp8x += le32(10);
  // 0x20 marks an ICC profile and 0x10 marks alpha. The canvas width and height that follow are
  // stored minus one, in the low three bytes.
  vp8x += char(0x20 | (picture.hasAlphaChannel() ? 0x10 : 0));
  vp8x += QByteArray(3, '\0');
  vp8x += le32(quint32(picture.width() - 1)).left(3);
  vp8x += le32(quint32(picture.height() - 1)).left(3);
  QByteArray iccp = "ICCP" + le32(quint32(icc.size())) + icc;
  // Chunks are padded to an even length, and the padding is not counted in the chunk size.
  if (icc.size() % 2) iccp += '\0';
  const QByteArray body = "WEBP" + vp8x + iccp + image;
  return "RIFF" + le32(quint32(body.size())) + body;
}

QByteArray tiffWithProfile(const QImage& picture, const QByteArray& icc) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  const int w = rgb.width(), h = rgb.height();
  QByteArray pixels;
  for (int y = 0; y < h; ++y)
    pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(w) * 3);
  struct Tag {
    quint16 id, type;
    quint32 count, value;
  };
  // Header, pixels, the bits per sample, the profile, then the directory.
  const quint32 pixelsAt = 8;
  const quint32 bitsAt = pixelsAt + quint32(pixels.size());
  const quint32 iccAt = bitsAt + 6;
  // Rounds up to an even offset. For example, a 2×1 picture has 6 pixel bytes, so bitsAt is 14 and
  // iccAt is 20. A 101-byte profile then puts the directory at (20 + 101 + 1) & ~1 = 122, which
  // matches the one byte of padding added after the profile.
  const quint32 directoryAt = (iccAt + quint32(icc.size()) + 1) & ~1u;
  QList<Tag> tags = {
      {256, 4, 1, quint32(w)}, {257, 4, 1, quint32(h)}, {258, 3, 3, bitsAt},
      {259, 3, 1, 1},          {262, 3, 1, 2},          {273, 4, 1, pixelsAt},
      {277, 3, 1, 3},          {278, 4, 1, quint32(h)}, {279, 4, 1, quint32(pixels.size())},
      {284, 3, 1, 1}};
  // The profile tag has the highest number, so appending it keeps the entries in ascending order.
  if (!icc.isEmpty()) tags << Tag{34675, 7, quint32(icc.size()), iccAt};
  QByteArray out = "II*" + QByteArray(1, '\0') + le32(directoryAt) + pixels;
  out += le16(8) + le16(8) + le16(8) + icc;
  if (out.size() % 2) out += '\0';
  out += le16(quint16(tags.size()));
  for (const Tag& t : tags) {
    out += le16(t.id) + le16(t.type) + le32(t.count);
    // A single SHORT value fills the first two bytes of the 4-byte field. All other values are
    // stored as a full LONG, either an offset or a value.
    out += t.type == 3 && t.count == 1 ? le16(quint16(t.value)) + le16(0) : le32(t.value);
  }
  // A next-directory offset of zero ends the chain.
  return out + le32(0);
}

QByteArray bmpWithProfile(const QImage& picture, const QByteArray& icc) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  const int w = rgb.width(), h = rgb.height();
  // Rows are padded to 4 bytes. For example, a width of 5 needs 15 bytes, padded to 16.
  const int rowBytes = (w * 3 + 3) & ~3;
  QByteArray pixels;
  for (int y = h - 1; y >= 0; --y) {  // bottom up, blue first
    QByteArray row(rowBytes, '\0');
    const uchar* in = rgb.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      row[3 * x] = char(in[3 * x + 2]);
      row[3 * x + 1] = char(in[3 * x + 1]);
      row[3 * x + 2] = char(in[3 * x]);
    }
    pixels += row;
  }
  QByteArray info(124, '\0');
  qToLittleEndian(quint32(124), info.data());
  qToLittleEndian(qint32(w), info.data() + 4);
  // A positive height marks the rows as stored bottom up.
  qToLittleEndian(qint32(h), info.data() + 8);
  qToLittleEndian(quint16(1), info.data() + 12);
  qToLittleEndian(quint16(24), info.data() + 14);
  qToLittleEndian(quint32(pixels.size()), info.data() + 20);
  qToLittleEndian(quint32(0x4D424544), info.data() + 56);  // 'MBED'
  qToLittleEndian(quint32(4), info.data() + 108);          // for pictures
  // The profile's offset is counted from the start of this 124-byte header, not from the start of
  // the file.
  qToLittleEndian(quint32(124 + pixels.size()), info.data() + 112);
  qToLittleEndian(quint32(icc.size()), info.data() + 116);
  const quint32 total = 14 + 124 + quint32(pixels.size()) + quint32(icc.size());
  // The pixels start after the 14-byte file header and the 124-byte info header.
  return "BM" + le32(total) + le32(0) + le32(14 + 124) + info + pixels + icc;
}

QImage colourChart(QSize size) {
  QImage chart(size, QImage::Format_RGB32);
  // The bottom sixth is a grey ramp. Above it, hue sweeps across the width, and brightness falls
  // from 1 at the top to 0.2 at rampAt. For example, at 1000 rows rampAt is 833, and row 416 has a
  // value of about 0.60.
  const int rampAt = size.height() * 5 / 6;
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(chart.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const double across = x / double(size.width());
      if (y >= rampAt) {
        const int grey = int(across * 255);
        row[x] = qRgb(grey, grey, grey);
      } else {
        const double value = 1.0 - 0.8 * y / rampAt;
        // Scaling by 0.999 keeps the hue below a full turn at the right edge.
        row[x] = QColor::fromHsvF(float(across * 0.999), 1.0f, float(value)).rgb();
      }
    }
  }
  return chart;
}

QImage intoProfile(const QImage& srgb, const QByteArray& icc) {
  QImage out = srgb.convertToFormat(QImage::Format_RGB32);
  const ProfileHandle from(cmsCreate_sRGBProfile());
  const ProfileHandle to(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
  // BGRA_8 matches Format_RGB32's bytes on a little-endian host. The rows are converted in place.
  cmsHTRANSFORM t = cmsCreateTransform(from.get(), TYPE_BGRA_8, to.get(), TYPE_BGRA_8,
                                       INTENT_RELATIVE_COLORIMETRIC, 0);
  // When the profile can't be opened or the transform fails, the picture comes back converted only
  // to RGB32.
  if (!t) return out;
  for (int y = 0; y < out.height(); ++y)
    cmsDoTransform(t, out.scanLine(y), out.scanLine(y), cmsUInt32Number(out.width()));
  cmsDeleteTransform(t);
  return out;
}

namespace {

QByteArray qtJpeg(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Qt's writer carries no profile here. The caller adds the profile afterwards as APP2 pieces.
  picture.save(&buffer, "JPG", 95);
  return bytes;
}

// Inverted inks, as Adobe writes them, from an ink model that mirrors the CMYK profile's.
QByteArray cmykJpegOf(const QImage& srgb) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&info, &out, &outSize);
  info.image_width = JDIMENSION(srgb.width());
  info.image_height = JDIMENSION(srgb.height());
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(size_t(srgb.width()) * 4);
  while (info.next_scanline < info.image_height) {
    const QRgb* in = reinterpret_cast<const QRgb*>(srgb.constScanLine(int(info.next_scanline)));
    for (int x = 0; x < srgb.width(); ++x) {
      const double rgb[3] = {qRed(in[x]) / 255.0, qGreen(in[x]) / 255.0, qBlue(in[x]) / 255.0};
      // k is the distance of the brightest channel from white. For example, RGB (0.5, 0.25, 0)
      // gives k = 0.5, inks 0, 0.37 and 1, which are stored inverted as 255, 161 and 0, with black
      // stored as 128. Running these through inksToLab gives back about (0.5, 0.25, 0).
      const double k = 1 - std::max({rgb[0], rgb[1], rgb[2]});
      for (int i = 0; i < 3; ++i) {
        // A pure black pixel has k = 1, so its inks are set to 0, which avoids dividing by zero.
        const double ink = k >= 1 ? 0 : 1 - std::pow(rgb[i] / (1 - k), 1 / 1.5);
        row[size_t(x) * 4 + size_t(i)] = JSAMPLE(std::lround(255 * (1 - ink)));
      }
      row[size_t(x) * 4 + 3] = JSAMPLE(std::lround(255 * (1 - k)));
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

// The chart as light for a HDR screen: sRGB's white at 203 nits, and a band of highlights up
// to 1000 nits at the top, in PQ's steps.
QImage pqChart(QSize size) {
  QImage chart = colourChart(size);
  auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  auto pq = [](double light) {
    const double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128, c1 = 3424.0 / 4096,
                 c2 = 2413.0 / 4096 * 32, c3 = 2392.0 / 4096 * 32;
    const double y = std::pow(light, m1);
    return std::pow((c1 + c2 * y) / (1 + c3 * y), m2);
  };
  const int band = size.height() / 10;
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(chart.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      int c[3] = {qRed(row[x]), qGreen(row[x]), qBlue(row[x])};
      for (int& v : c) {
        // The top tenth is a grey ramp from 203 to 1000 nits across the width. The rest puts
        // sRGB's linear light on a scale where white is 203 nits.
        const double nits = y < band ? 203 + 797.0 * x / size.width() : linear(v / 255.0) * 203;
        // PQ is normalised to 10000 nits. 203 nits encodes to about 0.58, which is 148, and 1000
        // nits to about 0.75, which is 192.
        v = int(std::lround(255 * pq(nits / 10000)));
      }
      row[x] = qRgb(c[0], c[1], c[2]);
    }
  }
  return chart;
}

}  // namespace

bool writeColourFolder(const QString& folder) {
  if (!QDir().mkpath(folder)) return false;
  const QImage chart = colourChart({1600, 1000});
  const QByteArray p3 = profileBytes(Profile::P3), adobe = profileBytes(Profile::Adobe);
  // The JPEGs get their profile as APP2 pieces after Qt encodes the converted pixels. The last
  // file holds the chart unconverted, for comparison.
  const std::pair<const char*, QByteArray> files[] = {
      {"1-p3.jpg", withProfilePieces(qtJpeg(intoProfile(chart, p3)), p3, 65519)},
      {"2-adobe-rgb.jpg", withProfilePieces(qtJpeg(intoProfile(chart, adobe)), adobe, 65519)},
      {"3-p3.png", pngWithProfile(intoProfile(chart, p3), p3)},
      {"4-p3-nclx.heic", heifBytes(intoProfile(chart, p3), HeifCodec::Hevc, 1, {{}, 12, 13})},
      {"5-cmyk.jpg", withProfilePieces(cmykJpegOf(chart), profileBytes(Profile::Cmyk), 65519)},
      {"6-pq.avif", heifBytes(pqChart(chart.size()), HeifCodec::Av1, 1, {{}, 1, 16})},
      {"7-srgb-reference.png", pngOf(chart)},
  };
  bool ok = true;
  // writeRaw comes before `&& ok`, so every file is still written after an earlier one fails.
  for (const auto& [name, bytes] : files) ok = writeRaw(folder, name, bytes) && ok;
  return ok;
}

}  // namespace corpus

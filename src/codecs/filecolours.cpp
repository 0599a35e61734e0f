/*
 * Finds a picture's colour description in the file itself. fileColourProfile sniffs the first
 * eight bytes, passes the device to the PNG, TIFF, WebP or BMP reader, and then seeks back to the
 * start. Each reader seeks to the offsets its format defines through bytesAt. It returns a default
 * profile when nothing is stored, oversizedProfile for a length beyond kMaxIccProfileBytes, or
 * damaged, which logs, for a profile that cannot be read. A PNG without iCCP falls back to what
 * its gAMA and cHRM chunks describe, through pngDescribedSpace.
 */
#include "codecs/filecolours.h"

#include <zlib.h>

#include <QtEndian>
#include <cmath>

#include "base/log.h"

namespace {

ColourProfile damaged(const char* why) {
  qCWarning(lcKavel) << "colour profile ignored:" << why;
  return {};
}

// Exactly length bytes at offset, or none.
QByteArray bytesAt(QIODevice& device, qint64 offset, qint64 length) {
  // A short read returns empty, and so does a zero length, so callers that test isEmpty treat an
  // empty chunk the same as a missing one.
  if (offset < 0 || length < 0 || !device.seek(offset)) return {};
  QByteArray bytes = device.read(length);
  return bytes.size() == length ? bytes : QByteArray();
}

// An iCCP chunk: a name, its end, the compression (0, zlib), then the compressed profile.
ColourProfile inflatedProfile(const QByteArray& chunk) {
  const qsizetype nameEnd = chunk.indexOf('\0');
  // The name must be 1 to 79 bytes, and the byte after its terminator (the compression method)
  // must be 0; the zlib stream begins two bytes past the name.
  if (nameEnd < 1 || nameEnd > 79 || nameEnd + 2 > chunk.size() || chunk[nameEnd + 1] != 0)
    return damaged("PNG iCCP chunk malformed");
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return {};
  // The buffer is one byte larger than the limit, so a profile that fills it must be oversized;
  // inflate then reports Z_BUF_ERROR with total_out above kMaxIccProfileBytes.
  QByteArray profile(kMaxIccProfileBytes + 1, Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData() + nameEnd + 2));
  z.avail_in = uInt(chunk.size() - nameEnd - 2);
  z.next_out = reinterpret_cast<Bytef*>(profile.data());
  z.avail_out = uInt(profile.size());
  const int status = inflate(&z, Z_FINISH);
  const qint64 made = qint64(z.total_out);
  inflateEnd(&z);
  if (status == Z_BUF_ERROR && made > kMaxIccProfileBytes) return oversizedProfile(made);
  if (status != Z_STREAM_END) return damaged("PNG iCCP chunk does not inflate");
  profile.truncate(qsizetype(made));
  return iccProfile(std::move(profile));
}

// The chunks before the image data, where the colour ones must stand.
ColourProfile pngProfile(QIODevice& device) {
  quint32 gamma = 0;
  quint32 chromaticities[8] = {};
  bool hasChromaticities = false;
  // Chunks start after the eight-byte signature; each is a four-byte length, a four-byte type, its
  // data and a four-byte CRC, hence the step of 12 plus the length.
  qint64 at = 8;
  for (int i = 0; i < 1000; ++i) {
    const QByteArray header = bytesAt(device, at, 8);
    if (header.isEmpty()) break;
    const quint32 length = qFromBigEndian<quint32>(header.constData());
    const QByteArray type = header.mid(4, 4);
    if (type == "IDAT" || type == "IEND") break;
    // Whichever of iCCP or sRGB comes first decides, and any gAMA or cHRM already seen is
    // discarded.
    if (type == "iCCP") {
      if (length > kMaxIccProfileBytes) return oversizedProfile(length);
      return inflatedProfile(bytesAt(device, at + 8, length));
    }
    if (type == "sRGB") return {};
    const QByteArray data = length <= 32 ? bytesAt(device, at + 8, length) : QByteArray();
    if (type == "gAMA" && data.size() == 4) gamma = qFromBigEndian<quint32>(data.constData());
    if (type == "cHRM" && data.size() == 32) {
      for (int c = 0; c < 8; ++c)
        chromaticities[c] = qFromBigEndian<quint32>(data.constData() + 4 * c);
      hasChromaticities = true;
    }
    at += 12 + qint64(length);
  }
  return {{}, pngDescribedSpace(gamma, hasChromaticities ? chromaticities : nullptr)};
}

// A TIFF's first directory, for the ICC tag (34675). Classic TIFF only: a BigTIFF is shown as
// sRGB.
ColourProfile tiffProfile(QIODevice& device, bool little) {
  auto u16 = [little](const char* p) {
    return little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
  };
  auto u32 = [little](const char* p) {
    return little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
  };
  const QByteArray head = bytesAt(device, 0, 8);
  if (head.isEmpty() || u16(head.constData() + 2) != 42) return {};
  const qint64 directory = u32(head.constData() + 4);
  const QByteArray countBytes = bytesAt(device, directory, 2);
  if (countBytes.isEmpty()) return {};
  // Each directory entry is 12 bytes: the tag, its type, the count of values, and the value or its
  // offset.
  const int count = u16(countBytes.constData());
  const QByteArray entries = bytesAt(device, directory + 2, qint64(count) * 12);
  for (int i = 0; i < count && !entries.isEmpty(); ++i) {
    const char* entry = entries.constData() + 12 * i;
    if (u16(entry) != 34675) continue;
    const quint32 length = u32(entry + 4);  // of bytes (type UNDEFINED)
    if (length > kMaxIccProfileBytes) return oversizedProfile(length);
    // Four bytes or fewer would be stored inside the entry itself rather than at an offset.
    if (length <= 4) return damaged("TIFF ICC tag too short");
    const QByteArray profile = bytesAt(device, u32(entry + 8), length);
    if (profile.isEmpty()) return damaged("TIFF ICC tag beyond the end of the file");
    return iccProfile(profile);
  }
  return {};
}

// A BMP V5 header (124 bytes) may carry its profile embedded ('MBED'), after the pixels.
ColourProfile bmpProfile(QIODevice& device) {
  const QByteArray header = bytesAt(device, 14, 124);
  // The BMP file header takes the first 14 bytes, so the info header starts at 14 and must declare
  // its own size as 124.
  if (header.isEmpty() || qFromLittleEndian<quint32>(header.constData()) != 124) return {};
  if (qFromLittleEndian<quint32>(header.constData() + 56) != 0x4D424544) return {};  // 'MBED'
  // The profile offset at byte 112 counts from the start of the info header, hence the added 14.
  const qint64 offset = 14 + qint64(qFromLittleEndian<quint32>(header.constData() + 112));
  const quint32 length = qFromLittleEndian<quint32>(header.constData() + 116);
  if (length > kMaxIccProfileBytes) return oversizedProfile(length);
  const QByteArray profile = bytesAt(device, offset, length);
  if (profile.isEmpty()) return damaged("BMP profile beyond the end of the file");
  return iccProfile(profile);
}

// A WebP's ICCP chunk, which stands after VP8X and before the picture's data.
ColourProfile webpProfile(QIODevice& device) {
  // After the 12-byte RIFF header, only VP8X chunks are stepped over; any other chunk before ICCP
  // ends the search.
  qint64 at = 12;
  for (int i = 0; i < 16; ++i) {
    const QByteArray header = bytesAt(device, at, 8);
    if (header.isEmpty()) break;
    const quint32 length = qFromLittleEndian<quint32>(header.constData() + 4);
    const QByteArray type = header.left(4);
    if (type == "ICCP") {
      if (length > kMaxIccProfileBytes) return oversizedProfile(length);
      const QByteArray profile = bytesAt(device, at + 8, length);
      if (profile.isEmpty()) return damaged("WebP ICCP chunk cut short");
      return iccProfile(profile);
    }
    if (type != "VP8X") break;
    // For example, a chunk of 9 bytes advances the position by 8 + 9 + 1 = 18.
    at += 8 + qint64(length) + (length & 1);  // chunks are padded to even sizes
  }
  return {};
}

bool near(double a, double b, double tolerance) {
  return std::abs(a - b) <= tolerance;
}

}  // namespace

std::optional<DescribedSpace> pngDescribedSpace(quint32 gamma, const quint32* chromaticities) {
  // With neither chunk there is nothing to describe, which leaves the picture as sRGB.
  if (gamma == 0 && !chromaticities) return std::nullopt;
  DescribedSpace space{kSrgbPrimaries, Transfer::Srgb};
  if (chromaticities) {
    const auto at = [&](int i) { return chromaticities[i] / 100000.0; };
    // cHRM lists white first, but the primaries take red, green and blue first and white last,
    // each as the stored value divided by 100,000.
    space.primaries = {at(2), at(3), at(4), at(5), at(6), at(7), at(0), at(1)};
    if (space.primaries.whiteY <= 0 || space.primaries.redY <= 0 || space.primaries.greenY <= 0 ||
        space.primaries.blueY <= 0)
      return std::nullopt;
  }
  // The gamma stored is the encoding's, 1/2.2 as 45455: light is the value to its inverse.
  if (gamma != 0) {
    space.transfer = Transfer::Gamma;
    // For example, 45455 gives 100000 / 45455 ≈ 2.19998, which is within 0.05 of 2.2, so with
    // sRGB's primaries it is taken for sRGB.
    space.gamma = 100000.0 / gamma;
  }
  const Chromaticities& p = space.primaries;
  const Chromaticities& s = kSrgbPrimaries;
  const bool srgbPrimaries = near(p.redX, s.redX, 0.005) && near(p.redY, s.redY, 0.005) &&
                             near(p.greenX, s.greenX, 0.005) && near(p.greenY, s.greenY, 0.005) &&
                             near(p.blueX, s.blueX, 0.005) && near(p.blueY, s.blueY, 0.005) &&
                             near(p.whiteX, s.whiteX, 0.005) && near(p.whiteY, s.whiteY, 0.005);
  // A gamma near 2.2 with sRGB's primaries is what writers put for sRGB.
  const bool srgbCurve = space.transfer == Transfer::Srgb || near(space.gamma, 2.2, 0.05);
  // Each coordinate may differ from sRGB's by up to 0.005; chromaticities without a gAMA keep the
  // sRGB curve, so they also count as sRGB when they match.
  if (srgbPrimaries && srgbCurve) return std::nullopt;
  if (space.transfer == Transfer::Gamma && !(space.gamma > 0.2 && space.gamma < 5))
    return std::nullopt;  // no real picture's
  return space;
}

ColourProfile fileColourProfile(QIODevice& device) {
  QByteArray head;
  // A failed seek leaves head empty, so no kind matches and the default profile is returned.
  if (device.seek(0)) head = device.read(8);
  ColourProfile profile;
  if (head.startsWith("\x89PNG\r\n\x1A\n"))
    profile = pngProfile(device);
  else if (head.startsWith("II*") || head.startsWith(QByteArrayView("MM\0*", 4)))
    profile = tiffProfile(device, head.startsWith("II"));
  else if (head.startsWith("RIFF") && device.seek(8) && device.read(4) == "WEBP")
    profile = webpProfile(device);
  else if (head.startsWith("BM"))
    profile = bmpProfile(device);
  device.seek(0);
  return profile;
}

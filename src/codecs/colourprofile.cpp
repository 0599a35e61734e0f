#include "codecs/colourprofile.h"

#include <QDataStream>
#include <QIODevice>

#include "base/log.h"

QByteArray ColourProfile::key() const {
  if (!icc.isEmpty()) return icc;
  if (!described) return {};
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // A prefix no ICC profile starts with: its first four bytes are its size.
  out << quint32(0) << quint32(0x4B766353);  // "KvcS"
  const Chromaticities& c = described->primaries;
  out << c.redX << c.redY << c.greenX << c.greenY << c.blueX << c.blueY << c.whiteX << c.whiteY
      << int(described->transfer) << described->gamma;
  return bytes;
}

bool ColourProfile::isHdr() const {
  return described && (described->transfer == Transfer::Pq || described->transfer == Transfer::Hlg);
}

namespace {

// The white of D65, and of the cinema's P3 (SMPTE RP 431-2).
constexpr double kD65x = 0.3127, kD65y = 0.3290;

std::optional<Chromaticities> primariesOfCicp(int code) {
  switch (code) {
    case 1:  // BT.709, sRGB
      return kSrgbPrimaries;
    case 4:  // BT.470 System M
      return Chromaticities{0.67, 0.33, 0.21, 0.71, 0.14, 0.08, 0.310, 0.316};
    case 5:  // BT.470 System B, G; BT.601 625 lines
      return Chromaticities{0.64, 0.33, 0.29, 0.60, 0.15, 0.06, kD65x, kD65y};
    case 6:  // BT.601 525 lines, SMPTE 170M
    case 7:  // SMPTE 240M
      return Chromaticities{0.630, 0.340, 0.310, 0.595, 0.155, 0.070, kD65x, kD65y};
    case 9:  // BT.2020, BT.2100
      return Chromaticities{0.708, 0.292, 0.170, 0.797, 0.131, 0.046, kD65x, kD65y};
    case 11:  // DCI-P3 (SMPTE RP 431-2)
      return Chromaticities{0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.314, 0.351};
    case 12:  // Display P3 (SMPTE EG 432-1)
      return Chromaticities{0.680, 0.320, 0.265, 0.690, 0.150, 0.060, kD65x, kD65y};
    default:
      return std::nullopt;
  }
}

std::optional<DescribedSpace> transferOfCicp(int code) {
  DescribedSpace space{kSrgbPrimaries};
  switch (code) {
    case 1:   // BT.709
    case 6:   // BT.601
    case 14:  // BT.2020 10 bit
    case 15:  // BT.2020 12 bit
    case 13:  // sRGB
      // Standard range: encoders write the video curves for pictures made in sRGB, and
      // browsers show them as sRGB.
      space.transfer = Transfer::Srgb;
      return space;
    case 4:  // BT.470 System M
      space.transfer = Transfer::Gamma;
      space.gamma = 2.2;
      return space;
    case 5:  // BT.470 System B, G
      space.transfer = Transfer::Gamma;
      space.gamma = 2.8;
      return space;
    case 8:
      space.transfer = Transfer::Linear;
      return space;
    case 16:
      space.transfer = Transfer::Pq;
      return space;
    case 18:
      space.transfer = Transfer::Hlg;
      return space;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<DescribedSpace> spaceOfCicp(int primaries, int transfer) {
  const std::optional<Chromaticities> p = primariesOfCicp(primaries);
  std::optional<DescribedSpace> space = transferOfCicp(transfer);
  // An unknown half is taken as sRGB's.
  if (!p && !space) return std::nullopt;
  if (!space) space = DescribedSpace{kSrgbPrimaries, Transfer::Srgb};
  if (p) space->primaries = *p;
  if (primaries == 1 && space->transfer == Transfer::Srgb) return std::nullopt;  // sRGB itself
  return space;
}

ColourProfile oversizedProfile(qint64 bytes) {
  qCWarning(lcKavel) << "colour profile ignored: larger than any real one," << bytes << "bytes";
  return {};
}

ColourProfile iccProfile(QByteArray icc) {
  if (icc.size() > kMaxIccProfileBytes) return oversizedProfile(icc.size());
  return {std::move(icc), std::nullopt};
}

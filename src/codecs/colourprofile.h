#pragma once
// What a picture's numbers mean, as its file says: an ICC profile, or a space described by its
// primaries, white point and transfer curve (an nclx/CICP triple of a HEIC or AVIF, a PNG's
// gAMA and cHRM). A picture that says nothing is sRGB.

#include <QByteArray>
#include <optional>

// How stored values turn into light.
enum class Transfer {
  Srgb,    // the sRGB curve
  Gamma,   // a pure power: light = value ^ gamma
  Linear,  // light = value
  Pq,      // SMPTE ST 2084 (HDR10): absolute light up to 10,000 nits
  Hlg,     // ARIB STD-B67 hybrid log-gamma (HDR broadcast)
};

// CIE xy chromaticities of the red, green and blue primaries and of the white point.
struct Chromaticities {
  double redX, redY, greenX, greenY, blueX, blueY, whiteX, whiteY;
};

struct DescribedSpace {
  Chromaticities primaries;
  Transfer transfer = Transfer::Srgb;
  double gamma = 2.2;  // for Transfer::Gamma
};

// No real profile comes near this: a larger one is taken for damaged, and never read whole.
inline constexpr qint64 kMaxIccProfileBytes = 4LL * 1024 * 1024;

struct ColourProfile {
  QByteArray icc;                           // an ICC profile, or empty
  std::optional<DescribedSpace> described;  // when there is no ICC profile

  bool isSrgb() const { return icc.isEmpty() && !described; }
  // The same bytes for the same colours: what transforms are cached by.
  QByteArray key() const;
  // A HDR transfer (PQ or HLG), which needs a tone curve, not a plain conversion.
  bool isHdr() const;
};

inline constexpr Chromaticities kSrgbPrimaries{0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 0.3127, 0.3290};

// The space of an nclx/CICP pair (ITU-T H.273 colour primaries and transfer characteristics);
// none for sRGB itself, for "unspecified" and for codes not known here (shown as sRGB).
std::optional<DescribedSpace> spaceOfCicp(int primaries, int transfer);

// A profile of ICC bytes, or none (shown as sRGB) when there are none or too many.
ColourProfile iccProfile(QByteArray icc);
// None, for a profile of this many bytes, larger than any real one: said in the log.
ColourProfile oversizedProfile(qint64 bytes);

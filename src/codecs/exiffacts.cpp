/*
 * Reads a few shooting facts from a TIFF-structured EXIF block: readExifFacts finds the main
 * directory, follows its pointers to the photo and GPS directories, and asks FactsReader for one
 * tag at a time. Each getter takes its directory as an optional, so a directory that is missing
 * leaves every one of its tags empty rather than failing the whole read.
 */
#include "codecs/exiffacts.h"

#include <cmath>

#include "codecs/tiffblock.h"

namespace {

namespace tag {
constexpr quint32 Model = 0x0110, ExifDirectory = 0x8769, GpsDirectory = 0x8825,
                  ExposureTime = 0x829A, FNumber = 0x829D, Iso = 0x8827, DateTimeOriginal = 0x9003,
                  FocalLength = 0x920A, LatitudeRef = 0x0001, Latitude = 0x0002,
                  LongitudeRef = 0x0003, Longitude = 0x0004;
}

constexpr quint32 kAscii = 2, kShort = 3, kLong = 4, kRational = 5;
constexpr int kMaxTextChars = 64;  // a camera's name, a date: nothing longer is shown

class FactsReader {
 public:
  explicit FactsReader(QByteArrayView tiff) : tiff_(tiff) {}
  bool valid() const { return tiff_.valid(); }

  std::optional<quint32> directory(std::optional<quint32> in, quint32 which) const {
    const auto e = entry(in, which);
    // A directory pointer counts only as a single LONG or type-13 value, and its four bytes are
    // the new directory's offset.
    if (!e || (e->type != kLong && e->type != 13) || e->count != 1) return std::nullopt;
    return tiff_.read(e->valueAt, 4);
  }

  // Printable characters up to the first zero, at most kMaxTextChars of them.
  QString text(std::optional<quint32> in, quint32 which) const {
    const auto e = entry(in, which);
    if (!e || e->type != kAscii) return {};
    QString out;
    // Unprintable bytes are skipped and do not count toward the limit; the loop ends at the
    // declared count, at a zero byte or at a failed read.
    for (quint32 i = 0; i < e->count && out.size() < kMaxTextChars; ++i) {
      const auto c = tiff_.read(e->valueAt + i, 1);
      if (!c || *c == 0) break;
      if (*c >= 0x20 && *c < 0x7F) out += QChar(char16_t(*c));
    }
    return out.trimmed();
  }

  std::optional<std::pair<quint32, quint32>> rational(std::optional<quint32> in, quint32 which,
                                                      quint32 index = 0) const {
    const auto e = entry(in, which);
    // Each rational takes eight bytes, numerator then denominator, so index 2 is read from valueAt
    // + 16; a zero denominator drops the value.
    if (!e || e->type != kRational || e->count <= index) return std::nullopt;
    const auto num = tiff_.read(e->valueAt + 8 * index, 4);
    const auto den = tiff_.read(e->valueAt + 8 * index + 4, 4);
    if (!num || !den || *den == 0) return std::nullopt;
    return std::pair{*num, *den};
  }

  std::optional<double> real(std::optional<quint32> in, quint32 which, quint32 index = 0) const {
    const auto r = rational(in, which, index);
    if (!r) return std::nullopt;
    return double(r->first) / double(r->second);
  }

  std::optional<int> whole(std::optional<quint32> in, quint32 which) const {
    const auto e = entry(in, which);
    if (!e || e->count < 1) return std::nullopt;
    // Only SHORT and LONG are accepted; any other type, or a value above the int range, gives
    // none.
    const int bytes = e->type == kShort ? 2 : e->type == kLong ? 4 : 0;
    const auto v = bytes ? tiff_.read(e->valueAt, bytes) : std::nullopt;
    if (!v || *v > 0x7FFFFFFF) return std::nullopt;
    return int(*v);
  }

  // Degrees from the three rationals of a GPS position, negative for the reference given.
  std::optional<double> degrees(std::optional<quint32> gps, quint32 which, quint32 refTag,
                                char negative) const {
    // For example 51, 30 and 36 give 51 + 0.5 + 0.01 = 51.51, and a reference starting with S
    // turns that into -51.51.
    const auto d = real(gps, which, 0), m = real(gps, which, 1), s = real(gps, which, 2);
    if (!d || !m || !s) return std::nullopt;
    const double value = *d + *m / 60.0 + *s / 3600.0;
    if (!std::isfinite(value) || value > 180.0) return std::nullopt;
    const QString ref = text(gps, refTag);
    return ref.startsWith(QChar(negative)) ? -value : value;
  }

 private:
  std::optional<TiffBlock::Entry> entry(std::optional<quint32> in, quint32 which) const {
    return in ? tiff_.find(*in, which) : std::nullopt;
  }
  TiffBlock tiff_;
};

}  // namespace

ExifFacts readExifFacts(QByteArrayView exif) {
  const QByteArrayView start("Exif\0\0", 6);
  if (exif.startsWith(start)) exif = exif.sliced(start.size());
  const FactsReader r(exif);
  ExifFacts facts;
  if (!r.valid()) return facts;
  // The main directory's offset sits in bytes 4 to 7 of the TIFF block, after the byte-order mark
  // and the magic number.
  const std::optional<quint32> main = TiffBlock(exif).read(4, 4);
  const std::optional<quint32> photo = r.directory(main, tag::ExifDirectory);
  const std::optional<quint32> gps = r.directory(main, tag::GpsDirectory);
  facts.camera = r.text(main, tag::Model);
  facts.taken = r.text(photo, tag::DateTimeOriginal);
  facts.exposure = r.rational(photo, tag::ExposureTime);
  // A zero-second exposure is dropped as if it were absent.
  if (facts.exposure && facts.exposure->first == 0) facts.exposure.reset();
  facts.fNumber = r.real(photo, tag::FNumber);
  facts.iso = r.whole(photo, tag::Iso);
  facts.focalMm = r.real(photo, tag::FocalLength);
  const auto latitude = r.degrees(gps, tag::Latitude, tag::LatitudeRef, 'S');
  const auto longitude = r.degrees(gps, tag::Longitude, tag::LongitudeRef, 'W');
  // Latitude and longitude are kept only as a pair; degrees already rejects anything above 180, so
  // only latitude needs the tighter 90-degree bound.
  if (latitude && longitude && std::abs(*latitude) <= 90.0) {
    facts.latitude = latitude;
    facts.longitude = longitude;
  }
  return facts;
}

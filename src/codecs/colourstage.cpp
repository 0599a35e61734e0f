#include "codecs/colourstage.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "base/log.h"

namespace {

struct ProfileClose {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileClose>;

struct Transform {
  explicit Transform(cmsHTRANSFORM h) : handle(h) {}
  ~Transform() { cmsDeleteTransform(handle); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  cmsHTRANSFORM handle;
};

// SMPTE ST 2084, between stored values and light as a share of 10,000 nits.
constexpr double kPqM1 = 2610.0 / 16384, kPqM2 = 2523.0 / 4096 * 128;
constexpr double kPqC1 = 3424.0 / 4096, kPqC2 = 2413.0 / 4096 * 32, kPqC3 = 2392.0 / 4096 * 32;

double pqToLight(double value) {
  const double p = std::pow(std::clamp(value, 0.0, 1.0), 1 / kPqM2);
  return std::pow(std::max(p - kPqC1, 0.0) / (kPqC2 - kPqC3 * p), 1 / kPqM1);
}
double lightToPq(double light) {
  const double y = std::pow(std::clamp(light, 0.0, 1.0), kPqM1);
  return std::pow((kPqC1 + kPqC2 * y) / (1 + kPqC3 * y), kPqM2);
}

// ARIB STD-B67: a stored value to the scene's light, 0 to 1.
double hlgToScene(double value) {
  constexpr double a = 0.17883277, b = 1 - 4 * a, c = 0.55991073;
  value = std::clamp(value, 0.0, 1.0);
  return value <= 0.5 ? value * value / 3 : (std::exp((value - c) / a) + b) / 12;
}

// A HDR picture is taken as mastered for 1000 nits, and a standard screen's white as 203 nits
// (BT.2408's reference white for HDR pictures).
constexpr double kMasterNits = 1000, kScreenWhiteNits = 203;

// BT.2390's curve (EETF): light up to kMasterNits into the screen's range, kept as it is up to
// the knee and rolled off smoothly above it, in PQ's perceptual steps.
double bt2390(double nits) {
  const double masterPq = lightToPq(kMasterNits / 10000);
  const double e1 = std::clamp(lightToPq(nits / 10000) / masterPq, 0.0, 1.0);
  const double maxLum = lightToPq(kScreenWhiteNits / 10000) / masterPq;
  const double knee = 1.5 * maxLum - 0.5;
  double e2 = e1;
  if (e1 > knee) {
    const double t = (e1 - knee) / (1 - knee), t2 = t * t, t3 = t2 * t;
    e2 =
        (2 * t3 - 3 * t2 + 1) * knee + (t3 - 2 * t2 + t) * (1 - knee) + (-2 * t3 + 3 * t2) * maxLum;
  }
  return std::min(pqToLight(e2 * masterPq) * 10000 / kScreenWhiteNits, 1.0);
}

cmsToneCurve* curveOf(const DescribedSpace& space) {
  switch (space.transfer) {
    case Transfer::Srgb: {
      const cmsFloat64Number p[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
      return cmsBuildParametricToneCurve(nullptr, 4, p);
    }
    case Transfer::Gamma:
      return cmsBuildGamma(nullptr, space.gamma);
    case Transfer::Linear:
      return cmsBuildGamma(nullptr, 1.0);
    case Transfer::Pq:
    case Transfer::Hlg: {
      constexpr int kEntries = 4096;
      std::vector<cmsFloat32Number> table(kEntries);
      for (int i = 0; i < kEntries; ++i)
        table[size_t(i)] =
            cmsFloat32Number(hdrToneMapped(space.transfer, i / double(kEntries - 1)));
      return cmsBuildTabulatedToneCurveFloat(nullptr, kEntries, table.data());
    }
  }
  return nullptr;
}

Profile describedProfile(const DescribedSpace& space) {
  const Chromaticities& c = space.primaries;
  const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
  const cmsCIExyYTRIPLE primaries{
      {c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
  cmsToneCurve* curve = curveOf(space);
  if (!curve) return nullptr;
  cmsToneCurve* curves[3] = {curve, curve, curve};
  Profile profile(cmsCreateRGBProfile(&white, &primaries, curves));
  cmsFreeToneCurve(curve);
  return profile;
}

// A profile pictures of RGB pixels can be read through; null (said in the log) otherwise.
Profile sourceProfile(const ColourProfile& colours) {
  if (colours.isSrgb()) return Profile(cmsCreate_sRGBProfile());  // for another screen
  if (colours.described) return describedProfile(*colours.described);
  Profile profile(
      cmsOpenProfileFromMem(colours.icc.constData(), cmsUInt32Number(colours.icc.size())));
  if (!profile) {
    qCWarning(lcKavel) << "colour profile ignored: damaged";
    return nullptr;
  }
  const cmsProfileClassSignature kind = cmsGetDeviceClass(profile.get());
  if (cmsGetColorSpace(profile.get()) != cmsSigRgbData || kind == cmsSigLinkClass ||
      kind == cmsSigAbstractClass || kind == cmsSigNamedColorClass) {
    qCWarning(lcKavel) << "colour profile ignored: not one of RGB pictures";
    return nullptr;
  }
  return profile;
}

// What is shared between the threads that convert: the screen's profile and the transforms.
struct Stage {
  std::mutex mutex;
  QByteArray screenIcc;                                         // empty: sRGB
  std::map<QByteArray, std::shared_ptr<Transform>> transforms;  // null: the profile is refused
};
Stage& stage() {
  static Stage s;
  return s;
}

// A folder of pictures with a profile each must not fill the memory with transforms.
constexpr size_t kMostTransforms = 32;

Profile targetProfile(const QByteArray& screenIcc, PictureColours to) {
  if (to == PictureColours::Screen && !screenIcc.isEmpty())
    return Profile(cmsOpenProfileFromMem(screenIcc.constData(), cmsUInt32Number(screenIcc.size())));
  return Profile(cmsCreate_sRGBProfile());
}

std::shared_ptr<Transform> makeTransform(const ColourProfile& from, cmsUInt32Number format,
                                         const QByteArray& screenIcc, PictureColours to) {
  const Profile source = sourceProfile(from);
  const Profile target = targetProfile(screenIcc, to);
  if (!source || !target) return nullptr;
  // Shared by the threads that prepare pictures: without the one-pixel cache, which is not.
  cmsHTRANSFORM handle =
      cmsCreateTransform(source.get(), format, target.get(), format, INTENT_PERCEPTUAL,
                         cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE);
  if (!handle) {
    qCWarning(lcKavel) << "colour profile ignored: refused by Little CMS";
    return nullptr;
  }
  return std::make_shared<Transform>(handle);
}

std::shared_ptr<Transform> transformFor(const ColourProfile& from, cmsUInt32Number format,
                                        PictureColours to) {
  Stage& s = stage();
  std::lock_guard lock(s.mutex);
  const bool toScreen = to == PictureColours::Screen && !s.screenIcc.isEmpty();
  QByteArray key = QByteArray::number(format) + (toScreen ? "s" : "r") + from.key();
  const auto found = s.transforms.find(key);
  if (found != s.transforms.end()) {
    if (!found->second) qCWarning(lcKavel) << "colour profile ignored: refused before";
    return found->second;
  }
  if (s.transforms.size() >= kMostTransforms) s.transforms.clear();
  std::shared_ptr<Transform> made = makeTransform(from, format, s.screenIcc, to);
  s.transforms.emplace(std::move(key), made);
  return made;
}

// The Little CMS layout of a Qt format (the two are both in memory order), after turning a
// picture of any other format into one of these.
cmsUInt32Number layoutOf(QImage& picture) {
  switch (picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
      return TYPE_BGRA_8;  // the fourth byte is left as it is: in place, nothing overwrites it
    case QImage::Format_ARGB32_Premultiplied:
      return TYPE_BGRA_8_PREMUL;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
      return TYPE_RGBA_8;
    case QImage::Format_RGBA8888_Premultiplied:
      return TYPE_RGBA_8_PREMUL;
    default:
      picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                  : QImage::Format_RGB32);
      return layoutOf(picture);
  }
}

void apply(const Transform& transform, QImage& picture) {
  const auto width = cmsUInt32Number(picture.width());
  const auto stride = cmsUInt32Number(picture.bytesPerLine());
  uchar* bits = picture.bits();  // detaches a shared picture before it is written
  cmsDoTransformLineStride(transform.handle, bits, bits, width, cmsUInt32Number(picture.height()),
                           stride, stride, 0, 0);
}

}  // namespace

double hdrToneMapped(Transfer transfer, double value) {
  if (transfer == Transfer::Pq) return bt2390(pqToLight(value) * 10000);
  if (transfer == Transfer::Hlg)  // the display's light for a 1000-nit screen (system gamma 1.2)
    return bt2390(kMasterNits * std::pow(hlgToScene(value), 1.2));
  return value;
}

void setScreenProfile(const QByteArray& icc) {
  QByteArray usable = icc;
  if (!icc.isEmpty()) {
    const Profile profile(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
    if (!profile || cmsGetColorSpace(profile.get()) != cmsSigRgbData ||
        !cmsIsIntentSupported(profile.get(), INTENT_PERCEPTUAL, LCMS_USED_AS_OUTPUT)) {
      qCWarning(lcKavel) << "the screen's colour profile is not usable: showing sRGB";
      usable.clear();
    }
  }
  Stage& s = stage();
  std::lock_guard lock(s.mutex);
  s.screenIcc = usable;
  s.transforms.clear();
}

bool screenIsSrgb() {
  Stage& s = stage();
  std::lock_guard lock(s.mutex);
  return s.screenIcc.isEmpty();
}

void convertColours(QImage& picture, const ColourProfile& profile, PictureColours to) {
  if (to == PictureColours::AsStored || picture.isNull()) return;
  if (profile.isSrgb() && (to == PictureColours::Srgb || screenIsSrgb())) return;
  const cmsUInt32Number layout = layoutOf(picture);
  if (const std::shared_ptr<Transform> transform = transformFor(profile, layout, to))
    apply(*transform, picture);
}

QImage srgbForScreen(QImage picture) {
  convertColours(picture, {}, PictureColours::Screen);
  return picture;
}

bool cmykThroughProfile(QImage& pixels, const QByteArray& icc) {
  if (icc.isEmpty() || icc.size() > kMaxIccProfileBytes || pixels.depth() != 32) return false;
  const Profile source(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
  if (!source || cmsGetColorSpace(source.get()) != cmsSigCmykData) {
    qCWarning(lcKavel) << "CMYK colour profile ignored: damaged or not CMYK";
    return false;
  }
  const Profile target(cmsCreate_sRGBProfile());
  // Adobe's inverted inks (255 is none) in, BGRX out in the same four bytes.
  cmsHTRANSFORM handle =
      cmsCreateTransform(source.get(), TYPE_CMYK_8_REV, target.get(), TYPE_BGRA_8,
                         INTENT_PERCEPTUAL, cmsFLAGS_BLACKPOINTCOMPENSATION);
  if (!handle) {
    qCWarning(lcKavel) << "CMYK colour profile ignored: refused by Little CMS";
    return false;
  }
  const Transform transform(handle);
  apply(transform, pixels);
  for (int y = 0; y < pixels.height(); ++y) {  // the fourth byte held the black ink
    auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) row[x] |= 0xFF000000u;
  }
  return true;
}

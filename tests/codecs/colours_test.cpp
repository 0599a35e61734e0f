// Pictures shown in the colours their files say they have: every kind that can carry a profile,
// with profiles made here by Little CMS, the colours expected asked of Little CMS itself.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "codecs/colourstage.h"
#include "codecs/filecolours.h"
#include "corpus/codecs.h"
#include "corpus/corpus.h"
#include "corpus/profiles.h"
#include "picture/pictureloader.h"
#include "support/fixtures.h"

namespace {

using corpus::HeifCodec;
using corpus::Profile;

constexpr QRgb kStored = qRgb(200, 60, 40);
const QSize kSize(64, 48);

QString put(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  fixtures::writeAll(path, bytes);
  return path;
}

// The middle of the picture, away from its black corner.
QRgb shownColour(const QString& path, PictureColours colours = PictureColours::Screen) {
  const QImage image = loadPicture(path, QSize(), DecodeThreads::UpToTwo, colours);
  return image.isNull() ? 0 : image.pixel(kSize.width() / 2, kSize.height() / 2);
}

::testing::AssertionResult near(QRgb shown, QRgb expected, int tolerance) {
  if (qAbs(qRed(shown) - qRed(expected)) <= tolerance &&
      qAbs(qGreen(shown) - qGreen(expected)) <= tolerance &&
      qAbs(qBlue(shown) - qBlue(expected)) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "shown " << qRed(shown) << "," << qGreen(shown) << "," << qBlue(shown) << " expected "
         << qRed(expected) << "," << qGreen(expected) << "," << qBlue(expected);
}

struct Kind {
  const char* name;
  std::function<QByteArray(const QImage&, const QByteArray& icc)> write;
  int tolerance;  // what the kind's coding loses on a flat colour
};

std::vector<Kind> kindsWithProfiles() {
  return {
      {"jpg",
       [](const QImage&, const QByteArray& icc) {
         return corpus::jpegWithProfile(kSize, kStored, icc);
       },
       4},
      {"png", corpus::pngWithProfile, 1},
      {"webp", corpus::webpWithProfile, 1},
      {"tif", corpus::tiffWithProfile, 1},
      {"bmp", corpus::bmpWithProfile, 1},
      {"heic",
       [](const QImage& p, const QByteArray& icc) {
         return corpus::heifBytes(p, HeifCodec::Hevc, 1, {icc});
       },
       8},
      {"avif",
       [](const QImage& p, const QByteArray& icc) {
         return corpus::heifBytes(p, HeifCodec::Av1, 1, {icc});
       },
       8},
      {"jxl",
       [](const QImage& p, const QByteArray& icc) { return corpus::jxlBytes(p, 1, true, icc); }, 1},
  };
}

// Each kind with no profile, one that swaps red and green (so a profile that is not applied
// cannot pass for one that is), a P3-like one and a damaged one, which is ignored.
TEST(Colours, EveryKindShowsThroughItsProfile) {
  QTemporaryDir dir;
  const QImage picture = corpus::markedPicture(kSize, kStored);
  const Profile profiles[] = {Profile::None, Profile::Swapped, Profile::P3, Profile::Damaged};
  for (const Kind& kind : kindsWithProfiles()) {
    for (const Profile profile : profiles) {
      const QByteArray icc = corpus::profileBytes(profile);
      const QByteArray bytes = kind.write(picture, icc);
      // libjxl refuses to store a damaged profile: no JPEG XL can carry one.
      if (bytes.isEmpty() && profile == Profile::Damaged && QByteArray(kind.name) == "jxl")
        continue;
      ASSERT_FALSE(bytes.isEmpty()) << kind.name << int(profile);
      const QString path = put(dir, QString("p%1.%2").arg(int(profile)).arg(kind.name), bytes);
      const bool applies = profile == Profile::Swapped || profile == Profile::P3;
      const QRgb expected = applies ? corpus::colourThrough(icc, kStored) : kStored;
      EXPECT_TRUE(near(shownColour(path), expected, kind.tolerance))
          << kind.name << " profile " << int(profile);
      // What is written again keeps the file's own numbers.
      EXPECT_TRUE(near(shownColour(path, PictureColours::AsStored), kStored, kind.tolerance))
          << kind.name << " profile " << int(profile);
    }
  }
  // The swapped profile shows another colour altogether.
  EXPECT_FALSE(
      near(corpus::colourThrough(corpus::profileBytes(Profile::Swapped), kStored), kStored, 60));
}

// A HEIC or AVIF says its colours with an nclx pair as often as with a profile.
TEST(Colours, NclxPrimariesAreApplied) {
  QTemporaryDir dir;
  const QImage picture = corpus::markedPicture(kSize, kStored);
  const QRgb p3 = corpus::colourThroughCicp(12, kStored);
  ASSERT_FALSE(near(p3, kStored, 6));
  for (const HeifCodec codec : {HeifCodec::Hevc, HeifCodec::Av1}) {
    const QString path = put(dir, codec == HeifCodec::Hevc ? "p3.heic" : "p3.avif",
                             corpus::heifBytes(picture, codec, 1, {{}, 12, 13}));
    EXPECT_TRUE(near(shownColour(path), p3, 8)) << int(codec);
  }
}

// HDR: a PQ picture's highlights roll off below the screen's white instead of clipping, and
// its reference white comes out near the screen's.
TEST(Colours, HdrIsToneMappedNotClipped) {
  EXPECT_EQ(hdrToneMapped(Transfer::Pq, 0), 0);
  const double referenceWhite = hdrToneMapped(Transfer::Pq, 0.58);  // about 203 nits
  EXPECT_GT(referenceWhite, 0.6);
  EXPECT_LT(referenceWhite, 1.0);
  // Up to the master's 1000 nits (0.75 in PQ) no two highlights merge into the white.
  double last = 0;
  for (double v = 0.05; v <= 0.75; v += 0.05) {
    const double mapped = hdrToneMapped(Transfer::Pq, v);
    EXPECT_GT(mapped, last) << v;
    last = mapped;
  }
  EXPECT_LE(hdrToneMapped(Transfer::Pq, 1.0), 1.0);
  EXPECT_LT(hdrToneMapped(Transfer::Hlg, 0.5), hdrToneMapped(Transfer::Hlg, 0.75));

  QTemporaryDir dir;
  const QString path = put(dir, "pq.avif",
                           corpus::heifBytes(corpus::markedPicture(kSize, qRgb(148, 148, 148)),
                                             HeifCodec::Av1, 1, {{}, 9, 16}));
  const QRgb shown = shownColour(path);
  EXPECT_GT(qGreen(shown), 170);  // brighter than its stored numbers: light, not codes
  EXPECT_LT(qGreen(shown), 250);  // and not blown out
}

// Bad profiles are ignored and the picture shown as sRGB: never a crash, a hang or no picture.
TEST(Colours, BadProfilesShowTheStoredColours) {
  QTemporaryDir dir;
  const QImage picture = corpus::markedPicture(kSize, kStored);
  const QByteArray p3 = corpus::profileBytes(Profile::P3);
  const QByteArray jpeg = corpus::jpegBytes(kSize, kStored, false);
  const QByteArray huge(5 * 1024 * 1024, '\x11');
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      // Pieces of 64 kB adding up to more than any real profile.
      {"chain-too-long.jpg", corpus::jpegWithProfile(kSize, kStored, huge)},
      // The first of two pieces only.
      {"chain-cut.jpg",
       corpus::jpegWithPieces(jpeg, {QByteArray("\x01\x02", 2) + p3.left(p3.size() / 2)})},
      {"printer-profile.jpg",
       corpus::jpegWithProfile(kSize, kStored, corpus::profileBytes(Profile::Cmyk))},
      // Inflates to more than any real profile: never inflated whole.
      {"iccp-bomb.png", corpus::pngWithProfile(picture, huge)},
      {"iccp-garbage.png", corpus::pngWithProfile(picture, QByteArray(300, '\x22'))},
  };
  for (const auto& c : cases) {
    const QString path = put(dir, c.name, c.bytes);
    EXPECT_TRUE(near(shownColour(path), kStored, 4)) << c.name;
  }
  // A TIFF whose profile is zeros.
  QByteArray cut = corpus::tiffWithProfile(picture, p3);
  const qsizetype iccAt = cut.indexOf(p3.left(64));
  ASSERT_GT(iccAt, 0);
  cut.replace(iccAt, p3.size(), QByteArray(p3.size(), '\0'));
  const QString damaged = put(dir, "zeroed-profile.tif", cut);
  EXPECT_TRUE(near(shownColour(damaged), kStored, 1));
}

// A PNG without a profile says its colours with gAMA and cHRM; most say sRGB that way.
TEST(Colours, PngGammaAndChromaticities) {
  const quint32 srgb[8] = {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000};
  EXPECT_FALSE(pngDescribedSpace(45455, srgb));
  EXPECT_FALSE(pngDescribedSpace(45455, nullptr));
  const std::optional<DescribedSpace> linear = pngDescribedSpace(100000, nullptr);
  ASSERT_TRUE(linear);
  EXPECT_NEAR(linear->gamma, 1.0, 1e-9);

  QTemporaryDir dir;
  const QString path =
      put(dir, "linear.png",
          corpus::pngWithGamma(corpus::markedPicture(kSize, qRgb(128, 128, 128)), 100000, nullptr));
  EXPECT_TRUE(near(shownColour(path), qRgb(188, 188, 188), 2));  // half the light, in sRGB
}

// The screen's own profile: pictures are turned into it, thumbnails kept in sRGB and turned
// into it only when shown; a screen profile that cannot be used leaves sRGB.
TEST(Colours, ScreenProfileIsTheTarget) {
  QTemporaryDir dir;
  const QString path = put(dir, "plain.png", corpus::pngBytes(kSize, kStored));
  const QByteArray swapped = corpus::profileBytes(Profile::Swapped);
  const QRgb onSwappedScreen = qRgb(qGreen(kStored), qRed(kStored), qBlue(kStored));

  setScreenProfile(swapped);
  EXPECT_FALSE(screenIsSrgb());
  EXPECT_TRUE(near(shownColour(path), onSwappedScreen, 2));
  EXPECT_TRUE(near(shownColour(path, PictureColours::Srgb), kStored, 0));
  EXPECT_TRUE(
      near(srgbForScreen(corpus::markedPicture(kSize, kStored)).pixel(32, 24), onSwappedScreen, 2));

  setScreenProfile(corpus::profileBytes(Profile::Damaged));
  EXPECT_TRUE(screenIsSrgb());
  EXPECT_TRUE(near(shownColour(path), kStored, 0));
  setScreenProfile({});
}

}  // namespace

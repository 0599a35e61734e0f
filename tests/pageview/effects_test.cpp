#include "pageview/effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace {

QImage flatPage(QSize size, QRgb colour) {
  QImage page(size, QImage::Format_RGB32);
  page.fill(colour);
  return page;
}

// A page where neighbouring pixels differ, so a pixel taken from the wrong place shows.
QImage detailedPage(QSize size, quint32 salt) {
  QImage page(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      page.setPixel(x, y, 0xFF000000u | ((quint32(x * 131 + y * 7919) * salt) & 0xFFFFFFu));
  return page;
}

// How far each pixel has turned from black (old) to white (new), 0 to 255.
std::vector<int> newness(const QImage& frame) {
  std::vector<int> v;
  v.reserve(size_t(frame.width()) * frame.height());
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) v.push_back(qRed(frame.pixel(x, y)));
  return v;
}

double newShare(const QImage& frame) {
  double sum = 0;
  for (int v : newness(frame)) sum += v;
  return sum / (255.0 * frame.width() * frame.height());
}

const QImage& blackPage(QSize size) {
  static QImage page;
  if (page.size() != size) page = flatPage(size, 0xFF000000u);
  return page;
}
const QImage& whitePage(QSize size) {
  static QImage page;
  if (page.size() != size) page = flatPage(size, 0xFFFFFFFFu);
  return page;
}

}  // namespace

TEST(Effects, EndsAreExactlyTheOldAndTheNewPage) {
  for (QSize size : {QSize(97, 61), QSize(3, 2), QSize(1, 1)}) {
    const QImage from = detailedPage(size, 0x9E3779B1u), to = detailedPage(size, 0x85EBCA6Bu);
    for (int n = 0; n < kEffectCount; ++n) {
      SCOPED_TRACE(testing::Message()
                   << "effect " << n << " at " << size.width() << "x" << size.height());
      EXPECT_EQ(Effect(n, from, to, 0.0, 7u), from);
      EXPECT_EQ(Effect(n, from, to, 1.0, 7u), to);
      EXPECT_EQ(Effect(n, from, to, -0.5, 7u), from);
      EXPECT_EQ(Effect(n, from, to, 3.0, 7u), to);
      // A frame written into an image that shares the new page's data leaves the page alone.
      const QImage toBefore = to.copy();
      QImage out = to;
      EffectPlay(n, size, 7u).render(from, to, 0.5, out);
      EXPECT_EQ(to, toBefore);
    }
  }
}

TEST(Effects, NoPixelEverTurnsBackTowardTheOldPage) {
  const QSize size(97, 61);
  constexpr int kSteps = 80;
  for (int n = 0; n < kEffectCount; ++n) {
    SCOPED_TRACE(testing::Message() << "effect " << n);
    const EffectPlay play(n, size, 11u);
    QImage frame;
    std::vector<int> before(size_t(size.width()) * size.height(), 0);
    for (int k = 0; k <= kSteps; ++k) {
      play.render(blackPage(size), whitePage(size), double(k) / kSteps, frame);
      const std::vector<int> now = newness(frame);
      int backward = 0, mixed = 0;
      for (size_t i = 0; i < now.size(); ++i) {
        backward += now[i] < before[i];
        mixed += n != kBlendEffect && now[i] != 0 && now[i] != 255;
      }
      ASSERT_EQ(backward, 0) << "at step " << k;
      ASSERT_EQ(mixed, 0) << "a reveal shows each pixel from one page, at step " << k;
      before = now;
    }
  }
}

TEST(Effects, EveryPixelComesFromItsOwnPlace) {
  // Pages of detail, an odd width (rows start at every alignment) and a page cut out of a wider
  // one: a frame pixel is the old or the new page's pixel at the same place, as the black and
  // white play of the same reveal says, and the blend mixes the two by the progress.
  const QSize size(97, 61);
  const QImage from = detailedPage(size, 0x9E3779B1u);
  const QImage wide = detailedPage(QSize(size.width() + 3, size.height()), 0x85EBCA6Bu);
  const QImage to = QImage(wide.constBits() + 4, size.width(), size.height(), wide.bytesPerLine(),
                           QImage::Format_RGB32);
  for (int n = 0; n < kEffectCount; ++n) {
    for (double p : {0.13, 0.5, 0.77}) {
      SCOPED_TRACE(testing::Message() << "effect " << n << " at " << p);
      const QImage frame = Effect(n, from, to, p, 9u);
      const QImage shape = Effect(n, blackPage(size), whitePage(size), p, 9u);
      const int weight = int(std::lround(p * 256));
      int wrong = 0;
      for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
          const QRgb a = from.pixel(x, y), b = to.pixel(x, y);
          QRgb expected = qRed(shape.pixel(x, y)) == 255 ? b : a;
          if (n == kBlendEffect) {
            auto mix = [&](int ca, int cb) { return (ca * (256 - weight) + cb * weight) >> 8; };
            expected =
                qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
          }
          wrong += frame.pixel(x, y) != expected;
        }
      }
      ASSERT_EQ(wrong, 0);
    }
  }
}

TEST(Effects, HalfwayShowsTheShareTheShapeGives) {
  // Bands and squares of 15 to 20 pixels round their halfway fill by up to a pixel.
  // A 4:3 page: a circle of half the half-diagonal (62.5 pixels) lies wholly inside it.
  const QSize size(200, 150);
  const double circle = std::numbers::pi * 62.5 * 62.5 / (200.0 * 150.0);
  struct Case {
    int effect;
    double share, tolerance;
  };
  const Case cases[] = {
      {0, 0.75, 0.01}, {1, 0.25, 0.01}, {2, 1 - circle, 0.01}, {3, circle, 0.01}, {4, 0.5, 0.01},
      {5, 0.5, 0.01},  {6, 0.5, 0.01},  {7, 0.5, 0.01},        {8, 0.5, 0.04},    {9, 0.5, 0.04},
      {10, 0.5, 0.04}, {11, 0.5, 0.04}, {12, 0.5, 0.02},       {13, 0.5, 0.01},   {14, 0.5, 0.01},
      {15, 0.5, 0.01}, {16, 0.5, 0.01}, {17, 0.5, 0.06},       {18, 0.5, 0.06},   {19, 0.5, 0.06},
      {20, 0.5, 0.06}, {21, 0.5, 0.02}, {22, 0.5, 0.02},       {24, 0.5, 0.01},
  };
  for (const Case& c : cases) {
    const double share = newShare(Effect(c.effect, blackPage(size), whitePage(size), 0.5, 3u));
    EXPECT_NEAR(share, c.share, c.tolerance) << "effect " << c.effect;
  }
  // The wipes and splits bring the new page in from the side their names say.
  auto newAt = [&](int n, int x, int y) {
    return qRed(Effect(n, blackPage(size), whitePage(size), 0.25, 3u).pixel(x, y)) == 255;
  };
  EXPECT_TRUE(newAt(4, 100, 149) && !newAt(4, 100, 0));  // wipe up starts at the bottom
  EXPECT_TRUE(newAt(5, 100, 0) && !newAt(5, 100, 149));  // wipe down at the top
  EXPECT_TRUE(newAt(6, 0, 75) && !newAt(6, 199, 75));    // wipe right at the left
  EXPECT_TRUE(newAt(7, 199, 75) && !newAt(7, 0, 75));    // wipe left at the right
  EXPECT_TRUE(newAt(13, 0, 75) && !newAt(13, 100, 75));  // split vertical in at the sides
  EXPECT_TRUE(newAt(14, 100, 75) && !newAt(14, 0, 75));  // split vertical out in the middle
  EXPECT_TRUE(newAt(17, 199, 0) && !newAt(17, 0, 149));  // strips left down: top right first
  EXPECT_TRUE(newAt(18, 199, 149) && !newAt(18, 0, 0));  // strips left up: bottom right
  EXPECT_TRUE(newAt(19, 0, 0) && !newAt(19, 199, 149));  // strips right down: top left
  EXPECT_TRUE(newAt(20, 0, 149) && !newAt(20, 199, 0));  // strips right up: bottom left
}

TEST(Effects, RandomPiecesTurnEvenlyAndAllTurnBeforeTheEnd) {
  // With every piece in the order once, the share shown tracks progress all the way; a piece
  // left out or shown twice would leave a gap that only the final cut closes.
  const QSize size(64, 48);
  constexpr int kSteps = 400;
  for (int n : {12, 21, 22}) {
    SCOPED_TRACE(testing::Message() << "effect " << n);
    const EffectPlay play(n, size, 5u);
    QImage frame;
    for (int k = 1; k < kSteps; ++k) {
      const double p = double(k) / kSteps;
      play.render(blackPage(size), whitePage(size), p, frame);
      ASSERT_NEAR(newShare(frame), p, 0.025) << "at progress " << p;
    }
    // The seed fixes the order: the same seed repeats it, another one changes it.
    const QImage a = Effect(n, blackPage(size), whitePage(size), 0.5, 5u);
    EXPECT_EQ(Effect(n, blackPage(size), whitePage(size), 0.5, 5u), a);
    EXPECT_NE(Effect(n, blackPage(size), whitePage(size), 0.5, 6u), a);
    // A play made for another size keeps its seed and stays inside the pages it is given.
    QImage other;
    EffectPlay(n, QSize(9, 700), 5u).render(blackPage(size), whitePage(size), 0.5, other);
    EXPECT_EQ(other, a);
  }
}

TEST(Effects, RandomEffectPlaysOneRevealFixedBySeed) {
  const QSize size(64, 48);
  const QImage from = detailedPage(size, 3u), to = detailedPage(size, 5u);
  std::set<int> picks;
  for (quint32 seed = 0; seed < 200; ++seed) {
    const int pick = resolveEffect(kRandomEffect, seed);
    ASSERT_GE(pick, 0);
    ASSERT_LT(pick, kRandomEffect);
    ASSERT_EQ(resolveEffect(kRandomEffect, seed), pick);
    ASSERT_EQ(EffectPlay(kRandomEffect, size, seed).effect(), pick);
    picks.insert(pick);
    if (seed < 40) {  // the frames are the picked effect's own, random order included
      ASSERT_EQ(Effect(kRandomEffect, from, to, 0.4, seed), Effect(pick, from, to, 0.4, seed))
          << "seed " << seed;
    }
  }
  EXPECT_GE(picks.size(), 15u);
  for (int n : {0, 12, 22, kBlendEffect}) EXPECT_EQ(resolveEffect(n, 99u), n);
}

// Moving pictures read frame by frame: each kind's frames with their own timing, looped, and
// the pictures that are not played.
#include "codecs/animation.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "corpus/codecs.h"
#include "corpus/corpus.h"
#include "support/fixtures.h"

using namespace fixtures;

namespace {
// The frames are flat colours, so one centre pixel is enough to tell them apart.
QRgb middleOf(const QImage& image) {
  return image.pixel(image.width() / 2, image.height() / 2);
}
}  // namespace

TEST(Animation, FramesComeWithTheirOwnTimingAndLoop) {
  QTemporaryDir dir;
  QList<QImage> webpFrames;
  for (const QColor c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
    webpFrames << flatPicture({40, 30}, c).convertToFormat(QImage::Format_ARGB32);
  struct Case {
    const char* name;
    QByteArray bytes;
    QList<int> delays;  // of one loop
  };
  const Case cases[] = {
      // 50 ms, 200 ms, and a delay of 0, which stays 100 ms as in every browser.
      {"moving.gif", corpus::gifAnimation({40, 30}, qRgb(200, 40, 40), {5, 20, 0}), {50, 200, 100}},
      {"moving.webp", corpus::webpAnimation(webpFrames), {100, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(c.name);
    writeAll(path, c.bytes);
    const std::unique_ptr<AnimationReader> reader = openAnimation(path);
    ASSERT_TRUE(reader);
    QList<int> delays;
    QList<bool> firsts;
    QList<QRgb> colours;
    // The reader is asked for two whole loops plus one more frame, 7 for three frames, so that the
    // wrap back to the first frame shows.
    for (int i = 0; i < 2 * int(c.delays.size()) + 1; ++i) {
      const std::optional<AnimationFrame> frame = reader->next();
      ASSERT_TRUE(frame) << i;
      EXPECT_EQ(frame->image.size(), QSize(40, 30));
      delays << frame->delayMs;
      firsts << frame->first;
      colours << middleOf(frame->image);
    }
    // For the GIF this is {50, 200, 100, 50, 200, 100, 50}: the hundredths 5, 20 and 0 as
    // milliseconds, with 0 taken as 100.
    EXPECT_EQ(delays, c.delays + c.delays + QList<int>{c.delays.first()});
    // The first flag marks the start of each loop: frames 0, 3 and 6.
    EXPECT_EQ(firsts, (QList<bool>{true, false, false, true, false, false, true}));
    EXPECT_NE(colours[0], colours[1]) << "each frame is drawn";
    EXPECT_EQ(colours.mid(0, 3), colours.mid(3, 3)) << "the second loop shows the same frames";
  }
}

TEST(Animation, StillPicturesAreNotPlayed) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"still.gif", corpus::gifBytes({40, 30}, qRgb(1, 2, 3))},
      {"photo.jpg", corpus::jpegBytes({40, 30}, qRgb(1, 2, 3), false)},
      {"still.webp", corpus::webpBytes(flatPicture({40, 30}, Qt::red))},
      {"missing.gif", {}},
  };
  for (const Case& c : cases) {
    // missing.gif has no bytes and is never written, so openAnimation is given a path with no
    // file.
    if (!c.bytes.isEmpty()) writeAll(dir.filePath(c.name), c.bytes);
    EXPECT_FALSE(openAnimation(dir.filePath(c.name))) << c.name;
  }
}

/*
 * Checks that ThumbnailDecoder decodes a picture away from the calling thread and emits decoded,
 * with the path and a ThumbnailPicture, back on the thread that owns it. It takes one file at a
 * time: start refuses while busy, and busy ends once the result is delivered. awaitDelivery runs a
 * local event loop, noting the thread the slot ran on, until that delivery or a ten-second bound.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "support/fixtures.h"
#include "thumbnails/thumbnaildecoder.h"

namespace {

struct Delivery {
  QString path;
  ThumbnailPicture picture;
  QThread* thread = nullptr;
};

// Runs the event loop until the decoder delivers; none when nothing came within ten seconds.
std::optional<Delivery> awaitDelivery(ThumbnailDecoder& decoder) {
  std::optional<Delivery> delivery;
  QEventLoop loop;
  QObject::connect(&decoder, &ThumbnailDecoder::decoded, &loop,
                   [&](const QString& path, const ThumbnailPicture& picture) {
                     // Recording the current thread lets the test compare it with its own, which
                     // is the owner's.
                     delivery = Delivery{path, picture, QThread::currentThread()};
                     loop.quit();
                   });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  return delivery;
}

}  // namespace

TEST(ThumbnailDecoder, DecodesAwayAndDeliversOnTheOwnersThread) {
  QTemporaryDir dir;
  const QString path = fixtures::savePicture(dir.path(), "a.jpg", {1600, 1200}, Qt::red);
  ThumbnailDecoder decoder;
  ASSERT_TRUE(decoder.start(path));
  EXPECT_TRUE(decoder.busy());
  // A second start while the first is still busy is refused.
  EXPECT_FALSE(decoder.start(path));  // one at a time

  const auto first = awaitDelivery(decoder);
  ASSERT_TRUE(first);
  EXPECT_FALSE(decoder.busy());
  EXPECT_EQ(first->thread, QThread::currentThread());
  EXPECT_EQ(first->path, path);
  EXPECT_TRUE(first->picture.readable);
  // A 4:3 picture fills the box one pixel larger than the 133x100 thumbnail, so the image is
  // 134x101.
  EXPECT_EQ(first->picture.image.size(), QSize(134, 101));

  // The next one starts once the last has been delivered; an unreadable file is delivered too.
  ASSERT_TRUE(decoder.start(dir.path() + "/missing.jpg"));
  const auto second = awaitDelivery(decoder);
  ASSERT_TRUE(second);
  // A missing file is still delivered, with readable false, so the decoder is free for the next
  // start.
  EXPECT_FALSE(second->picture.readable);
}

TEST(ThumbnailDecoder, GoingAwayMidDecodeIsSafe) {
  QTemporaryDir dir;
  const QString path = fixtures::savePicture(dir.path(), "a.jpg", {3000, 2000}, Qt::red);
  auto decoder = std::make_unique<ThumbnailDecoder>();
  int delivered = 0;
  QObject::connect(decoder.get(), &ThumbnailDecoder::decoded, [&] { ++delivered; });
  ASSERT_TRUE(decoder->start(path));
  // The decoder is destroyed while its decode may still be running; the events run afterwards must
  // deliver nothing to the connected slot.
  decoder.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(delivered, 0);
}

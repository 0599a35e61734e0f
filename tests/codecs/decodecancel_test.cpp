// Decodes nobody wants any more: they stop at a checkpoint and give back the large decodes' turn.
#include "codecs/decodecancel.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "codecs/decodebudget.h"
#include "corpus/corpus.h"
#include "picture/pictureloader.h"
#include "support/fixtures.h"

namespace {

// A progressive photo whose decode keeps every coefficient: a large decode, which takes turns.
QString largeProgressiveJpeg(const QTemporaryDir& dir) {
  const QString path = dir.path() + "/large.jpg";
  fixtures::writeAll(path, corpus::jpegBytes({4000, 3000}, qRgb(200, 40, 40), true));
  return path;
}

bool turnFree() {
  std::atomic<bool> taken{false};
  std::thread other([&] {
    const LargeDecodeTurn turn(kLargeDecodeBytes + 1);
    taken = true;
  });
  other.join();
  return taken;
}

}  // namespace

TEST(DecodeCancel, ADecodeNoLongerWantedStopsPartWayAndFreesItsTurn) {
  QTemporaryDir dir;
  const QString path = largeProgressiveJpeg(dir);
  ASSERT_FALSE(loadPicture(path, {800, 600}).isNull()) << "wanted, it decodes";

  const int before = cancelledDecodeCount();
  std::atomic<int> asked{0};
  QImage image;
  std::thread side([&] {
    // Wanted for the first checkpoints, then dropped mid-decode.
    const DecodeCancelScope scope([&] { return ++asked > 5; });
    image = loadPicture(path, {800, 600});
  });
  side.join();
  EXPECT_TRUE(image.isNull());
  EXPECT_GT(asked.load(), 5);
  EXPECT_EQ(cancelledDecodeCount(), before + 1);
  EXPECT_TRUE(turnFree());
}

// A decode on the side holding the turn gives way as soon as the interface thread waits for it.
TEST(DecodeCancel, TheInterfaceThreadNeverWaitsOnADecodeOnTheSide) {
  std::atomic<bool> holding{false};
  std::atomic<bool> gaveWay{false};
  std::thread side([&] {
    const DecodeCancelScope scope([] { return false; });
    const LargeDecodeTurn turn(kLargeDecodeBytes + 1);
    holding = true;
    while (!decodeCancelled()) std::this_thread::yield();  // a decode's checkpoints
    gaveWay = true;
  });
  while (!holding) std::this_thread::yield();
  {
    const LargeDecodeTurn interfaceTurn(kLargeDecodeBytes + 1);  // this is the interface thread
    EXPECT_TRUE(gaveWay);
  }
  side.join();
  // Outside a scope nothing is ever cancelled: what the interface thread decodes is wanted.
  EXPECT_FALSE(decodeCancelled());
}

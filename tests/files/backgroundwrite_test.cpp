#include "files/backgroundwrite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/fixtures.h"

namespace {

// Content that waits for a go before it is written, so a test can ask for more writes while
// one is under way.
struct Gate {
  std::atomic<bool> open{false};
  std::atomic<bool> entered{false};
  ContentWriter content(const QByteArray& bytes) {
    return [this, bytes](QIODevice& file) {
      entered = true;
      while (!open) std::this_thread::yield();
      return writeAll(file, bytes);
    };
  }
};

}  // namespace

TEST(BackgroundWrite, TheFileEndsAsTheLastWriteAskedAndWaitingWritesAreReplaced) {
  fixtures::ScratchDir dir;
  const QString path = dir.path() + "/slide.bmp";
  Gate gate;
  int written = 0;
  {
    BackgroundWriter writer;
    writer.write(path, gate.content("first"), WriteMode::Scratch);
    while (!gate.entered) std::this_thread::yield();  // "first" is being written
    for (const char* bytes : {"second", "third", "last"})
      writer.write(
          path,
          [&written, bytes](QIODevice& file) {
            ++written;
            return writeAll(file, bytes);
          },
          WriteMode::Scratch);
    gate.open = true;
    writer.finish();
    EXPECT_EQ(fixtures::readAll(path), QByteArray("last"));
    EXPECT_EQ(written, 1) << "the writes asked while one ran replaced each other";
    EXPECT_FALSE(writer.lastFailed());
  }
}

TEST(BackgroundWrite, EndingTheProgramOrTheWriterFinishesWhatWasAsked) {
  fixtures::ScratchDir dir;
  const QString path = dir.path() + "/page.htm", unwritable = dir.path() + "/page.htm/x";
  {
    BackgroundWriter writer;
    writer.write(path, QByteArray("kept"), WriteMode::Scratch);
    finishBackgroundWrites();  // what the program does before it ends
    EXPECT_EQ(fixtures::readAll(path), QByteArray("kept"));
    writer.write(unwritable, QByteArray("lost"), WriteMode::Scratch);  // under a regular file
    writer.finish();
    EXPECT_TRUE(writer.lastFailed());
    writer.write(path, QByteArray("at the end"), WriteMode::Scratch);
  }
  EXPECT_EQ(fixtures::readAll(path), QByteArray("at the end")) << "the writer finished first";
}

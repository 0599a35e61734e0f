// The page view takes a bitmap it is handed instead of reading the file the page names, but
// only for the path it was handed it for.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/pageview.h"
#include "slide/pagetemplates.h"
#include "support/fixtures.h"

TEST(PageView, ShowsTheBitmapInMemoryForItsOwnPathOnly) {
  QTemporaryDir dir;
  PageView view;
  view.resize(200, 150);
  const QString bitmap = dir.path() + "/slide.bmp";
  QImage onDisk(200, 150, QImage::Format_RGB32);
  onDisk.fill(Qt::red);
  onDisk.save(bitmap, "BMP");
  const QString page = dir.path() + "/slide.html";
  fixtures::writeAll(page, pageText({}, bitmap).toUtf8());
  QImage inMemory(200, 150, QImage::Format_RGB32);
  inMemory.fill(Qt::blue);

  view.Navigate("file://" + page, bitmap, inMemory);
  EXPECT_EQ(view.currentFrame().pixelColor(100, 75), QColor(Qt::blue));
  EXPECT_EQ(view.currentImagePath(), bitmap);

  view.Navigate("file://" + page, dir.path() + "/other.bmp", inMemory);
  EXPECT_EQ(view.currentFrame().pixelColor(100, 75), QColor(Qt::red)) << "read from the file";
}

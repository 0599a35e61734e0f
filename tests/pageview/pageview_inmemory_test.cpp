// The page view takes a bitmap it is handed instead of reading the file the page names, but
// only for the path it was handed it for.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "pageview/pageview.h"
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

// The slide's page is shown from its text in memory: nothing need be on disk, and the effect
// its transition line names plays.
TEST(PageView, ShowsAPageFromItsTextWithoutAnyFile) {
  QTemporaryDir dir;
  PageView view;
  view.resize(200, 150);
  const QString bitmap = dir.path() + "/never-written.bmp";
  const QString page = dir.path() + "/never-written.html";
  QImage inMemory(200, 150, QImage::Format_RGB32);
  inMemory.fill(Qt::blue);
  view.ShowPage("file://" + page, pageText({}, bitmap), bitmap, inMemory);
  EXPECT_EQ(view.currentFrame().pixelColor(100, 75), QColor(Qt::blue));
  EXPECT_EQ(view.currentPage(), page);
  EXPECT_EQ(view.currentImagePath(), bitmap);
  inMemory.fill(Qt::green);
  view.ShowPage("file://" + page, pageText(slideTransitionPart(24, 2), bitmap), bitmap, inMemory);
  EXPECT_TRUE(view.effectPlaying());
  EXPECT_FALSE(QFileInfo::exists(page) || QFileInfo::exists(bitmap));
}

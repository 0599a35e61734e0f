#include <gtest/gtest.h>

#include <QGuiApplication>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "look/designscale.h"
#include "slide/slide.h"
#include "support/fixtures.h"

using fixtures::ProgramFixture;
using fixtures::savePicture;

namespace {
// A picture of one-pixel black and white squares: any resampling turns it grey.
QString saveChecker(const QString& folder, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      image.setPixel(x, y, (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000);
  const QString path = folder + "/checker.bmp";
  image.save(path, "BMP");
  return path;
}
}  // namespace

// On an 800 x 600 (logical) screen at ratio 2 the layout is the one of ratio 1 and the slide
// bitmap has twice as many pixels each way. A 1552 x 1144 picture fits the fitted canvas (the
// slide area, 776 x 572 logical pixels) exactly at this ratio, so it reaches the screen pixel
// for pixel.
TEST(HighDensity, SlideIsComposedAndShownAtDevicePixels) {
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
  ProgramFixture f;
  saveChecker(f.programFolder, {1552, 1144});
  Program& p = f.make();
  p.startup->LoadMainWindow();

  PageView* view = p.mainWindow->slideView;
  EXPECT_EQ(view->geometry(), QRect(12, 14, 776, 572)) << "logical pixels, as at ratio 1";
  p.slide->WriteSlideFiles();  // as the program's end leaves it
  EXPECT_EQ(fixtures::readImage(p.paths.slidePicture()).size(), QSize(776, 572) * 2);
  const QImage frame = view->currentFrame();
  EXPECT_EQ(frame.size(), QSize(776, 572) * 2);
  EXPECT_EQ(frame.devicePixelRatio(), 2.0);
  for (QPoint at : {QPoint(0, 0), QPoint(700, 400), QPoint(1550, 1142)}) {
    EXPECT_EQ(frame.pixelColor(at), QColor(Qt::black)) << at.x() << "," << at.y();
    EXPECT_EQ(frame.pixelColor(at + QPoint(1, 0)), QColor(Qt::white)) << at.x() << "," << at.y();
  }
  // And so it is painted.
  const QImage painted = view->grab().toImage();
  ASSERT_EQ(painted.size(), frame.size());
  EXPECT_EQ(painted.pixelColor(700, 400), QColor(Qt::black));
  EXPECT_EQ(painted.pixelColor(701, 400), QColor(Qt::white));
}

// A picture exactly as large as the slide area, kept at its own size: at ratio 1 the file is
// copied as it is; here it is drawn at the device pixels like any other.
TEST(HighDensity, PictureOfTheSlideAreaSizeIsDrawnNotCopied) {
  ProgramFixture f;
  savePicture(f.programFolder, "exact.jpg", {776, 572}, Qt::blue);
  Program& p = f.make();
  p.startup->LoadMainWindow();
  p.state.StretchPictures = false;
  p.slide->ShowFirstPicture();
  p.slide->WriteSlideFiles();
  const QByteArray bytes = fixtures::readAll(p.paths.slidePicture());
  EXPECT_TRUE(bytes.startsWith("BM"));
  const QImage bitmap = QImage::fromData(bytes);
  EXPECT_EQ(bitmap.size(), QSize(776, 572) * 2);
  EXPECT_NEAR(bitmap.pixelColor(776, 572).blue(), 255, 10);
}

// A dense screen of another size than the design's: the design scale is taken in logical
// pixels (1280 x 720 logical, 1.2 times the design), and the slide is composed at the device
// pixels of that larger slide area, covering it to its last row and column.
TEST(HighDensity, DesignScaleAppliesInLogicalPixels) {
  ProgramFixture f(QSize(1280, 720));
  savePicture(f.programFolder, "wide.bmp", {900, 200}, Qt::red, "BMP");
  Program& p = f.make();
  p.startup->LoadMainWindow();
  EXPECT_DOUBLE_EQ(designScale(), 1.2);
  p.state.SurroundColour = 0xFF0000;  // blue
  p.slide->ShowFirstPicture();

  PageView* view = p.mainWindow->slideView;
  EXPECT_EQ(view->geometry(), QRect(14, 16, 1251, 686)) << "logical pixels, 1.2 times the design";
  p.slide->WriteSlideFiles();
  EXPECT_EQ(fixtures::readImage(p.paths.slidePicture()).size(), QSize(1251, 686) * 2);
  const QImage frame = view->currentFrame();
  ASSERT_EQ(frame.size(), QSize(1251, 686) * 2);
  // The wide picture fills the width, the surround above and below it.
  for (QPoint at : {QPoint(2501, 0), QPoint(2501, 1371), QPoint(1250, 1371), QPoint(0, 1371)})
    EXPECT_EQ(frame.pixelColor(at), QColor(Qt::blue)) << at.x() << "," << at.y();
  EXPECT_EQ(frame.pixelColor(2501, 686), QColor(Qt::red)) << "the picture reaches the edge";
}

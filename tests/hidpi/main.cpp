// This suite runs at two device pixels to a logical pixel, as on a high-density screen. The
// scale is read when the application starts, so the suite has a main of its own.
#include <gtest/gtest.h>

#include <QApplication>

#include "look/designstyle.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  useDesignScaleStyle();  // as the program does
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

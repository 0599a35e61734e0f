// Every suite runs with a QApplication on Qt's offscreen platform, so widget tests work
// without a display.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/designstyle.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  useDesignScaleStyle();  // as the program does
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

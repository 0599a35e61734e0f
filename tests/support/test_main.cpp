// Every suite runs with a QApplication on Qt's offscreen platform, so widget tests work
// without a display.
#include <gtest/gtest.h>

#include <QApplication>

#include "look/designstyle.h"

// The HEVC encoder the tests make their HEIC files with keeps a few kilobytes of its own for
// good; under LeakSanitizer that is not ours to answer for. (Read only in sanitized builds.)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libx265.so\n";
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  useDesignScaleStyle();  // as the program does
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

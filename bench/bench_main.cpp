/*
 * Runs the registered benchmarks inside a QApplication, offscreen unless QT_QPA_PLATFORM is
 * already set, with the program's own style installed.
 */
#include <benchmark/benchmark.h>

#include <QApplication>

#include "look/designstyle.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  useDesignScaleStyle();  // as the program does
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

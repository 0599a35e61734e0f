#pragma once
// A started program with its three panels, for driving their controls as a user would; the
// poller's timer is stopped so that the tests tick by hand.

#include <QCheckBox>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/twipsgeometry.h"
#include "settings/settingsfiles.h"
#include "slide/poller.h"
#include "support/fixtures.h"

struct PanelFixture : fixtures::ProgramFixture {
  explicit PanelFixture(QSize screen = QSize(800, 600), int pictures = 3) : ProgramFixture(screen) {
    for (int i = 0; i < pictures; ++i)
      fixtures::savePicture(programFolder, QString("pic%1.jpg").arg(i), {320, 240},
                            QColor(40 * i, 100, 200));
    make();
    program->startup->LoadMainWindow();
    window().mouseTimer.stop();
    state().ClickArmed = false;
  }

  MainWindow& window() { return *program->mainWindow; }
  OptionsForm& options() { return *window().optionsForm; }
  HelpForm& help() { return *window().helpForm; }
  TransitionsForm& transitions() { return *window().transitionsForm; }
  QCheckBox* box(int n) { return transitions().CheckTransSelect.at(size_t(n)); }

  QString settingsFile(const QString& name) { return program->files->settingsFile(name); }
  QByteArray settingsBytes(const QString& name) { return fixtures::readAll(settingsFile(name)); }
  QByteArray dataBytes(const QString& name) {
    return fixtures::readAll(program->paths.inData(name));
  }

  // While a box click waits for its preview, the preview timer ticks by hand.
  void tickPreviewTimerWhileWaiting() {
    platform.whileWaiting = [this] { program->poller->TimerForTransitionsTick(); };
  }
};

#pragma once
// A started program over three pictures, with the first click already made, for driving the
// poller, the keys and the edge tracking through the scripted platform.

#include "app/mainwindow.h"
#include "app/startup.h"
#include "input/edges.h"
#include "input/keys.h"
#include "slide/poller.h"
#include "slide/slide.h"
#include "support/enumnames.h"
#include "support/fixtures.h"

struct InputFixture : fixtures::ProgramFixture {
  explicit InputFixture(QSize screen = QSize(800, 600), int pictures = 3) : ProgramFixture(screen) {
    for (int i = 0; i < pictures; ++i)
      fixtures::savePicture(programFolder, QString("pic%1.jpg").arg(i), {320, 240},
                            QColor(40 * i, 100, 200));
    make();
    program->startup->LoadMainWindow();
    program->mainWindow->mouseTimer.stop();  // the tests tick by hand
    state().ClickArmed = 0;
    state().TransitionMode = TransitionPolicy::None;
  }
  void tick(int times = 1) {
    for (int i = 0; i < times; ++i) program->poller->MouseTimerTick();
  }
  void key(int code) { program->keys->FocusFormKeyDown(code); }
  // Runs the edge tracking with the cursor at a pixel position.
  void trackAt(int px, int py) {
    state().MouseX = px * 15;
    state().MouseY = py * 15;
    program->edges->TrackMouseAtEdges();
  }
  // The slide bitmap as the program's end leaves it in the data folder.
  QByteArray slideBytes() {
    program->slide->WriteSlideFiles();
    return fixtures::readAll(program->paths.slidePicture());
  }
  MainWindow& mainWindow() { return *program->mainWindow; }
};

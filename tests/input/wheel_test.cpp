#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>

#include "inputfixture.h"

namespace {
// A turn of the wheel over the middle of the slide, as the window system delivers it.
void turnWheel(PageView* slide, int angleDelta) {
  const QPointF at(slide->width() / 2.0, slide->height() / 2.0);
  QWheelEvent event(at, slide->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(slide, &event);
}
}  // namespace

TEST(Wheel, OneStepPerNotchDownForNext) {
  InputFixture f;
  State& s = f.state();
  PageView* slide = f.mainWindow().slideView;
  struct Case {
    int delta;
    int index;
  };
  // Down (negative) steps forward, up back, with wrap-around; a smooth wheel's small deltas
  // step once they make up a notch, and a turn back drops what was short of one.
  for (const Case& c : {Case{-120, 1}, Case{-120, 2}, Case{120, 1}, Case{120, 0}, Case{120, 2},
                        Case{-40, 2}, Case{-40, 2}, Case{-40, 0}, Case{-60, 0}, Case{30, 0},
                        Case{90, 2}, Case{30, 2}, Case{-240, 1}}) {
    turnWheel(slide, c.delta);
    EXPECT_EQ(s.PictureIndex, c.index) << c.delta;
    EXPECT_EQ(s.StepDirection, Direction::None);
  }
  EXPECT_TRUE(f.mainWindow().captionStrip->text().endsWith("pic1.jpg"));
  EXPECT_EQ(s.ButtonHeld, 0) << "the wheel is not a button";
}

TEST(Wheel, KeepsAwayWhileThePollerWould) {
  InputFixture f;
  State& s = f.state();
  s.ThumbnailsShowing = 1;
  turnWheel(f.mainWindow().slideView, -120);
  EXPECT_EQ(s.PictureIndex, 0);
  s.ThumbnailsShowing = 0;
  s.ScreensaverActive = 1;
  turnWheel(f.mainWindow().slideView, -120);
  EXPECT_EQ(s.PictureIndex, 1);
  EXPECT_EQ(s.ScreensaverActive, 1) << "the show goes on, as after a click";
}

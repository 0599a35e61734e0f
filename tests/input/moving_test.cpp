// A moving picture on the slide: its frames follow its own timing, looped, and the automatic
// show waits for its first loop before moving on.
#include <gtest/gtest.h>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "corpus/corpus.h"
#include "slide/poller.h"
#include "slide/slide.h"
#include "support/fixtures.h"

namespace {

struct MovingFixture : fixtures::ProgramFixture {
  MovingFixture() {
    fixtures::writeAll(programFolder + "/a-moving.gif",
                       corpus::gifAnimation({64, 48}, qRgb(200, 40, 40), {5, 20, 10}));
    fixtures::savePicture(programFolder, "b-still.jpg", {64, 48}, Qt::blue);
    make();
    // Frames are due by the test's clock; the player's timer finds none due by itself.
    program->slide->animation().setClock([this] { return now; });
    program->startup->LoadMainWindow();
    program->mainWindow->mouseTimer.stop();  // the tests tick by hand
    state().ClickArmed = 0;
    state().TransitionMode = TransitionPolicy::None;
  }
  AnimationPlayer& player() { return program->slide->animation(); }
  // Lets ms go by and shows what is due then.
  void wait(int ms) {
    now += ms;
    player().showDueFrame();
  }
  qint64 now = 1000;
  QRgb middle() {
    const QImage frame = program->mainWindow->slideView->currentFrame();
    return frame.pixel(frame.width() / 2, frame.height() / 2);
  }
};

}  // namespace

TEST(MovingPicture, PlaysItsFramesWithTheirTimingAndLoops) {
  MovingFixture f;
  ASSERT_TRUE(f.player().playing());
  EXPECT_EQ(f.player().currentDelayMs(), 50) << "the first frame, on show, stays its own time";
  const QRgb first = f.middle();
  QList<int> delays;
  QList<QRgb> colours;
  f.wait(49);
  EXPECT_EQ(f.middle(), first) << "not due yet";
  for (const int due : {1, 200, 100}) {  // after the rest of each frame's time
    EXPECT_FALSE(f.player().loopPlayed());
    f.wait(due - 1);
    EXPECT_EQ(f.player().currentDelayMs(), delays.isEmpty() ? 50 : delays.last()) << "not yet";
    f.wait(1);
    delays << f.player().currentDelayMs();
    colours << f.middle();
  }
  EXPECT_EQ(delays, (QList<int>{200, 100, 50}));
  EXPECT_NE(colours[0], first);
  EXPECT_EQ(colours[2], first) << "after the last frame, the first again";
  EXPECT_TRUE(f.player().loopPlayed());
}

TEST(MovingPicture, TheShowWaitsForTheFirstLoop) {
  MovingFixture f;
  State& s = f.state();
  s.SlideSeconds = 1;
  f.program->poller->ComputeSlideInterval();
  s.ScreensaverActive = 1;
  for (int i = 0; i < 15; ++i) f.program->poller->MouseTimerTick();
  EXPECT_EQ(s.PictureIndex, 0) << "the loop has not been played yet";
  f.wait(50);
  f.wait(200);
  f.wait(100);
  ASSERT_TRUE(f.player().loopPlayed());
  f.program->poller->MouseTimerTick();
  EXPECT_EQ(s.PictureIndex, 1);
  EXPECT_FALSE(f.player().playing()) << "a still picture plays nothing";
  EXPECT_TRUE(f.player().loopPlayed());
}

TEST(MovingPicture, FramesWaitForTheEffectAndStopAtTheNextPicture) {
  MovingFixture f;
  State& s = f.state();
  s.TransitionMode = TransitionPolicy::Both;
  s.TransitionSeconds = 1;
  (*f.program->mainWindow).slideView->setClock([] { return qint64(0); });  // the effect holds
  s.StepDirection = Direction::None;  // the same picture again, brought in by an effect
  f.program->slide->StepPicture();
  ASSERT_TRUE((*f.program->mainWindow).slideView->effectPlaying());
  const QRgb before = f.middle();
  f.wait(1000);
  EXPECT_EQ(f.middle(), before);
  EXPECT_TRUE((*f.program->mainWindow).slideView->effectPlaying())
      << "no frame cuts the effect short";
  s.TransitionMode = TransitionPolicy::None;
  s.StepDirection = Direction::Right;
  f.program->slide->StepPicture();
  EXPECT_FALSE(f.player().playing());
}

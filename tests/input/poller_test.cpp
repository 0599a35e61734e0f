#include <gtest/gtest.h>

#include "dialogs/folderchooser.h"
#include "inputfixture.h"
#include "support/enumnames.h"

TEST(Poller, HeldLeftStepsEveryTickAndHeldRightEverySecondTick) {
  InputFixture f;
  State& s = f.state();
  f.platform.left = true;
  QList<int> seen;
  for (int i = 0; i < 4; ++i) {
    f.tick();
    seen << s.PictureIndex;
  }
  EXPECT_EQ(seen, (QList<int>{2, 1, 0, 2}));
  f.platform.left = false;
  f.tick();  // the release
  EXPECT_EQ(s.ButtonHeld, 0);
  f.platform.right = true;
  seen.clear();
  for (int i = 0; i < 4; ++i) {
    f.tick();
    seen << s.PictureIndex;
  }
  EXPECT_EQ(seen, (QList<int>{0, 0, 1, 1}));
  EXPECT_EQ(s.StepDirection, Direction::None);
}

TEST(Poller, AutomaticShowStepsOnEveryFiftiethTickAtFiveSeconds) {
  InputFixture f;
  State& s = f.state();
  s.SlideSeconds = 5;
  f.program->poller->ComputeSlideInterval();
  EXPECT_EQ(s.SlideIntervalMs, 5000);
  s.ScreensaverActive = 1;
  QList<int> stepTicks;
  int index = s.PictureIndex;
  for (int t = 1; t <= 150; ++t) {
    f.tick();
    if (s.PictureIndex != index) stepTicks << t;
    index = s.PictureIndex;
  }
  EXPECT_EQ(stepTicks, (QList<int>{50, 100, 150}));
  s.ScreensaverActive = 0;
  f.tick();
  EXPECT_EQ(s.SlideElapsedMs, 0);
}

TEST(Poller, TheShowHidesAPointerThatStoodStillForTwoSeconds) {
  for (const bool wayland : {false, true}) {
    SCOPED_TRACE(wayland ? "Wayland" : "X11");
    InputFixture f;
    State& s = f.state();
    f.platform.pointerCanMove = !wayland;
    if (wayland) f.platform.cursor.reset();  // never over the window: its place is unknown
    f.tick(40);
    EXPECT_FALSE(f.platform.pointerHidden) << "not without the show";
    s.ScreensaverActive = 1;
    f.tick(19);
    EXPECT_FALSE(f.platform.pointerHidden);
    f.platform.cursor = QPoint(420, 310);  // a move starts the two seconds again
    f.tick(20);
    EXPECT_FALSE(f.platform.pointerHidden);
    f.tick();
    EXPECT_TRUE(f.platform.pointerHidden);
    // Moved back into sight (the platform shows it at the move), it hides again later.
    f.platform.pointerHidden = false;
    f.platform.cursor = QPoint(430, 310);
    f.tick(21);
    EXPECT_TRUE(f.platform.pointerHidden);
    EXPECT_EQ(s.ScreensaverActive, 1);
  }
}

TEST(Poller, LeftClickOverAnOpenPanelStopsTheShowWithoutStepping) {
  InputFixture f;
  State& s = f.state();
  s.OptionsPanelOpen = 1;
  s.ScreensaverActive = 1;
  f.platform.left = true;
  f.tick();
  EXPECT_EQ(s.ScreensaverActive, 0);
  EXPECT_EQ(s.PictureIndex, 0);
  EXPECT_EQ(s.ButtonHeld, 0);
  f.tick();  // a second click only marks the button as held
  EXPECT_EQ(s.ButtonHeld, 1);
  EXPECT_EQ(s.PictureIndex, 0);
}

TEST(Poller, RightClickOverAnOpenPanelStepsButKeepsTheSlide) {
  InputFixture f;
  State& s = f.state();
  s.OptionsPanelOpen = 1;
  const QByteArray before = f.slideBytes();
  f.platform.right = true;
  f.tick();
  EXPECT_EQ(s.PictureIndex, 1);
  EXPECT_TRUE(f.mainWindow().captionStrip->text().endsWith("pic1.jpg"));
  EXPECT_EQ(f.slideBytes(), before);
}

TEST(Poller, StaysIdleWhileGuarded) {
  struct Case {
    const char* what;
    std::function<void(InputFixture&)> guard;
  };
  const Case cases[] = {
      {"first click still armed", [](InputFixture& f) { f.state().ClickArmed = 1; }},
      {"folder chooser", [](InputFixture& f) { f.program->folderChooser->show(); }},
      {"reminder pending", [](InputFixture& f) { f.state().ReminderPending = 1; }},
      {"thumbnail index", [](InputFixture& f) { f.state().ThumbnailsShowing = 1; }},
  };
  for (const Case& c : cases) {
    InputFixture f;
    c.guard(f);
    f.platform.right = true;
    f.tick(3);
    EXPECT_EQ(f.state().PictureIndex, 0) << c.what;
    f.platform.right = false;
    f.platform.cursor = QPoint(0, 300);  // the left margin: would open the options panel
    f.tick(3);
    if (std::string(c.what) != "first click still armed") {  // edge tracking ignores the click
      EXPECT_EQ(f.state().OptionsPanelOpen, 0) << c.what;
    }
  }
}

// The press that opened a dialog, or one made while it was up, does not step the slide once
// the dialog has closed.
TEST(Poller, PressesWhileADialogIsUpAreForgotten) {
  InputFixture f;
  f.program->folderChooser->show();
  f.platform.left = true;
  f.tick();
  f.program->folderChooser->hide();
  f.tick();
  EXPECT_EQ(f.state().PictureIndex, 0);
}

// A click already stepped and still held within the repeat delay: the tick neither steps, nor
// takes it for a release, nor tracks the edges under the held button.
TEST(Poller, AHeldClickWithinTheRepeatDelayWaits) {
  InputFixture f;
  State& s = f.state();
  f.platform.left = true;
  f.tick();
  ASSERT_EQ(s.PictureIndex, 2);
  f.platform.left = false;
  f.platform.heldQuietly = true;
  f.platform.cursor = QPoint(0, 300);  // the left margin: would open the options panel
  f.tick(4);
  EXPECT_EQ(s.PictureIndex, 2);
  EXPECT_EQ(s.ButtonHeld, 1);
  EXPECT_EQ(s.OptionsPanelOpen, 0);
  f.platform.heldQuietly = false;
  f.tick();  // the release
  EXPECT_EQ(s.ButtonHeld, 0);
  EXPECT_EQ(s.PictureIndex, 2);
}

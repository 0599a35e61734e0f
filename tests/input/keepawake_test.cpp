/*
 * Checks that starting the automatic show with S takes the screen saver's inhibition once and that
 * every way of stopping hands it back. When the service does not answer, the X idle timer is reset
 * at each automatic step instead. A RecordingScreenSaver on the scripted platform counts inhibits,
 * uninhibits and idle resets, and each case gets a fresh fixture.
 */
#include <gtest/gtest.h>

#include "core/virtualkeys.h"
#include "inputfixture.h"
#include "settings/exithandler.h"

// Every way the automatic show ends gives the screen saver back, at the next tick at the latest.
TEST(KeepAwake, TakenWhenTheShowStartsAndGivenBackHoweverItEnds) {
  struct Case {
    const char* how;
    std::function<void(InputFixture&)> stop;
  };
  const Case cases[] = {
      {"S again", [](InputFixture& f) { f.key(vk::S); }},
      {"another key", [](InputFixture& f) { f.key('A'); }},
      {"Home", [](InputFixture& f) { f.key(vk::Home); }},
      {"a click over a panel",
       [](InputFixture& f) {
         f.state().OptionsPanelOpen = 1;
         f.platform.left = true;
       }},
      {"Escape", [](InputFixture& f) { f.key(vk::Escape); }},
  };
  for (const Case& c : cases) {
    InputFixture f;
    RecordingScreenSaver& saver = f.platform.recordingScreenSaver;
    f.key(vk::S);
    f.tick();
    EXPECT_TRUE(saver.held) << c.how;
    f.tick(60);  // one automatic step: the service keeps the screen awake on its own
    EXPECT_EQ(saver.idleResets, 0) << c.how;
    c.stop(f);
    f.tick();
    // Escape ends the program and may leave the show's flag set, so either state passes.
    EXPECT_TRUE(!f.state().ScreensaverActive || f.platform.ended) << c.how;
    EXPECT_FALSE(saver.held) << c.how;
    EXPECT_EQ(saver.inhibits, 1) << c.how;
    EXPECT_EQ(saver.uninhibits, 1) << c.how;
  }
}

TEST(KeepAwake, WithoutAServiceTheXIdleTimerIsResetAtEveryAutomaticStep) {
  InputFixture f;
  RecordingScreenSaver& saver = f.platform.recordingScreenSaver;
  saver.answers = false;
  State& s = f.state();
  s.SlideSeconds = 5;
  f.program->poller->ComputeSlideInterval();
  f.key(vk::S);
  f.tick(100);
  EXPECT_EQ(saver.inhibits, 1) << "asked once, when the show started";
  // At 5 seconds a step comes every fiftieth tick, so 100 ticks make two steps, from picture 0 to
  // 2, each with one reset.
  EXPECT_EQ(saver.idleResets, 2);
  EXPECT_EQ(s.PictureIndex, 2);
  f.key(vk::S);
  f.tick(100);
  EXPECT_EQ(saver.idleResets, 2) << "nothing once the show stopped";
  EXPECT_EQ(saver.uninhibits, 0) << "nothing was held";
}

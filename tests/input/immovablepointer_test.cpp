// Where the program may not move the pointer nor see it outside its windows (Wayland), the
// flaps, F1 and C do what their moves were for another way, and nothing acts on a pointer
// place that was never read.
#include <gtest/gtest.h>

#include "core/virtualkeys.h"
#include "inputfixture.h"

namespace {

struct ImmovablePointer : InputFixture {
  ImmovablePointer() { platform.pointerCanMove = false; }
  // Runs the edge tracking the way the poller does, with the pointer at a pixel position.
  void pointerAt(int px, int py) {
    platform.cursor = QPoint(px, py);
    tick();
  }
};

}  // namespace

TEST(ImmovablePointer, EachFlapOpensAtItsEdgeWithoutMovingThePointerAndClosesTowardsTheMiddle) {
  const struct {
    QPoint edge;
    bool State::*open;
  } flaps[] = {
      {{2, 300}, &State::OptionsPanelOpen},
      {{775, 300}, &State::TransitionsPanelOpen},
      {{400, 578}, &State::HelpPanelOpen},
  };
  for (const auto& flap : flaps) {
    ImmovablePointer f;
    f.pointerAt(flap.edge.x(), flap.edge.y());
    EXPECT_TRUE(f.state().*flap.open) << flap.edge.x() << "," << flap.edge.y();
    f.pointerAt(flap.edge.x(), flap.edge.y());  // resting at the edge, it stays open
    EXPECT_TRUE(f.state().*flap.open);
    f.pointerAt(400, 300);
    EXPECT_FALSE(f.state().*flap.open);
    EXPECT_TRUE(f.platform.cursorMoves.empty());
  }
}

TEST(ImmovablePointer, HelpOpenedByF1WaitsForThePointerToComeInsideBeforeItCloses) {
  ImmovablePointer f;
  f.pointerAt(400, 200);
  f.key(vk::F1);
  ASSERT_TRUE(f.state().HelpPanelOpen);
  EXPECT_TRUE(f.platform.cursorMoves.empty());
  f.pointerAt(380, 250);  // moving about above the panel
  EXPECT_TRUE(f.state().HelpPanelOpen);
  f.pointerAt(380, 500);  // inside it
  EXPECT_TRUE(f.state().HelpPanelOpen);
  f.pointerAt(380, 250);  // and out towards the middle again
  EXPECT_FALSE(f.state().HelpPanelOpen);

  f.key(vk::F1);  // F1 closes it again, whatever the pointer did
  f.key(vk::F1);
  EXPECT_FALSE(f.state().HelpPanelOpen);
  f.pointerAt(380, 250);
  EXPECT_FALSE(f.state().HelpPanelOpen);
}

TEST(ImmovablePointer, CHidesThePointerInsteadOfParkingIt) {
  ImmovablePointer f;
  f.key(vk::C);
  EXPECT_TRUE(f.platform.pointerHidden);
  EXPECT_TRUE(f.platform.cursorMoves.empty());
  EXPECT_EQ(f.state().CursorParked, 1);
  EXPECT_EQ(f.state().CursorParking, 0);
}

TEST(ImmovablePointer, NoFlapOrIndexOpensBeforeThePointerWasEverSeen) {
  fixtures::ProgramFixture f;
  f.platform.cursor.reset();  // Wayland: the pointer has not entered the window yet
  fixtures::savePicture(f.programFolder, "pic.jpg", {320, 240}, Qt::darkCyan);
  Program& p = f.make();
  p.startup->LoadMainWindow();
  p.mainWindow->mouseTimer.stop();
  f.state().ClickArmed = 0;
  f.state().MouseX = 0;  // what a place never read stands for: the top-left corner
  f.state().MouseY = 0;
  for (int i = 0; i < 5; ++i) p.poller->MouseTimerTick();
  EXPECT_FALSE(f.state().OptionsPanelOpen);
  EXPECT_FALSE(f.state().ThumbnailsShowing);
  f.platform.cursor = QPoint(2, 300);
  p.poller->MouseTimerTick();
  EXPECT_TRUE(f.state().OptionsPanelOpen);
}

/*
 * Drives the screen-edge handling through InputFixture and checks which flap each pointer position
 * opens or closes: options at the left, transitions at the right, help at the bottom, the
 * thumbnail index at the top. trackAt feeds in a pointer position, and the result is read back
 * from the State flags and from the cursor moves the fixture's platform records. Further tests
 * cover the other routes into the same handling (main window, caption, panels) and the states that
 * hold it back.
 */
#include <gtest/gtest.h>

#include "core/virtualkeys.h"
#include "index/thumbnailindexwindow.h"
#include "input/focusform.h"
#include "inputfixture.h"

namespace {

enum Opened { None, Options, Transitions, Help, Index };

// Reports the first open flag in this order, so a test sees one flap even if several flags are
// set.
Opened opened(InputFixture& f) {
  const State& s = f.state();
  if (s.OptionsPanelOpen) return Options;
  if (s.TransitionsPanelOpen) return Transitions;
  if (s.HelpPanelOpen) return Help;
  if (s.ThumbnailsShowing) return Index;
  return None;
}

}  // namespace

TEST(Edges, ZonesOn800x600) {
  struct Case {
    int x, y;
    Opened flap;
    QPoint cursor;
  };
  // On 800 x 600, options opens for x 0 to 11, transitions for x 753 to 787, help for y 573 to
  // 585, and the index for y 0 to 13. Opening a side or bottom flap also moves the cursor into it,
  // for example to (764, 300) for transitions.
  const Case cases[] = {
      {0, 300, Options, {32, 300}},
      {11, 300, Options, {32, 300}},
      {12, 300, None, {}},
      {752, 300, None, {}},
      {753, 300, Transitions, {764, 300}},
      {787, 300, Transitions, {764, 300}},
      {788, 300, None, {}},  // the right margin is the main window's route
      {400, 572, None, {}},
      {400, 573, Help, {400, 566}},
      {400, 585, Help, {400, 566}},
      {400, 586, None, {}},  // the caption strip's route
      {400, 0, Index, {}},
      {400, 13, Index, {}},
      {400, 14, None, {}},
      {400, 300, None, {}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh fixture, so no flap stays open from the case before.
    InputFixture f;
    f.trackAt(c.x, c.y);
    EXPECT_EQ(opened(f), c.flap) << c.x << "," << c.y;
    if (c.flap == None || c.flap == Index) {
      EXPECT_TRUE(f.platform.cursorMoves.empty()) << c.x << "," << c.y;
    } else {
      ASSERT_FALSE(f.platform.cursorMoves.empty()) << c.x << "," << c.y;
      EXPECT_EQ(f.platform.cursorMoves.back(), c.cursor) << c.x << "," << c.y;
    }
  }
}

TEST(Edges, BandsOn640x480) {
  struct Case {
    int x, y;
    Opened flap;
  };
  // The bands keep their distance from the right and bottom edges: transitions starts 47 pixels in
  // (640 - 593, as 800 - 753) and help starts 27 pixels up (480 - 453, as 600 - 573).
  const Case cases[] = {{592, 200, None}, {593, 200, Transitions}, {627, 200, Transitions},
                        {628, 200, None}, {300, 452, None},        {300, 453, Help},
                        {300, 465, Help}, {300, 466, None}};
  for (const Case& c : cases) {
    InputFixture f(QSize(640, 480));
    f.trackAt(c.x, c.y);
    EXPECT_EQ(opened(f), c.flap) << c.x << "," << c.y;
  }
}

TEST(Edges, ClosingBands) {
  struct Case {
    Opened open;
    int x, y;
    bool closes;
  };
  // Options closes from x 198 rightwards, transitions from x 602 leftwards, and help from y 400
  // upwards.
  const Case cases[] = {
      {Options, 197, 300, false},
      {Options, 198, 300, true},
      {Options, 0, 300, false},
      {Transitions, 602, 300, true},
      {Transitions, 603, 300, false},
      {Transitions, 100, 300, false},  // over the options area: stays, and options stays shut
      {Help, 400, 400, true},
      {Help, 400, 401, false},
      {Help, 400, 199, false},
      {Help, 400, 5, false},  // the top band does nothing while help is open
  };
  for (const Case& c : cases) {
    InputFixture f;
    // Opens the flap under test first by tracking into its band.
    f.trackAt(c.open == Options       ? 0
              : c.open == Transitions ? 770
                                      : 400,
              c.open == Help ? 580 : 300);
    ASSERT_EQ(opened(f), c.open);
    f.trackAt(c.x, c.y);
    EXPECT_EQ(opened(f), c.closes ? None : c.open) << c.open << " at " << c.x << "," << c.y;
  }
}

TEST(Edges, TopEdgeStopsTheShowAlsoWithTransitionsOpen) {
  InputFixture f;
  f.trackAt(770, 300);
  f.state().ScreensaverActive = 1;
  f.trackAt(400, 5);
  EXPECT_EQ(f.state().ThumbnailsShowing, 1);
  EXPECT_EQ(f.state().ScreensaverActive, 0);
  EXPECT_TRUE(f.program->thumbnailIndexWindow->isVisible());
}

TEST(Edges, ParkedCursorOpensNothingUntilItComesBack) {
  InputFixture f;
  State& s = f.state();
  f.key(vk::C);
  // After the C key, a move to the corner parks the cursor. The first move back inside only
  // unparks it, and the same move repeated opens help.
  f.trackAt(799, 599);
  f.trackAt(760, 580);  // the bottom and right bands, but not yet back inside
  EXPECT_EQ(opened(f), None);
  EXPECT_EQ(s.CursorParked, 1);
  f.trackAt(400, 580);  // back inside: only clears the parked state
  EXPECT_EQ(s.CursorParked, 0);
  EXPECT_EQ(opened(f), None);
  f.trackAt(400, 580);
  EXPECT_EQ(opened(f), Help);
}

TEST(Edges, TimingWarningSuspendsTrackingAndHidesOnMove) {
  InputFixture f;
  f.mainWindow().transitionsPanel->show();
  f.mainWindow().transitionsForm->PictureTimingWarning->show();
  f.trackAt(0, 300);
  EXPECT_EQ(opened(f), None);
  // Edge tracking stays off while the timing warning shows, until this call.
  f.program->edges->TimingWarningMouseMove();
  f.trackAt(0, 300);
  EXPECT_EQ(opened(f), Options);
}

TEST(Edges, MainWindowAndCaptionRoutes) {
  InputFixture f;
  State& s = f.state();
  // This route opens transitions without moving the cursor. ClickArmed does not hold it back, but
  // Loading does.
  f.program->edges->MainWindowMouseMove(11900, 3000);  // the strip right of the slide
  EXPECT_EQ(opened(f), Transitions);
  EXPECT_TRUE(f.platform.cursorMoves.empty()) << "this route does not move the cursor";
  f.program->edges->CaptionMouseMove();
  EXPECT_EQ(opened(f), Help);
  EXPECT_FALSE(f.mainWindow().transitionsPanel->isVisible());
  s.ClickArmed = 1;
  f.program->edges->CloseAllFlaps();
  f.program->edges->MainWindowMouseMove(11900, 3000);
  EXPECT_EQ(opened(f), Transitions) << "the margins do not wait for the first click";
  s.Loading = 1;
  f.program->edges->CloseAllFlaps();
  f.program->edges->MainWindowMouseMove(11900, 3000);
  EXPECT_EQ(opened(f), None) << "nor while the program loads";
}

TEST(Edges, PanelSurfaces) {
  InputFixture f;
  State& s = f.state();
  s.ClickArmed = 1;
  f.program->edges->PanelMouseDown();
  EXPECT_EQ(s.ClickArmed, 0);
  f.trackAt(400, 580);
  f.program->edges->OptionsPanelMouseMove();
  EXPECT_EQ(s.HelpPanelOpen, 0);
  EXPECT_FALSE(f.mainWindow().helpPanel->isVisible());
}

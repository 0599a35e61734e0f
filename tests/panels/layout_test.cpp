// Where the panels' items stand on each screen, and that every text fits its control.
#include <gtest/gtest.h>

#include "panels/optionsform.h"
#include "panels/panellayout.h"
#include "platform/designfonts.h"
#include "support/panelfixture.h"

namespace {

qreal top(const QWidget* w) {
  return twipsGeometry(w).top();
}
qreal left(const QWidget* w) {
  return twipsGeometry(w).left();
}

// The design's places, which 800 x 600 keeps.
constexpr qreal kBox11Top = 2880 + 11 * 275;
constexpr qreal kBox24Top = 2880 + 12 * 275;

}  // namespace

TEST(PanelLayout, On640x480ThingsMoveUpShrinkAndHide) {
  PanelFixture f(QSize(640, 480));
  TransitionsForm& t = f.transitions();
  const QRectF warning = twipsGeometry(t.PictureTimingWarning);
  EXPECT_DOUBLE_EQ(warning.height(), 3273.75);
  EXPECT_DOUBLE_EQ(warning.top(), 2640 - 130);
  EXPECT_DOUBLE_EQ(top(f.box(11)), kBox11Top - 620);
  EXPECT_DOUBLE_EQ(top(f.box(24)), kBox24Top - 640);
  EXPECT_DOUBLE_EQ(top(t.LabelRandom), top(f.box(23)) + 20);
  EXPECT_DOUBLE_EQ(top(t.CommandSelectAll), top(f.box(24)) + 255 + 50);
  EXPECT_DOUBLE_EQ(top(t.CommandSelectNone), top(t.CommandSelectAll));
  EXPECT_DOUBLE_EQ(top(t.LabelPhotos), top(t.CommandSelectAll) + 255 + 30);
  EXPECT_DOUBLE_EQ(top(t.ListTiming), top(t.LabelPhotos) + 255 - 30);
  EXPECT_DOUBLE_EQ(twipsGeometry(t.ListTransitionTiming).height(), 255);
  EXPECT_DOUBLE_EQ(top(t.LabelSecs), top(t.ListTiming) - 60);
  EXPECT_FALSE(t.LabelSecs->isHidden());
  EXPECT_TRUE(t.LabelTiming->isHidden());
  EXPECT_TRUE(f.help().ImageAbout->isHidden());

  // The option rows stand closer, so that the button stays on the panel; it still stands 75
  // higher than the rows would put it.
  const QWidget* button = f.options().CommandSetUniversal;
  EXPECT_DOUBLE_EQ(top(button), optionsLayout(kOptionRowPitch640).buttonTop - 75);
  EXPECT_LE(twipsGeometry(button).bottom(), twipsGeometry(f.window().optionsPanel).height());
}

TEST(PanelLayout, PlacesPerScreen) {
  struct Case {
    QSize screen;
    QPointF colours;
    qreal buttonTop, box11Top, warningHeight;
    bool aboutShown;
  };
  const Case cases[] = {
      {{800, 600}, {3000, 2040}, 7920, kBox11Top, 4365, true},
      {{1024, 768}, {8250, 600}, 7920, kBox11Top, 4365, true},
      // Other widths get no adjustment; narrower than 800 still packs the transitions panel.
      {{1920, 1080}, {3000, 2040}, 7920, kBox11Top, 4365, true},
      {{720, 540}, {3000, 2040}, 7920, kBox11Top - 620, 4365, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.width());
    PanelFixture f(c.screen);
    EXPECT_EQ(twipsGeometry(f.help().PictureColours).topLeft(), c.colours);
    EXPECT_DOUBLE_EQ(top(f.options().CommandSetUniversal), c.buttonTop);
    EXPECT_DOUBLE_EQ(top(f.box(11)), c.box11Top);
    EXPECT_DOUBLE_EQ(twipsGeometry(f.transitions().PictureTimingWarning).height(), c.warningHeight);
    EXPECT_EQ(!f.help().ImageAbout->isHidden(), c.aboutShown);
  }
}

TEST(PanelLayout, On1024x768TheAboutPictureKeepsToTheRightEdge) {
  PanelFixture f(QSize(1024, 768));
  HelpForm& h = f.help();
  const QRectF about = twipsGeometry(h.ImageAbout);
  EXPECT_DOUBLE_EQ(twipsGeometry(h.panel).width(), 15000);
  EXPECT_DOUBLE_EQ(15000 - about.right(), 240);
  EXPECT_DOUBLE_EQ(left(h.LabelVersion), about.right() - 600);
  EXPECT_DOUBLE_EQ(top(h.LabelVersion), 1200);
  EXPECT_DOUBLE_EQ(left(h.ImageDrive), 6840 + 2500);
  EXPECT_DOUBLE_EQ(left(h.LabelLoadOtherPictures), 5640 + 2500);
}

TEST(PanelLayout, EveryTextFitsItsControlOnEveryScreen) {
  for (QSize screen : {QSize(640, 480), QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(screen.width());
    PanelFixture f(screen);
    MainWindow& w = f.window();
    for (const QWidget* panel : {w.helpPanel, w.transitionsPanel, w.optionsPanel}) {
      const QStringList overflowing = controlsWithOverflowingText(panel);
      EXPECT_TRUE(overflowing.isEmpty()) << overflowing.join(", ").toStdString();
    }
  }
}

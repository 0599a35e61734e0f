// Where the panels' items stand on each screen, and that every text fits its control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QMap>

#include "look/designfonts.h"
#include "look/designscale.h"
#include "panels/optionsform.h"
#include "panels/panellayout.h"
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
  EXPECT_LE(twipsGeometry(f.options().PicturePictures).bottom(),
            twipsGeometry(f.window().optionsPanel).height())
      << "the box of check boxes under the button fits too";
}

TEST(PanelLayout, PlacesPerScreen) {
  struct Case {
    QSize screen;
    QPointF colours;
    qreal buttonTop, box11Top, warningHeight;
    bool aboutShown;
  };
  const Case cases[] = {
      {{800, 600}, {3000, 2040}, 6600, kBox11Top, 4365, true},
      {{1024, 768}, {8250, 600}, 6600, kBox11Top, 4365, true},
      // Other screens get the 800 x 600 design drawn to their size, smaller ones too.
      {{1920, 1080}, {3000, 2040}, 6600, kBox11Top, 4365, true},
      {{720, 540}, {3000, 2040}, 6600, kBox11Top, 4365, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.width());
    PanelFixture f(c.screen);
    EXPECT_EQ(twipsGeometry(f.help().PictureColours).topLeft(), c.colours);
    EXPECT_DOUBLE_EQ(top(f.options().CommandSetUniversal), c.buttonTop);
    EXPECT_DOUBLE_EQ(top(f.options().LabelPictures), c.buttonTop + 375 + 240);
    EXPECT_LE(twipsGeometry(f.options().PicturePictures).bottom(),
              twipsGeometry(f.window().optionsPanel).height());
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
  for (QSize screen : {QSize(640, 480), QSize(800, 600), QSize(1024, 768), QSize(720, 540),
                       QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1440), QSize(3840, 2160)}) {
    SCOPED_TRACE(screen.width());
    PanelFixture f(screen);
    MainWindow& w = f.window();
    for (const QWidget* panel : {w.helpPanel, w.transitionsPanel, w.optionsPanel}) {
      const QStringList overflowing = controlsWithOverflowingText(panel);
      EXPECT_TRUE(overflowing.isEmpty()) << overflowing.join(", ").toStdString();
    }
  }
}

namespace {
bool hasText(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return !label->text().isEmpty();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control))
    return !button->text().isEmpty();
  return qobject_cast<const QListWidget*>(control) != nullptr;
}
}  // namespace

// On a screen of another size the panels are the 800 x 600 design drawn larger or smaller by the
// screen's scale: the flaps, every control's place and size (to the pixel that the rounding
// allows) and every text's size (give or take what a face wider than the design's needs).
TEST(PanelLayout, ControlsScaleWithTheScreen) {
  struct Designed {
    QRect place;
    qreal points;
  };
  const auto controlsOf = [](MainWindow& w) {
    QMap<QString, const QWidget*> controls;
    for (const QWidget* panel : {w.helpPanel, w.transitionsPanel, w.optionsPanel}) {
      for (const QWidget* c : panel->findChildren<QWidget*>())
        if (!c->objectName().isEmpty() && !c->objectName().startsWith("qt_"))  // Qt's own parts
          controls[c->objectName()] = c;
    }
    return controls;
  };
  QMap<QString, Designed> design;
  QSize designFlaps;
  {
    PanelFixture f;
    for (auto [name, c] : controlsOf(f.window()).asKeyValueRange())
      design[name] = {c->geometry(), c->font().pointSizeF()};
    designFlaps = {f.window().optionsPanel->width(), f.window().helpPanel->height()};
  }
  ASSERT_GT(design.size(), 60);
  for (QSize screen : {QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1440), QSize(3840, 2160)}) {
    SCOPED_TRACE(screen.width());
    PanelFixture f(screen);
    const double scale = designScale();
    EXPECT_DOUBLE_EQ(scale, screen.height() / 600.0);
    EXPECT_NEAR(f.window().optionsPanel->width(), designFlaps.width() * scale, 1);
    EXPECT_NEAR(f.window().transitionsPanel->width(), designFlaps.width() * scale, 1);
    EXPECT_NEAR(f.window().helpPanel->height(), designFlaps.height() * scale, 1);
    // A design pixel held a fraction of a pixel that the design dropped: up to one scaled pixel.
    const double slack = scale + 1;
    const auto controls = controlsOf(f.window());
    for (auto [name, d] : design.asKeyValueRange()) {
      SCOPED_TRACE(name.toStdString());
      ASSERT_TRUE(controls.contains(name));
      const QRect g = controls[name]->geometry();
      EXPECT_NEAR(g.x(), d.place.x() * scale, slack);
      EXPECT_NEAR(g.y(), d.place.y() * scale, slack);
      EXPECT_NEAR(g.width(), d.place.width() * scale, slack);
      EXPECT_NEAR(g.height(), d.place.height() * scale, slack);
      if (!hasText(controls[name])) continue;
      EXPECT_NEAR(controls[name]->font().pointSizeF(), d.points * scale, 0.15 * d.points * scale);
    }
  }
}

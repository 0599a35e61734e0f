/*
 * Tests that FramePanel paints a bevelled frame into a FlapPanel's drawing. letters() turns each
 * pixel of an area into one letter, so an area can be compared as a short string such as
 * "GWGG/GSSS". The tests check the corner and edge pixels on a small panel, that framing twice
 * leaves the drawing unchanged, that a call with null returns, and that start-up frames the help,
 * transitions and options panels.
 */
#include <gtest/gtest.h>

#include "panels/flappanel.h"
#include "panels/framepanel.h"
#include "support/panelfixture.h"

namespace {

// One letter per pixel: G face D4D0C8, W highlight FFFFFF, S shadow 808080, D dark 404040,
// P the panel's own colour.
QString letters(const QImage& image, QRect area) {
  // Rows are joined by '/', and any colour outside the five listed gives '?', so a stray pixel
  // shows up in the compared string.
  QString text;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    if (y != area.top()) text += '/';
    for (int x = area.left(); x <= area.right(); ++x) {
      // The mask drops the alpha byte, so only the RGB value picks the letter.
      switch (image.pixel(x, y) & 0xFFFFFF) {
        case 0xD4D0C8:
          text += 'G';
          break;
        case 0xFFFFFF:
          text += 'W';
          break;
        case 0x808080:
          text += 'S';
          break;
        case 0x404040:
          text += 'D';
          break;
        case 0x000080:
          text += 'P';
          break;
        default:
          text += '?';
      }
    }
  }
  return text;
}

}  // namespace

TEST(Frame, CornersAndEdgesAreTheTilesPixels) {
  FlapPanel panel(QColor(0, 0, 0x80));
  panel.resize(12, 10);
  FramePanel(&panel);
  const QImage& d = panel.drawing();
  struct Case {
    const char* where;
    QRect area;
    const char* pixels;
  };
  // On a 12x10 panel the frame takes the outer four pixels on each side and only the middle 4x2
  // keeps the panel's colour. Each side row shows the bevel: column 1 or row 1 is highlight, the
  // last two columns or rows are shadow and then dark.
  const Case cases[] = {
      {"top-left", {0, 0, 4, 4}, "GGGG/GWWW/GWGG/GWGG"},
      {"top-right", {8, 0, 4, 4}, "GGGD/WWSD/GGSD/GGSD"},
      {"bottom-left", {0, 6, 4, 4}, "GWGG/GWGG/GSSS/DDDD"},
      {"bottom-right", {8, 6, 4, 4}, "GGSD/GGSD/SSSD/DDDD"},
      {"top edge", {4, 0, 4, 4}, "GGGG/WWWW/GGGG/GGGG"},
      {"bottom edge", {4, 6, 4, 4}, "GGGG/GGGG/SSSS/DDDD"},
      {"left edge", {0, 4, 4, 2}, "GWGG/GWGG"},
      {"right edge", {8, 4, 4, 2}, "GGSD/GGSD"},
      {"inside", {4, 4, 4, 2}, "PPPP/PPPP"},
  };
  for (const Case& c : cases) EXPECT_EQ(letters(d, c.area), c.pixels) << c.where;
}

TEST(Frame, FramingTwiceChangesNothingAndNoPanelIsLeftAlone) {
  FlapPanel panel(Qt::white);
  panel.resize(200, 150);
  FramePanel(&panel);
  // copy() takes a snapshot, because drawing() is a reference that the second framing would change
  // along with it.
  const QImage once = panel.drawing().copy();
  FramePanel(&panel);
  EXPECT_EQ(panel.drawing(), once);
  FramePanel(nullptr);
}

TEST(Frame, StartUpFramesTheThreePanels) {
  PanelFixture f;
  MainWindow& w = f.window();
  for (FlapPanel* panel : {w.helpPanel, w.transitionsPanel, w.optionsPanel}) {
    const QImage& d = panel->drawing();
    ASSERT_EQ(d.size(), panel->size());
    // Only the top-left 2x2 and the bottom-right pixel are checked, so the test holds at whatever
    // size each panel has at start-up.
    EXPECT_EQ(letters(d, {0, 0, 2, 2}), "GG/GW");
    EXPECT_EQ(letters(d, {d.width() - 1, d.height() - 1, 1, 1}), "D");
  }
}

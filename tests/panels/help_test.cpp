// The help panel: the colour choice, the tips box and loading other pictures.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "dialogs/folderchooser.h"
#include "panels/helpactions.h"
#include "panels/helpform.h"
#include "slide/slide.h"
#include "support/panelfixture.h"

namespace {

struct HelpFixture : PanelFixture {
  HelpFixture() {
    state().TransitionMode = TransitionPolicy::None;
    state().StretchPictures = false;  // the picture in the middle, the surround around it
    window().showFlap(Flap::Help);
    state().HelpPanelOpen = true;
    platform.cursor = QPoint(400, 560);  // over the panel: the poller's edge tracking keeps it
  }
  // The slide files are written first, so the corner read back is the colour the current state
  // gives. With pictures not stretched, pixel (0,0) lies in the surround.
  QColor slideCorner() {
    program->slide->WriteSlideFiles();  // as the program's end leaves it
    return fixtures::readImage(program->paths.slidePicture()).pixelColor(0, 0);
  }
};

}  // namespace

TEST(HelpColours, ChosenColoursReachTheSlideTheMarginsAndTheFiles) {
  struct Case {
    const char* name;
    bool border;
    QColor chosen;
  };
  const Case cases[] = {
      {"surround", false, QColor(10, 200, 30)},
      {"border", true, QColor(200, 20, 90)},
      // The colour the old chooser used as its cancel marker is a colour like any other.
      {"surround, marker colour", false, QColor(63, 66, 15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HelpFixture f;
    f.platform.colourAnswer = c.chosen;
    HelpForm& h = f.help();
    // The colour is packed with red in the low byte, green next and blue in bits 16 to 23. For
    // example, (10, 200, 30) packs to 10 + 200*256 + 30*65536 = 2017290, and the file then holds "
    // 2017290 \r\n".
    const int value = c.chosen.red() | c.chosen.green() << 8 | c.chosen.blue() << 16;
    const QByteArray line = " " + QByteArray::number(value) + " \r\n";
    if (c.border) {
      h.OptionChangeBorderColour->click();
      EXPECT_EQ(f.state().BorderColour, value);
      EXPECT_EQ(f.window().palette().color(QPalette::Window), c.chosen);
      EXPECT_EQ(f.window().captionStrip->backColour(), c.chosen);
      EXPECT_EQ(f.settingsBytes("bordercolour.txt"), line);
    } else {
      h.OptionChangeSurroundColour->click();
      EXPECT_EQ(f.state().SurroundColour, value);
      EXPECT_EQ(f.slideCorner(), c.chosen);
      EXPECT_EQ(f.settingsBytes("surroundcolour.txt"), line);
    }
    // Whichever colour was chosen, both option buttons end unchecked, the panel stays open and the
    // dialog flag is cleared.
    EXPECT_FALSE(h.OptionChangeSurroundColour->isChecked());
    EXPECT_FALSE(h.OptionChangeBorderColour->isChecked());
    EXPECT_TRUE(f.state().HelpPanelOpen);
    EXPECT_FALSE(f.state().ColourDialogOpen);
  }
}

TEST(HelpColours, CancelKeepsTheColourButShowsThePictureAndRewritesTheFile) {
  HelpFixture f;
  f.state().SurroundColour = 0x123456;
  // With no answer set, the colour chooser behaves as if it was cancelled.
  f.platform.colourAnswer.reset();
  f.program->slide->WriteSlideFiles();
  // Removing the picture lets the check below see whether it was written again after the cancel.
  QFile::remove(f.program->paths.slidePicture());
  f.help().OptionChangeSurroundColour->click();
  EXPECT_EQ(f.state().SurroundColour, 0x123456);
  // 0x123456 unpacks with red from the low byte: red 0x56, green 0x34, blue 0x12. In decimal it is
  // 1193046, the number written to the file.
  EXPECT_EQ(f.slideCorner(), QColor(0x56, 0x34, 0x12)) << "the picture was shown again";
  EXPECT_EQ(f.settingsBytes("surroundcolour.txt"), QByteArray(" 1193046 \r\n"));
  EXPECT_TRUE(f.state().HelpPanelOpen);
  EXPECT_TRUE(f.window().helpPanel->isVisible());
}

// With the tips box up, nothing but the panel's blue shows in the columns right of the box
// over its height: the instruction under the box reached past it at 1920 x 1080, a white mark
// beside the X.
TEST(HelpTips, NothingShowsBesideTheTipsBox) {
  for (const QSize screen : {QSize(800, 600), QSize(1920, 1080), QSize(3840, 2160)}) {
    SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height());
    PanelFixture f(screen, 1);
    HelpForm& h = *f.window().helpForm;
    f.window().showFlap(Flap::Help);
    emit h.LabelClickHere->pressed();
    ASSERT_TRUE(h.PictureTips->isVisible());
    const QImage panel = f.window().helpPanel->grab().toImage();
    const QRect box = h.PictureTips->geometry();
    // The reference blue is sampled 12 pixels right of the box and 4 above it, outside the strip
    // that is checked.
    const QColor blue = panel.pixelColor(box.right() + 12, box.top() - 4);
    for (int x = box.right() + 1; x <= box.right() + 8; ++x)
      for (int y = box.top(); y <= box.bottom(); ++y)
        ASSERT_EQ(panel.pixelColor(x, y), blue) << x << "," << y;
    emit h.LabelCancelTips->pressed();
    EXPECT_TRUE(h.PictureTips->isHidden());
    EXPECT_TRUE(h.LabelUseRightLeft->isVisible()) << "the instruction comes back with the box gone";
  }
}

TEST(HelpTips, ShownByTheLinksClosedByTheXWhichBlinks) {
  HelpFixture f;
  HelpForm& h = f.help();
  EXPECT_TRUE(h.PictureTips->isHidden());
  EXPECT_TRUE(h.LabelTip[3]->isHidden()) << "the line about ESC is never shown";
  // The box is hidden before each press, so each link has to show it by itself.
  for (ClickLabel* link : {h.LabelClickHere, h.ImageTips, h.LabelForMoreTips}) {
    h.PictureTips->hide();
    emit link->pressed();
    EXPECT_FALSE(h.PictureTips->isHidden()) << link->objectName().toStdString();
  }
  auto xColours = [&h] {
    const QPalette p = h.LabelCancelTips->palette();
    return std::pair(p.color(QPalette::Window), p.color(QPalette::WindowText));
  };
  EXPECT_EQ(xColours(), std::pair(QColor(Qt::white), QColor(Qt::black)));
  // Each poller tick swaps the X's background and text colours while the tips box is visible.
  f.program->poller->MouseTimerTick();
  EXPECT_EQ(xColours(), std::pair(QColor(Qt::black), QColor(Qt::white)));
  f.program->poller->MouseTimerTick();
  EXPECT_EQ(xColours(), std::pair(QColor(Qt::white), QColor(Qt::black)));

  emit h.LabelCancelTips->pressed();
  EXPECT_TRUE(h.PictureTips->isHidden());
  f.program->poller->MouseTimerTick();
  EXPECT_EQ(xColours(), std::pair(QColor(Qt::white), QColor(Qt::black))) << "no blink when hidden";
}

TEST(HelpLoadOtherPictures, StopsTheShowClosesThePanelAndOpensTheChooser) {
  for (bool byIcon : {false, true}) {
    HelpFixture f;
    State& s = f.state();
    s.ScreensaverActive = true;
    s.ClickArmed = true;
    // The folder line ends in CRLF, and LastFolderUsed must come out without it.
    fixtures::writeAll(f.program->paths.dirInUse(), "/pictures/holiday\r\n");
    HelpForm& h = f.help();
    emit(byIcon ? h.ImageDrive : h.LabelLoadOtherPictures)->pressed();
    EXPECT_FALSE(s.ScreensaverActive);
    EXPECT_FALSE(s.HelpPanelOpen);
    EXPECT_FALSE(s.ClickArmed);
    EXPECT_FALSE(f.window().helpPanel->isVisible());
    EXPECT_EQ(s.LastFolderUsed, "/pictures/holiday");
    FolderChooser& chooser = *f.program->folderChooser;
    EXPECT_TRUE(chooser.isVisible());
  }
}

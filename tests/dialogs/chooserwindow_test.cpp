#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>
#include <cmath>

#include "dialogs/dialogfonts.h"
#include "dialogs/folderchooser.h"
#include "look/artwork.h"
#include "look/designscale.h"

namespace {

// Runs the events until the window is the active one.
void activate(QWidget& window) {
  window.activateWindow();
  for (int i = 0; i < 20 && QGuiApplication::focusWindow() != window.windowHandle(); ++i)
    QCoreApplication::processEvents();
  ASSERT_EQ(QGuiApplication::focusWindow(), window.windowHandle());
}

}  // namespace

TEST(FolderChooserWindow, DesignAndTextsThatFit) {
  FolderChooser c;
  EXPECT_EQ(c.windowTitle(), " Choose a Folder");
  EXPECT_EQ(c.size(), QSize(342, 453));
  EXPECT_FALSE(c.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(c.folderList->geometry(), QRect(8, 56, 153, 141));
  EXPECT_EQ(c.fileList->geometry(), QRect(168, 24, 161, 175));
  EXPECT_EQ(c.previewImage->geometry(), QRect(48, 248, 247, 185));
  EXPECT_TRUE(c.seePicsOption->isChecked());
  EXPECT_TRUE(labelTextFits(c.instructionLabel));
  for (const QWidget* w : std::initializer_list<const QWidget*>{
           c.selectButton, c.cancelButton, c.seePicsOption, c.seeAllFilesOption})
    EXPECT_TRUE(buttonTextFits(w)) << w->metaObject()->className();
  EXPECT_GE(c.driveList->count(), 1) << "at least the root";
}

// Showing the dialog, or coming back to it from another window of the program, is an
// activation; its own pop-ups and staying put are not.
TEST(FolderChooserWindow, ActivationRule) {
  QWidget mainWindow;
  mainWindow.show();
  FolderChooser c;
  int activations = 0;
  QObject::connect(&c, &FolderChooser::activated, [&] { ++activations; });
  c.show();
  activate(c);
  EXPECT_EQ(activations, 1);
  activate(mainWindow);
  activate(c);
  EXPECT_EQ(activations, 2);
  c.hide();
  activate(mainWindow);
  c.show();
  activate(c);
  EXPECT_EQ(activations, 3);
}

// A closing window of the desktop is refused; the program's own close goes through.
TEST(FolderChooserWindow, OnlyTheProgramClosesIt) {
  FolderChooser c;
  c.show();
  QCloseEvent fromDesktop;  // what the window receives when the desktop closes it
  QCoreApplication::sendEvent(c.windowHandle(), &fromDesktop);
  EXPECT_FALSE(fromDesktop.isAccepted());
  EXPECT_TRUE(c.isVisible());
  EXPECT_TRUE(c.close());
  EXPECT_FALSE(c.isVisible());
}

TEST(FolderChooserWindow, ScalesWithTheScreenAndItsTextsStillFit) {
  for (double scale : {1.28, 1.8, 2.4, 3.6}) {
    SCOPED_TRACE(scale);
    const DesignScaleScope screen(scale);
    FolderChooser c;
    EXPECT_NEAR(c.width(), 342 * scale, 1);
    EXPECT_NEAR(c.height(), 453 * scale, 1);
    EXPECT_NEAR(c.folderList->width(), 153 * scale, scale + 1);
    EXPECT_TRUE(labelTextFits(c.instructionLabel));
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             c.selectButton, c.cancelButton, c.seePicsOption, c.seeAllFilesOption})
      EXPECT_TRUE(buttonTextFits(w)) << w->metaObject()->className();
    // The drive and folder pictures and the tree's indent grow with the text.
    const int icon = int(std::lround(16 * scale));
    EXPECT_EQ(c.driveList->iconSize(), QSize(icon, icon));
    EXPECT_EQ(c.folderList->iconSize(), QSize(icon, icon));
    EXPECT_EQ(c.folderList->indentation(), int(std::lround(10 * scale)));
    EXPECT_EQ(artworkIcon(Art::FolderOpen).pixmap(QSize(icon, icon)).size(), QSize(icon, icon))
        << "drawn at that size, not a 16-pixel picture";
  }
}

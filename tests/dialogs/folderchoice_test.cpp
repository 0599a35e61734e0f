#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWindow>

#include "dialogs/chooserfixture.h"
#include "platform/filelist.h"
#include "platform/volumes.h"

namespace {

// The left button's events, one after the other, at a point of the widget.
void mouseOn(QWidget* widget, QPoint at, std::initializer_list<QEvent::Type> events) {
  for (const QEvent::Type type : events) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
  }
}

}  // namespace

TEST(FolderChooser, OpensAtTheFolderInUseWithPicturesOnly) {
  ChooserFixture f;
  const QString folder = f.makeFolder("holiday", 2);
  f.recordFolderInUse(folder);
  f.open();

  FolderChooser& c = f.chooser();
  EXPECT_TRUE(c.isVisible());
  EXPECT_EQ(c.openFolder(), folder);
  EXPECT_TRUE(c.seePicsOption->isChecked());
  EXPECT_EQ(c.fileNames(), (QStringList{"pic1.jpg", "pic2.jpg"}));
  EXPECT_EQ(c.folderListPaths().mid(c.folderListPaths().indexOf(folder)),
            (QStringList{folder, folder + "/inner"}))
      << "the open folder, then the folders inside it";
  EXPECT_EQ(c.chosenDrive(), c.volumes()[volumeOf(c.volumes(), folder)].root);
  EXPECT_TRUE(c.selectButton->isEnabled());
}

// Nothing recorded: the hidden lists keep the folder the process started in.
TEST(FolderChooser, EmptyFolderInUseOpensAtTheProcessFolder) {
  ChooserFixture f;
  f.recordFolderInUse("");
  f.open();
  EXPECT_EQ(f.chooser().openFolder(), QDir::currentPath());
  EXPECT_EQ(fixtures::readAll(f.program->paths.dirInUse()), QByteArray());
}

// Browsing that ended without "Select Dir" is gone at the next activation and the next opening.
TEST(FolderChooser, ActivationAndReopeningForgetBrowsing) {
  ChooserFixture f;
  const QString folder = f.makeFolder("holiday", 2);
  f.recordFolderInUse(folder);
  fixtures::writeAll(folder + "/inner/readme.txt", "x");
  f.open();
  FolderChooser& c = f.chooser();
  f.openFolder(folder + "/inner");
  c.seeAllFilesOption->click();
  f.waitForLists();
  EXPECT_EQ(c.fileNames(), QStringList{"readme.txt"});

  f.choice().FolderChooserActivated();  // back from another window of the program
  f.waitForLists();
  EXPECT_EQ(c.openFolder(), folder);
  EXPECT_TRUE(c.seePicsOption->isChecked());
  EXPECT_EQ(c.fileNames(), (QStringList{"pic1.jpg", "pic2.jpg"}));

  c.seeAllFilesOption->click();
  f.waitForLists();
  EXPECT_EQ(c.fileNames(), (QStringList{"notes.txt", "pic1.jpg", "pic2.jpg"}));
  c.cancelButton->click();
  f.open();
  EXPECT_TRUE(c.seePicsOption->isChecked());
  EXPECT_EQ(c.filePattern(), kPictureListPattern);
  EXPECT_EQ(c.fileNames(), (QStringList{"pic1.jpg", "pic2.jpg"}));
}

// A click only highlights a folder: "Select Dir" takes the open one. A double click opens it.
TEST(FolderChooser, ASingleClickOnAFolderDoesNotOpenIt) {
  ChooserFixture f;
  const QString folder = f.makeFolder("holiday", 2);
  f.recordFolderInUse(folder);
  f.open();
  FolderChooser& c = f.chooser();
  const auto inner = [&c] {
    const QList<QTreeWidgetItem*> found =
        c.folderList->findItems("inner", Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? c.folderList->visualItemRect(found.first()).center() : QPoint();
  };
  ASSERT_FALSE(inner().isNull());
  mouseOn(c.folderList->viewport(), inner(),
          {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
  EXPECT_EQ(c.folderList->currentItem()->text(0), "inner") << "highlighted";
  EXPECT_FALSE(c.reading());
  EXPECT_EQ(c.fileNames(), (QStringList{"pic1.jpg", "pic2.jpg"}));
  c.selectButton->click();
  EXPECT_EQ(f.s().PictureFolder, folder);
  EXPECT_EQ(f.s().PictureCount, 2);

  f.open();
  mouseOn(c.folderList->viewport(), inner(),
          {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
           QEvent::MouseButtonRelease});
  f.waitForLists();
  EXPECT_EQ(c.openFolder(), folder + "/inner");
}

TEST(FolderChooser, PreviewShowsPressedPicturesOnly) {
  ChooserFixture f;
  const QString folder = f.makeFolder("holiday", 2);
  f.recordFolderInUse(folder);
  f.open();
  FolderChooser& c = f.chooser();
  EXPECT_TRUE(c.previewImage->pixmap().isNull());
  f.choice().FilePressed("pic1.jpg");
  const QPixmap shown = c.previewImage->pixmap();
  EXPECT_FALSE(shown.isNull());
  f.choice().FilePressed("notes.txt");
  EXPECT_EQ(c.previewImage->pixmap().cacheKey(), shown.cacheKey()) << "unreadable: unchanged";
  f.openFolder(folder + "/inner");
  EXPECT_TRUE(c.previewImage->pixmap().isNull()) << "another folder clears the preview";

  f.openFolder(folder);
  f.choice().FilePressed("pic2.jpg");
  c.cancelButton->click();
  f.open();
  EXPECT_TRUE(c.previewImage->pixmap().isNull()) << "opening the dialog clears it too";
}

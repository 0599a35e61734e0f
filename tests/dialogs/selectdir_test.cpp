#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTextDocument>
#include <QWindow>

#include "corpus/corpus.h"
#include "dialogs/chooserfixture.h"
#include "index/thumbnailindexwindow.h"
#include "slide/pagetemplates.h"
#include "support/fulldisk.h"

namespace {

// What the index saw when it was asked to rebuild.
struct AtRebuild {
  QString pictureFolder;
  int listed = -1;
  bool loading = false;
  bool pleaseWait = false;
  bool chooserVisible = true;
};

void watchRebuild(ChooserFixture& f, AtRebuild& seen) {
  auto& rebuild = f.choice().hooks().rebuildThumbnailIndex;
  rebuild = [&f, &seen, counted = rebuild] {
    seen = {f.s().PictureFolder, int(f.program->slide->pictureFiles.size()), f.s().Loading,
            f.program->mainWindow->PictureHourGlass->isVisible(), f.chooser().isVisible()};
    counted();
  };
}

}  // namespace

// "Select Dir" makes the open folder the picture folder, remembers it, empties the thumbnail
// cache, shows the first picture and has the index rebuilt with the new list in place.
TEST(SelectDir, TakesTheOpenFolder) {
  struct Case {
    int pictures;
    int indexPages;
  };
  for (const auto [pictures, indexPages] : {Case{16, 1}, Case{17, 2}, Case{33, 3}, Case{0, 1}}) {
    ChooserFixture f;
    const QString folder = f.makeFolder("chosen", pictures);
    const QString cache = f.programFolder + "/thumbnails";
    QDir().mkpath(cache);
    fixtures::writeAll(cache + "/old.jpg", QByteArray("BM\0\0\0\0KvTh", 10));  // ours
    fixtures::writeAll(cache + "/notes.txt", "the user's");
    AtRebuild seen;
    watchRebuild(f, seen);
    f.open();
    f.openFolder(folder);
    f.chooser().selectButton->click();

    const State& s = f.s();
    EXPECT_EQ(f.indexRebuilds, 1) << pictures;
    EXPECT_EQ(seen.pictureFolder, folder);
    EXPECT_EQ(seen.listed, pictures);
    EXPECT_TRUE(seen.loading && seen.pleaseWait);
    EXPECT_FALSE(seen.chooserVisible);
    EXPECT_EQ(s.PictureFolder, folder);
    EXPECT_EQ(s.PictureCount, pictures);
    EXPECT_EQ(s.PictureIndex, 0);
    EXPECT_FALSE(s.Loading);
    EXPECT_FALSE(f.program->mainWindow->PictureHourGlass->isVisible());
    EXPECT_FALSE(f.chooser().isVisible());
    EXPECT_EQ(s.ThumbFileCount, pictures);
    EXPECT_EQ(s.ThumbScrollMax, indexPages);
    EXPECT_EQ(s.ThumbScrollPos, 1);
    EXPECT_EQ(f.program->thumbnailIndexWindow->pageScrollBar->maximum(), indexPages);
    EXPECT_EQ(fixtures::readAll(f.program->paths.dirInUse()), (folder + "\r\n").toUtf8());
    EXPECT_EQ(QDir(cache).entryList(QDir::Files), QStringList{"notes.txt"}) << "ours only";
    PageView* slide = f.program->mainWindow->slideView;
    if (pictures > 0) {
      EXPECT_EQ(s.CurrentPicturePath, folder + "/pic1.jpg");
      EXPECT_EQ(slide->currentImagePath(), f.program->paths.slidePicture());
      EXPECT_EQ(f.program->mainWindow->captionStrip->text(), " " + folder + "/pic1.jpg");
    } else {
      EXPECT_EQ(slide->currentPage(), f.program->paths.blankPage());
      EXPECT_TRUE(f.program->mainWindow->captionStrip->text().isEmpty());
    }
  }
}

// With "Last other folder used " chosen, the next start shows the folder taken.
TEST(SelectDir, TheNextStartBeginsThere) {
  ChooserFixture f;
  const QString folder = f.makeFolder("chosen", 2);
  f.open();
  f.openFolder(folder);
  f.chooser().selectButton->click();
  fixtures::writeAll(f.s().SettingsFolder + "/startupfolder.txt", "False\r\nTrue\r\n 0 \r\n");
  f.program.reset();
  f.make().startup->LoadMainWindow();
  EXPECT_EQ(f.s().PictureFolder, folder);
  EXPECT_EQ(f.s().CurrentPicturePath, folder + "/pic1.jpg");
}

// The folder goes away after it was read: the blank page, an empty list, still remembered.
TEST(SelectDir, AFolderGoneBeforeItIsTaken) {
  ChooserFixture f;
  const QString folder = f.makeFolder("chosen", 2);
  f.open();
  f.openFolder(folder);
  QDir(folder).removeRecursively();
  f.chooser().selectButton->click();
  EXPECT_EQ(f.s().PictureCount, 0);
  EXPECT_EQ(f.program->mainWindow->slideView->currentPage(), f.program->paths.blankPage());
  EXPECT_EQ(f.indexRebuilds, 1);
  EXPECT_EQ(fixtures::readAll(f.program->paths.dirInUse()), (folder + "\r\n").toUtf8());
}

// On a full disk the folder is still taken for this run; only "DirInUse.txt" keeps the old one.
TEST(SelectDir, AFullDiskTakesTheFolderWithoutRememberingIt) {
  ChooserFixture f;
  const QString folder = f.makeFolder("chosen", 2);
  f.recordFolderInUse(f.programFolder);
  f.open();
  f.openFolder(folder);
  {
    WritesFail full;
    f.chooser().selectButton->click();
  }
  EXPECT_EQ(f.s().PictureFolder, folder);
  EXPECT_EQ(f.s().PictureCount, 2);
  EXPECT_EQ(f.s().CurrentPicturePath, folder + "/pic1.jpg");
  EXPECT_FALSE(f.s().Loading);
  EXPECT_FALSE(f.chooser().isVisible());
  EXPECT_EQ(fixtures::readAll(f.program->paths.dirInUse()), (f.programFolder + "\r\n").toUtf8());
}

// Cancel closes and leaves the picture folder; Escape only puts the hidden lists back.
TEST(FolderChooser, CancelAndEscape) {
  ChooserFixture f;
  const QString inUse = f.makeFolder("in-use", 1);
  const QString other = f.makeFolder("other", 1);
  f.recordFolderInUse(inUse);
  f.open();
  f.openFolder(other);
  f.recordFolderInUse(other);  // as if another run had changed it meanwhile

  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(f.chooser().windowHandle(), &escape);
  EXPECT_TRUE(f.chooser().isVisible()) << "Escape closes nothing";
  EXPECT_EQ(f.chooser().openFolder(), other) << "nor does it move the lists";
  EXPECT_EQ(f.s().LastFolderUsed, other) << "the hidden lists were read again";
  EXPECT_EQ(f.s().PictureFolder, f.programFolder);

  f.s().Loading = true;
  f.chooser().cancelButton->click();
  EXPECT_FALSE(f.chooser().isVisible());
  EXPECT_FALSE(f.s().Loading);
  EXPECT_EQ(f.s().PictureFolder, f.programFolder);
  EXPECT_EQ(f.s().PictureCount, 3);
  EXPECT_EQ(f.indexRebuilds, 0);
}

// A recorded folder that is gone, or that lies under a file, opens at the nearest folder that
// exists; the dialog stays usable.
TEST(FolderChooser, VanishedOrUnreadableFolderInUse) {
  ChooserFixture f;
  const QString folder = f.makeFolder("holiday", 1);
  for (const QString& recorded : {folder + "/gone/deeper", folder + "/notes.txt/below"}) {
    f.recordFolderInUse(recorded);
    f.open();
    EXPECT_EQ(f.chooser().openFolder(), folder) << recorded.toStdString();
    EXPECT_EQ(f.chooser().fileNames(), QStringList{"pic1.jpg"});
    EXPECT_TRUE(f.chooser().selectButton->isEnabled());
    f.chooser().cancelButton->click();
  }
}

// Choosing a drive opens the folder last opened on it, or its root; a drive whose root cannot
// be read leaves the dialog working.
TEST(FolderChooser, DrivesAndADriveThatIsNotReady) {
  ChooserFixture f;
  const QString a = f.makeFolder("a", 1);
  const QString b = f.makeFolder("b", 1);
  const QString dead = a + "/notes.txt/mount";
  f.chooser().setVolumeSource([=]() -> std::vector<Volume> {
    return {{"/", "/", VolumeKind::HardDisk},
            {a, "a", VolumeKind::Removable},
            {b, "b", VolumeKind::Network},
            {dead, "dead", VolumeKind::Removable}};
  });
  f.recordFolderInUse(a);
  f.open();
  EXPECT_EQ(f.chooser().chosenDrive(), a);
  f.openFolder(a + "/inner");
  f.choice().DriveChosen(b);
  f.waitForLists();
  EXPECT_EQ(f.chooser().openFolder(), b);
  EXPECT_EQ(f.chooser().chosenDrive(), b);
  f.choice().DriveChosen(a);
  f.waitForLists();
  EXPECT_EQ(f.chooser().openFolder(), a + "/inner");
  EXPECT_EQ(f.chooser().folderListPaths().first(), a) << "the folder list starts at the drive";

  f.choice().DriveChosen(dead);
  f.waitForLists();
  EXPECT_TRUE(f.chooser().isVisible());
  EXPECT_EQ(f.chooser().openFolder(), a) << "the nearest folder that exists";
  f.choice().DriveChosen(b);
  f.waitForLists();
  EXPECT_EQ(f.chooser().openFolder(), b);
}

// A stick plugged in while the program runs is offered when the drive list drops down next;
// one pulled out is gone from it. The open folder's drive stays chosen.
TEST(FolderChooser, DriveListFollowsTheMounts) {
  ChooserFixture f;
  const QString a = f.makeFolder("a", 1);
  const QString stick = f.makeFolder("stick", 1);
  std::vector<Volume> mounted{{"/", "/", VolumeKind::HardDisk}, {a, "a", VolumeKind::Removable}};
  f.chooser().setVolumeSource([&mounted] { return mounted; });
  f.recordFolderInUse(a);
  f.open();
  QComboBox& drives = *f.chooser().driveList;
  const auto labels = [&drives] {
    QStringList shown;
    for (int i = 0; i < drives.count(); ++i) shown << drives.itemText(i);
    return shown;
  };
  EXPECT_EQ(labels(), (QStringList{"/", "a"}));

  mounted.push_back({stick, "stick", VolumeKind::Removable});
  EXPECT_EQ(labels(), (QStringList{"/", "a"})) << "read when it drops, not before";
  drives.showPopup();
  EXPECT_EQ(labels(), (QStringList{"/", "a", "stick"}));
  EXPECT_EQ(f.chooser().chosenDrive(), a);
  drives.hidePopup();

  mounted.pop_back();
  drives.showPopup();
  EXPECT_EQ(labels(), (QStringList{"/", "a"}));
  drives.hidePopup();
}

// Names are text: a folder and files named like markup show as the characters they are made
// of, in the lists and in the drive list's tips.
TEST(FolderChooser, NamesThatLookLikeMarkupShowLiterally) {
  ChooserFixture f;
  const QString folder = f.root.path() + "/<b>bold & <i>it";
  QDir().mkpath(folder);
  const QList<corpus::Entry> entries = corpus::addMarkupNames(folder, 0);
  f.open();
  f.openFolder(folder);
  QStringList listed;
  for (int i = 0; i < f.chooser().fileList->count(); ++i) {
    const QListWidgetItem* item = f.chooser().fileList->item(i);
    listed << item->text();
    const QRect shown = f.chooser().fileList->visualItemRect(item);
    EXPECT_LT(shown.height(), 40) << item->text().toStdString();  // no picture drawn in it
  }
  for (const corpus::Entry& e : entries) EXPECT_TRUE(listed.contains(QString::fromUtf8(e.name)));
  const QTreeWidgetItem* open = f.chooser().folderList->currentItem();
  ASSERT_TRUE(open);
  EXPECT_EQ(open->text(0), "<b>bold & <i>it");
  for (int i = 0; i < f.chooser().driveList->count(); ++i) {
    const QString tip = f.chooser().driveList->itemData(i, Qt::ToolTipRole).toString();
    QTextDocument shownTip;
    shownTip.setHtml(tip);
    EXPECT_EQ(shownTip.toPlainText(), f.chooser().driveList->itemData(i).toString());
  }
}

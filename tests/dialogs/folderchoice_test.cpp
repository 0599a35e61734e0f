#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QKeyEvent>
#include <QWindow>
#include <future>

#include "corpus/corpus.h"
#include "dialogs/chooserfixture.h"
#include "files/filelist.h"
#include "files/filenames.h"
#include "files/folders.h"
#include "files/volumes.h"
#include "picture/pictureloader.h"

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

// Nothing recorded: the dialog opens at the folder of the pictures on show, wherever the
// process was started (from a desktop menu, that is "/").
TEST(FolderChooser, EmptyFolderInUseOpensAtThePictureFolder) {
  ChooserFixture f;
  ASSERT_NE(QDir::currentPath(), f.s().PictureFolder);
  f.recordFolderInUse("");
  f.open();
  EXPECT_EQ(f.chooser().openFolder(), f.s().PictureFolder);
  EXPECT_EQ(f.chooser().fileNames(), (QStringList{"pic1.jpg", "pic2.jpg", "pic3.jpg"}));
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
  f.previewFile("pic1.jpg");
  const QPixmap shown = c.previewImage->pixmap();
  EXPECT_FALSE(shown.isNull());
  f.previewFile("notes.txt");
  EXPECT_EQ(c.previewImage->pixmap().cacheKey(), shown.cacheKey()) << "unreadable: unchanged";
  f.openFolder(folder + "/inner");
  EXPECT_TRUE(c.previewImage->pixmap().isNull()) << "another folder clears the preview";

  f.openFolder(folder);
  f.choice().FilePressed("pic2.jpg");  // still decoding when the dialog goes
  c.cancelButton->click();
  f.open();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(c.previewImage->pixmap().isNull()) << "opening the dialog clears it too";
}

// The preview keeps the picture's proportions inside its landscape box: a portrait picture is
// as high as the box and centred, a wide one as wide; neither is squashed.
TEST(FolderChooser, PreviewKeepsThePicturesProportions) {
  ChooserFixture f;
  const QString folder = f.makeFolder("shapes", 0);
  fixtures::savePicture(folder, "portrait.png", {720, 1440}, Qt::red, "PNG");
  fixtures::savePicture(folder, "wide.png", {1600, 400}, Qt::blue, "PNG");
  f.recordFolderInUse(folder);
  f.open();
  FolderChooser& c = f.chooser();
  const QSize box = c.previewImage->size();
  ASSERT_GT(box.width(), box.height());
  struct Case {
    const char* name;
    QSize expected;
  };
  for (const Case& k : {Case{"portrait.png", QSize(box.height() / 2, box.height())},
                        Case{"wide.png", QSize(box.width(), box.width() / 4)}}) {
    f.previewFile(k.name);
    const QSize shown = c.previewImage->pixmap().deviceIndependentSize().toSize();
    EXPECT_NEAR(shown.width(), k.expected.width(), 1) << k.name;
    EXPECT_NEAR(shown.height(), k.expected.height(), 1) << k.name;
    // Nothing of the picture reaches the box's edges where it does not fill it.
    const QImage drawn = c.previewImage->grab().toImage();
    const bool tall = k.expected.height() == box.height();
    const QPoint side = tall ? QPoint(2, box.height() / 2) : QPoint(box.width() / 2, 2);
    const QPoint middle(box.width() / 2, box.height() / 2);
    EXPECT_NE(drawn.pixelColor(side), drawn.pixelColor(middle)) << k.name;
  }
}

// The preview is decoded off the interface thread (the picture may sit on a slow share): the
// dialog goes on meanwhile, and a preview another press or a cleared preview superseded never
// shows, however late it arrives.
TEST(FolderChooser, PreviewArrivesWithoutHoldingTheDialogUp) {
  ChooserFixture f;
  const QString folder = f.makeFolder("holiday", 2);
  f.recordFolderInUse(folder);
  f.open();
  FolderChooser& c = f.chooser();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  c.setPreviewDecoder([released](const QString& path, QSize target) {
    if (!path.endsWith("/pic1.jpg")) return loadPicture(path, target);
    released.wait();
    return fixtures::flatPicture(target, Qt::red);
  });
  QStringList shown;
  QObject::connect(&c, &FolderChooser::previewRead, [&shown](const QString& path, bool ok) {
    if (ok) shown << lastName(path);
  });

  f.choice().FilePressed("pic1.jpg");  // comes back at once, the picture still decoding
  EXPECT_TRUE(c.previewPending());
  c.seeAllFilesOption->click();
  f.waitForLists();
  EXPECT_EQ(c.fileNames(), (QStringList{"notes.txt", "pic1.jpg", "pic2.jpg"}))
      << "the dialog reads folders meanwhile";
  EXPECT_TRUE(c.previewImage->pixmap().isNull());

  f.choice().FilePressed("pic2.jpg");
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(c.previewPending()) << "pic2 waits for the decode that still runs";
  release.set_value();
  f.waitForPreview();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(shown, QStringList{"pic2.jpg"});
  const QImage preview = c.previewImage->pixmap().toImage();
  EXPECT_NE(preview.pixelColor(preview.rect().center()), QColor(Qt::red));

  // A preview cleared while it decodes never shows; the next one does.
  std::promise<void> releaseAgain;
  std::shared_future<void> releasedAgain = releaseAgain.get_future().share();
  c.setPreviewDecoder([releasedAgain](const QString& path, QSize target) {
    if (path.endsWith("/pic1.jpg")) releasedAgain.wait();
    return loadPicture(path, target);
  });
  f.choice().FilePressed("pic1.jpg");
  f.openFolder(folder + "/inner");
  releaseAgain.set_value();
  f.openFolder(folder);
  f.previewFile("pic2.jpg");
  EXPECT_EQ(shown, (QStringList{"pic2.jpg", "pic2.jpg"}));
}

// A folder whose name is not UTF-8 (Latin-1 "café" from an old camera) is listed, opened,
// previewed and chosen; the folder in use keeps its bytes, and the next opening finds it.
TEST(FolderChooser, OpensAndChoosesNamesThatAreNotUtf8) {
  ChooserFixture f;
  const QString holder = f.makeFolder("holder", 0);
  const QByteArray cafeBytes = QFile::encodeName(holder) + "/caf\xE9";
  ASSERT_EQ(::mkdir(cafeBytes, 0755), 0);
  const QString cafe = holder + "/" + decodedFileName("caf\xE9");
  const QByteArray jpeg = corpus::jpegBytes({64, 48}, qRgb(30, 160, 60), false);
  ASSERT_TRUE(fixtures::writeAtBytes(cafeBytes + "/\xE9t\xE9.jpg", jpeg));
  f.recordFolderInUse(holder);
  f.open();
  FolderChooser& c = f.chooser();

  const QList<QTreeWidgetItem*> found = c.folderList->findItems(
      QString::fromUtf8("caf\uFFFD"), Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1) << "listed, shown with a replacement character";
  EXPECT_EQ(found.first()->data(0, Qt::UserRole).toString(), cafe);
  c.folderList->scrollToItem(found.first());
  mouseOn(c.folderList->viewport(), c.folderList->visualItemRect(found.first()).center(),
          {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
           QEvent::MouseButtonRelease});
  f.waitForLists();
  EXPECT_EQ(encodedPath(c.openFolder()), cafeBytes);
  ASSERT_EQ(c.fileNames(), QStringList{decodedFileName("\xE9t\xE9.jpg")});

  QListWidgetItem* picture = c.fileList->item(0);
  EXPECT_EQ(picture->text(), QString::fromUtf8("\uFFFDt\uFFFD.jpg"));
  mouseOn(c.fileList->viewport(), c.fileList->visualItemRect(picture).center(),
          {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
  f.waitForPreview();
  EXPECT_FALSE(c.previewImage->pixmap().isNull()) << "the picture's own bytes were opened";

  c.selectButton->click();
  EXPECT_EQ(encodedPath(f.s().PictureFolder), cafeBytes);
  EXPECT_EQ(f.s().PictureCount, 1);
  EXPECT_EQ(fixtures::readAll(f.program->paths.dirInUse()), cafeBytes + "\r\n");
  f.open();
  EXPECT_EQ(encodedPath(c.openFolder()), cafeBytes) << "the folder in use, read back whole";
}

// The index window over a whole program: pages, captions, the cache behind them and clicks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDirIterator>
#include <QFileInfo>

#include "app/startup.h"
#include "core/twips.h"
#include "core/virtualkeys.h"
#include "corpus/corpus.h"
#include "files/filenames.h"
#include "files/filestamp.h"
#include "index/indexpages.h"
#include "index/thumbnailindex.h"
#include "index/thumbnailindexwindow.h"
#include "index/thumbnailslot.h"
#include "input/inputfixture.h"
#include "picture/pictureloader.h"
#include "slide/slide.h"
#include "support/fixtures.h"
#include "thumbnails/thumbnailcache.h"
#include "thumbnails/thumbnailmark.h"

using fixtures::ProgramFixture;
using fixtures::savePicture;

namespace {

// Starts the program and lets the workers make the first page's missing thumbnails.
Program& start(ProgramFixture& f) {
  Program& p = f.make();
  p.startup->LoadMainWindow();
  p.thumbnailIndex->FinishPageThumbnails();
  return p;
}

void drawPage(Program& p) {
  p.thumbnailIndex->DrawThumbnailPage();
  p.thumbnailIndex->FinishPageThumbnails();
}

ThumbnailIndexWindow& window(Program& p) {
  return *p.thumbnailIndexWindow;
}

int shownSlots(Program& p) {
  int shown = 0;
  for (int slot = 1; slot <= kSlotsPerPage; ++slot) shown += window(p).slotShown(slot);
  return shown;
}

QColor slotColour(Program& p, int slot) {
  return window(p).thumbnailImages[size_t(slot - 1)]->image().pixelColor(100, 80);
}

QString caption(Program& p, int slot) {
  return window(p).thumbnailCaptions[size_t(slot - 1)]->caption();
}

bool near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
         std::abs(a.blue() - b.blue()) < 40;
}

// A thumbnail as the program writes it, with its mark, and stamped as made from the picture
// as it is now.
void saveThumbnail(const QString& path, QColor colour, const QString& picture,
                   QSize size = {133, 100}) {
  QFile::remove(path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(writeMarkedThumbnail(file, fixtures::flatPicture(size, colour)));
  file.close();
  ASSERT_TRUE(stampThumbnail(path, fileStamp(picture).modifiedNs));
}

QStringList cacheFiles(const ProgramFixture& f) {
  return QDir(f.programFolder + "/thumbnails").entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST(ThumbnailIndex, PagesOfSixteenAndTheScrollBar) {
  for (int count : {0, 16, 17, 33}) {
    ProgramFixture f;
    for (int i = 0; i < count; ++i)
      savePicture(f.programFolder, QString("p%1.bmp").arg(i, 2, 10, QChar('0')), {140, 105},
                  Qt::red);
    Program& p = start(f);
    const int pages = count < 17 ? 1 : (count + 15) / 16;
    EXPECT_EQ(p.state.ThumbScrollMax, pages) << count;
    EXPECT_EQ(p.state.ThumbFileCount, count);
    const QScrollBar& bar = *window(p).pageScrollBar;
    EXPECT_EQ(bar.minimum(), 1);
    EXPECT_EQ(bar.maximum(), pages);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(shownSlots(p), std::min(count, 16)) << count;
    if (pages == 1) continue;
    window(p).pageScrollBar->setValue(pages);  // as the user turns the page
    p.thumbnailIndex->FinishPageThumbnails();
    EXPECT_EQ(p.state.ThumbScrollPos, pages);
    EXPECT_EQ(shownSlots(p), count - 16 * (pages - 1)) << count;
    EXPECT_EQ(caption(p, 1), QString("p%1.bmp").arg(16 * (pages - 1)));
  }
}

// Keys and the wheel turn the pages as the scroll bar does, never past either end, and the line
// under the page follows; Q and Escape end the program there as on the slide.
TEST(ThumbnailIndex, KeysAndTheWheelTurnPagesAndTheLineSaysWhichPage) {
  ProgramFixture f;
  for (int i = 0; i < 40; ++i)
    savePicture(f.programFolder, QString("p%1.bmp").arg(i, 2, 10, QChar('0')), {140, 105}, Qt::red);
  Program& p = start(f);
  ThumbnailIndexWindow& w = window(p);
  p.thumbnailIndex->ShowThumbnailIndex();
  EXPECT_EQ(w.pageLabel->text(), "page 1 of 3");
  struct Turn {
    int key;         // a key, or 0 for the wheel
    int wheelDelta;  // up positive, 120 a notch
    int page;
  };
  const Turn turns[] = {
      {vk::PageDown, 0, 2}, {vk::PageDown, 0, 3}, {vk::PageDown, 0, 3}, {vk::Home, 0, 1},
      {vk::PageUp, 0, 1},   {vk::End, 0, 3},      {vk::PageUp, 0, 2},   {0, -120, 3},
      {0, 240, 1},          {0, -60, 1},          {0, -60, 2},          {vk::Left, 0, 2},
  };
  for (const Turn& t : turns) {
    if (t.key)
      emit w.keyDown(t.key);
    else
      emit w.wheelTurned(t.wheelDelta);
    p.thumbnailIndex->FinishPageThumbnails();
    EXPECT_EQ(p.state.ThumbScrollPos, t.page) << t.key << " " << t.wheelDelta;
    EXPECT_EQ(w.pageScrollBar->value(), t.page);
    EXPECT_EQ(w.pageLabel->text(), QString("page %1 of 3").arg(t.page));
  }
  EXPECT_EQ(caption(p, 1), "p16.bmp");
  EXPECT_TRUE(w.isVisible()) << "turning pages keeps the index up";
  EXPECT_FALSE(f.platform.ended);
  emit w.keyDown(vk::Q);
  EXPECT_TRUE(f.platform.ended);
}

TEST(ThumbnailIndex, CaptionsOfThirtyAndThirtyOneCharacters) {
  ProgramFixture f;
  savePicture(f.programFolder, "Name Of Thirty Characters1.BMP", {140, 105}, Qt::red, "BMP");
  savePicture(f.programFolder, "Name Of Thirty-One Characte.BMP", {140, 105}, Qt::red, "BMP");
  Program& p = start(f);
  EXPECT_EQ(caption(p, 1), "Name Of Thirty Characters1.BMP");
  EXPECT_EQ(caption(p, 2), "Name Of Thirty-One Char***.BMP");
}

TEST(ThumbnailIndex, StartPrunesByExactNameWhilePagesLookUpWithoutCase) {
  ProgramFixture f;
  savePicture(f.programFolder, "beach.jpg", {640, 480}, Qt::red);
  savePicture(f.programFolder, "dunes.jpg", {640, 480}, Qt::red);
  savePicture(f.programFolder, "Sea.jpg", {640, 480}, Qt::red);
  const QString cache = f.programFolder + "/thumbnails";
  QDir().mkpath(cache);
  saveThumbnail(cache + "/BEACH.JPG", Qt::green, f.programFolder + "/beach.jpg");
  saveThumbnail(cache + "/dunes.jpg", Qt::green, f.programFolder + "/dunes.jpg");
  Program& p = start(f);
  // BEACH.JPG went at start; beach.jpg was made from its picture, dunes.jpg read back.
  EXPECT_EQ(cacheFiles(f), (QStringList{"Sea.jpg", "beach.jpg", "dunes.jpg"}));
  EXPECT_TRUE(near(slotColour(p, 1), Qt::red));
  EXPECT_TRUE(near(slotColour(p, 2), Qt::green));

  // During the run a thumbnail whose name differs only in case is found.
  QFile::remove(cache + "/Sea.jpg");
  saveThumbnail(cache + "/SEA.JPG", Qt::blue, f.programFolder + "/Sea.jpg");
  p.thumbnailCache->refresh();
  drawPage(p);
  EXPECT_TRUE(near(slotColour(p, 3), Qt::blue));
  EXPECT_FALSE(QFile::exists(cache + "/Sea.jpg"));
}

// The cache holds one folder's thumbnails at a time: a folder of the same picture names is
// shown its own pictures, never the other folder's.
TEST(ThumbnailIndex, TwoFoldersNeverShareACachedName) {
  ProgramFixture f;
  savePicture(f.programFolder, "a.jpg", {640, 480}, Qt::red);
  const QString other = f.root.path() + "/other";
  QDir().mkpath(other);
  savePicture(other, "a.jpg", {640, 480}, Qt::blue);
  Program& p = start(f);
  ASSERT_TRUE(near(slotColour(p, 1), Qt::red));
  p.state.PictureFolder = other;
  p.slide->ListPictures();
  p.thumbnailIndex->BuildThumbnailIndex();
  p.thumbnailIndex->FinishPageThumbnails();
  EXPECT_TRUE(near(slotColour(p, 1), Qt::blue));
  EXPECT_TRUE(near(p.thumbnailCache->read("a.jpg").pixelColor(100, 80), Qt::blue));
}

// A camera card used again, an edit saved over the photo: the picture is new, its name is not.
TEST(ThumbnailIndex, APictureReplacedUnderItsNameGetsANewThumbnail) {
  ProgramFixture f;
  savePicture(f.programFolder, "IMG_0001.JPG", {640, 480}, Qt::red);
  Program& p = start(f);
  ASSERT_TRUE(near(slotColour(p, 1), Qt::red));
  const QString picture = f.programFolder + "/IMG_0001.JPG";
  const qint64 before = fileStamp(picture).modifiedNs;
  savePicture(f.programFolder, "IMG_0001.JPG", {640, 480}, Qt::blue);
  // However quickly it came: the file system's clock may not have moved on.
  if (fileStamp(picture).modifiedNs == before) {
    const timespec later[2] = {{0, UTIME_OMIT}, {time_t(before / 1'000'000'000 + 1), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(picture).constData(), later, 0), 0);
  }
  drawPage(p);
  EXPECT_TRUE(near(slotColour(p, 1), Qt::blue));
  EXPECT_TRUE(near(p.thumbnailCache->read("IMG_0001.JPG").pixelColor(100, 80), Qt::blue));
}

TEST(ThumbnailIndex, SmallPicturesAreStretchedAndUnreadableOnesShowAnEmptyBox) {
  ProgramFixture f;
  fixtures::writeAll(f.programFolder + "/a-broken.jpg", "not a picture");
  savePicture(f.programFolder, "b-133x100.bmp", {133, 100}, Qt::red);
  savePicture(f.programFolder, "c-100x1000.bmp", {100, 1000}, Qt::red);
  savePicture(f.programFolder, "d-1000x90.bmp", {1000, 90}, Qt::red);
  savePicture(f.programFolder, "e-134x100.bmp", {134, 100}, Qt::blue);
  Program& p = start(f);
  EXPECT_EQ(cacheFiles(f), QStringList{"e-134x100.bmp"});
  EXPECT_EQ(shownSlots(p), 5);
  EXPECT_EQ(caption(p, 1), "a-broken.jpg");
  const QImage broken = window(p).thumbnailImages[0]->image();
  EXPECT_EQ(broken.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(broken.pixelColor(66, 50), QColor(Qt::white));
  for (int slot : {2, 3, 4}) {
    const QImage stretched = window(p).thumbnailImages[size_t(slot - 1)]->image();
    EXPECT_TRUE(near(stretched.pixelColor(132, 99), Qt::red)) << slot;
  }
  EXPECT_TRUE(near(slotColour(p, 5), Qt::blue));
}

TEST(ThumbnailIndex, ClicksSelectOrCloseAndRotateModeKeepsTheWindowOpen) {
  ProgramFixture f;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
    savePicture(f.programFolder, name, {320, 240}, Qt::red);
  Program& p = start(f);
  ThumbnailIndexWindow& w = window(p);

  p.thumbnailIndex->ShowThumbnailIndex();
  emit w.thumbnailReleased(2);
  EXPECT_EQ(p.state.CurrentPicturePath, f.programFolder + "/b.jpg");
  EXPECT_EQ(p.state.PictureIndex, 1);
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(p.state.ThumbnailsShowing);

  p.thumbnailIndex->ShowThumbnailIndex();
  emit w.mouseReleased();  // the background: closes without a change
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(p.state.CurrentPicturePath, f.programFolder + "/b.jpg");

  p.thumbnailIndex->ShowThumbnailIndex();
  w.CheckRotate->setChecked(true);
  emit w.thumbnailReleased(3);
  EXPECT_EQ(probePicture(f.programFolder + "/c.jpg").size, QSize(240, 320)) << "not turned";
  EXPECT_EQ(probePicture(f.programFolder + "/b.jpg").size, QSize(320, 240));
  EXPECT_TRUE(w.isVisible());
  emit w.captionPressed(3);  // a caption selects even in rotate mode
  EXPECT_EQ(p.state.CurrentPicturePath, f.programFolder + "/c.jpg");
  EXPECT_FALSE(w.isVisible());

  p.thumbnailIndex->ShowThumbnailIndex();
  emit w.mouseReleased();
  EXPECT_FALSE(w.CheckRotate->isChecked()) << "closing leaves rotate mode";
}

TEST(ThumbnailIndex, NoCacheOnTheCdProfileAndNothingWrittenElsewhere) {
  ProgramFixture f;
  fixtures::takeProbeNames(f.programFolder);  // the probe finds no name: CD profile
  savePicture(f.programFolder, "a.jpg", {640, 480}, Qt::red);
  Program& p = start(f);
  ASSERT_TRUE(p.state.UsingCdSettings);
  EXPECT_TRUE(near(slotColour(p, 1), Qt::red)) << "made from the picture";
  EXPECT_FALSE(QFileInfo::exists(f.programFolder + "/thumbnails"));
  QStringList files;  // every file under the program folder
  for (QDirIterator it(f.programFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
       it.hasNext();)
    files << QDir(f.programFolder).relativeFilePath(it.next());
  EXPECT_EQ(files, QStringList{"a.jpg"});
}

TEST(ThumbnailIndex, TheTopEdgeOpensItAtTheNextTickAlsoBeforeTheFirstClick) {
  InputFixture f;
  f.state().ClickArmed = true;
  f.platform.cursor = QPoint(400, 2);
  f.tick();
  EXPECT_TRUE(f.state().ThumbnailsShowing);
  EXPECT_TRUE(f.program->thumbnailIndexWindow->isVisible());
}

// The page comes up at once: its missing thumbnails show as empty boxes under their names, and
// the pictures are decoded on the workers, whose results the event loop brings in.
TEST(ThumbnailIndex, MissingThumbnailsAreMadeByTheWorkersAndShownAsTheyArrive) {
  ProgramFixture f;
  savePicture(f.programFolder, "a.jpg", {640, 480}, Qt::red);
  savePicture(f.programFolder, "b.jpg", {640, 480}, Qt::blue);
  Program& p = start(f);
  QFile::remove(f.programFolder + "/thumbnails/b.jpg");
  p.thumbnailCache->refresh();
  p.thumbnailIndex->DrawThumbnailPage();
  EXPECT_TRUE(near(slotColour(p, 1), Qt::red)) << "read back from the cache";
  EXPECT_EQ(slotColour(p, 2), QColor(Qt::white)) << "not decoded on this thread";
  EXPECT_EQ(caption(p, 2), "b.jpg");
  EXPECT_TRUE(p.thumbnailIndex->MakingPageThumbnails());
  p.thumbnailIndex->FinishPageThumbnails();
  EXPECT_TRUE(near(slotColour(p, 2), Qt::blue));
  EXPECT_TRUE(QFileInfo::exists(f.programFolder + "/thumbnails/b.jpg"));

  // A page turned before the results came never shows them in the wrong slot.
  for (int i = 0; i < 16; ++i)
    savePicture(f.programFolder, QString("c%1.jpg").arg(i, 2, 10, QChar('0')), {640, 480},
                Qt::green);
  QDir(f.programFolder + "/thumbnails").removeRecursively();
  p.slide->ListPictures();
  p.thumbnailCache->prepare(p.state.PictureFolder, p.slide->pictureFiles);
  p.thumbnailIndex->BuildThumbnailIndex();
  p.state.ThumbScrollPos = 2;
  p.thumbnailIndex->DrawThumbnailPage();
  p.thumbnailIndex->FinishPageThumbnails();
  EXPECT_EQ(caption(p, 1), "c14.jpg");
  EXPECT_TRUE(near(slotColour(p, 1), Qt::green));
  EXPECT_TRUE(near(slotColour(p, 2), Qt::green));
}

// A "thumbnails" folder that was there before the program may hold the user's own files,
// pictures and bitmaps of a thumbnail's size among them: none is pruned, read as a thumbnail
// or replaced by one; only the program's own stale thumbnails go.
TEST(ThumbnailIndex, OnlyThumbnailsOfOursArePrunedReadOrReplaced) {
  ProgramFixture f;
  const QString cache = f.programFolder + "/thumbnails";
  QDir().mkpath(cache);
  savePicture(f.programFolder, "my_holiday.jpg", {640, 480}, Qt::red);
  const QMap<QString, QByteArray> users = {
      {"my_holiday.jpg", corpus::jpegBytes({640, 480}, qRgb(0, 0, 255), false)},
      {"scan.bmp", corpus::bmpBytes({133, 100}, qRgb(0, 0, 255))},
      {"notes.txt", "the user's notes"},
  };
  for (auto it = users.begin(); it != users.end(); ++it)
    fixtures::writeAll(cache + "/" + it.key(), it.value());
  // Ours, of a picture no longer there.
  saveThumbnail(cache + "/gone.jpg", Qt::green, f.programFolder + "/my_holiday.jpg");
  Program& p = start(f);
  for (auto it = users.begin(); it != users.end(); ++it)
    EXPECT_EQ(fixtures::readAll(cache + "/" + it.key()), it.value()) << it.key().toStdString();
  EXPECT_FALSE(QFileInfo::exists(cache + "/gone.jpg"));
  EXPECT_TRUE(near(slotColour(p, 1), Qt::red)) << "made from the picture, not the user's file";
}

// A name is text: markup in it is shown as the characters it is made of.
TEST(ThumbnailIndex, CaptionsShowMarkupInNamesLiterally) {
  ProgramFixture f;
  const QList<corpus::Entry> entries = corpus::addMarkupNames(f.programFolder, 0);
  Program& p = start(f);
  ASSERT_EQ(shownSlots(p), entries.size());
  for (int slot = 1; slot <= entries.size(); ++slot) {
    const ThumbnailCaption& label = *window(p).thumbnailCaptions[size_t(slot - 1)];
    const QString text = label.text();
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(label.caption(), thumbnailCaption(p.slide->pictureFiles[slot - 1]));
    // Drawn as those characters: as wide as they are in the label's font, no picture, no
    // bold, no entity turned into its character.
    EXPECT_NEAR(label.sizeHint().width(), QFontMetrics(label.font()).horizontalAdvance(text), 8);
    EXPECT_LT(label.sizeHint().height(), 40);
  }
}

// Names made to deceive are shown so that they are seen for what they are, each caption on one
// line, and no caption reaches its neighbour, however wide its characters.
TEST(ThumbnailIndex, CaptionsShowWhatDeceivesOnOneLineAndNeverOverlap) {
  ProgramFixture f;
  const QList<corpus::Entry> entries = corpus::addDeceivingNames(f.programFolder, 0);
  ASSERT_TRUE(corpus::writeRaw(f.programFolder, "two\nlines.jpg",
                               corpus::jpegBytes({320, 240}, qRgb(0, 0, 255), false)));
  Program& p = start(f);
  ASSERT_EQ(shownSlots(p), entries.size() + 1);
  const auto& labels = window(p).thumbnailCaptions;
  const int limit = twipsToPixels(captionWidthLimit());
  QStringList captions;
  for (int slot = 1; slot <= shownSlots(p); ++slot) {
    const ThumbnailCaption& label = *labels[size_t(slot - 1)];
    const QString text = label.text();
    SCOPED_TRACE(text.toStdString());
    captions << label.caption();
    EXPECT_EQ(displayPath(text), text) << "nothing left that is not seen as itself";
    EXPECT_LT(label.height(), 2 * QFontMetrics(label.font()).height()) << "one line";
    EXPECT_LE(label.width(), limit);
    if (slot % kSlotsPerRow != 0 && slot < shownSlots(p))
      EXPECT_LT(label.geometry().right(), labels[size_t(slot)]->geometry().left());
  }
  const QString all = captions.join(' ');
  for (const char* shown : {"\\u202Efdp.jpg", "\\u2067", "\\u200B", "two\u240Alines.jpg"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(shown))) << shown;
}

// On a screen drawn larger than the design the index's thumbnails are made at the size their
// slots are shown at (240 x 180 on 1920 x 1080) and cached beside the design's 133 x 100 ones,
// in a folder of their own: neither screen ever shows the other's thumbnails enlarged or
// reduced, and each finds its own again.
TEST(ThumbnailIndex, EachScreenSizeHasThumbnailsMadeAtTheSizeItShowsThem) {
  ProgramFixture f(QSize(1920, 1080));
  savePicture(f.programFolder, "photo.jpg", {1600, 1200}, Qt::green);
  QDir().mkpath(f.programFolder + "/thumbnails");
  saveThumbnail(f.programFolder + "/thumbnails/photo.jpg", Qt::red,  // the design's own
                f.programFolder + "/photo.jpg");
  const QByteArray designThumbnail = fixtures::readAll(f.programFolder + "/thumbnails/photo.jpg");
  {
    Program& p = start(f);
    const ThumbnailSlot& slot = *window(p).thumbnailImages[0];
    EXPECT_EQ(slot.size(), QSize(240, 180));
    EXPECT_EQ(slot.image().size(), QSize(240, 180));
    EXPECT_TRUE(near(slot.image().pixelColor(200, 150), Qt::green));
    const QString cached = f.programFolder + "/thumbnails-240x180/photo.jpg";
    ASSERT_EQ(loadCachedThumbnail(cached).size(), QSize(240, 180));

    // Drawn again, the page is read from that cache: a thumbnail put there by hand shows.
    saveThumbnail(cached, Qt::blue, f.programFolder + "/photo.jpg", {240, 180});
    drawPage(p);
    EXPECT_EQ(slot.image().size(), QSize(240, 180));
    EXPECT_TRUE(near(slot.image().pixelColor(200, 150), Qt::blue));
  }
  EXPECT_EQ(fixtures::readAll(f.programFolder + "/thumbnails/photo.jpg"), designThumbnail)
      << "the design's cache is left alone";

  f.program.reset();
  f.platform.screen = QSize(800, 600);
  Program& p = start(f);
  EXPECT_EQ(window(p).thumbnailImages[0]->image().size(), QSize(133, 100));
  EXPECT_TRUE(near(slotColour(p, 1), Qt::red)) << "the design's own thumbnail";
}

// The idle builder over a whole program: its order, the busy flags and the pictures it passes.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/startup.h"
#include "desktop/dialogcount.h"
#include "index/thumbnailbuilder.h"
#include "index/thumbnailindex.h"
#include "slide/slide.h"
#include "support/fixtures.h"
#include "thumbnails/thumbnailcache.h"
#include "thumbnails/thumbnailmark.h"

using fixtures::ProgramFixture;
using fixtures::savePicture;
using Pass = ThumbnailBuilder::Pass;

namespace {

// A started program whose cache was emptied after start-up drew the first page.
Program& startWithEmptyCache(ProgramFixture& f) {
  // The first page's thumbnails are finished before the cache files are deleted, so no drawing
  // that start-up began can refill the folder afterwards; refresh then makes the cache's name list
  // agree with the emptied folder, which every test here checks through cached().
  Program& p = f.make();
  p.startup->LoadMainWindow();
  p.thumbnailIndex->FinishPageThumbnails();
  QDir cache(f.programFolder + "/thumbnails");
  for (const QString& name : cache.entryList(QDir::Files)) cache.remove(name);
  p.thumbnailCache->refresh();
  return p;
}

// One pass, and the events until the thumbnail it started has been delivered.
Pass runPass(Program& p) {
  // RunIdlePass only starts a decode; the thumbnail is stored when its result is delivered as an
  // event, so the loop blocks on WaitForMoreEvents until making() turns false.
  const Pass pass = p.thumbnailBuilder->RunIdlePass();
  while (p.thumbnailBuilder->making())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return pass;
}

QStringList cached(Program& p) {
  return p.thumbnailCache->names();
}

}  // namespace

TEST(ThumbnailBuilder, MakesTheFirstMissingThumbnailOnePerPass) {
  ProgramFixture f;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
    savePicture(f.programFolder, name, {640, 480}, Qt::red);
  Program& p = startWithEmptyCache(f);
  // Passes follow the listing order, a then b then c, one thumbnail each; the fourth finds every
  // picture cached and answers NothingToDo.
  EXPECT_EQ(runPass(p), Pass::Started);
  EXPECT_EQ(cached(p), QStringList{"a.jpg"});
  EXPECT_EQ(p.state.ThumbIndex, 0);
  EXPECT_EQ(runPass(p), Pass::Started);
  EXPECT_EQ(cached(p), (QStringList{"a.jpg", "b.jpg"}));
  EXPECT_EQ(runPass(p), Pass::Started);
  EXPECT_EQ(runPass(p), Pass::NothingToDo);
  EXPECT_EQ(cached(p).size(), 3);
  // A 640x480 picture has the 4:3 shape of the box, so its thumbnail fills the whole 133x100 box.
  const QImage made = loadCachedThumbnail(f.programFolder + "/thumbnails/a.jpg");
  EXPECT_EQ(made.size(), QSize(133, 100));
}

TEST(ThumbnailBuilder, EachBusyFlagHoldsItBack) {
  ProgramFixture f;
  savePicture(f.programFolder, "a.jpg", {640, 480}, Qt::red);
  Program& p = startWithEmptyCache(f);
  // Each flag is raised alone and lowered again before the next, so every held-back pass is owed
  // to that one flag; once all are down the same picture is made.
  bool State::*const flags[] = {
      &State::ThumbnailsShowing, &State::Loading,           &State::ScreensaverActive,
      &State::ButtonHeld,        &State::KeyBusy,           &State::TransPreviewBusy,
      &State::ThumbFolderBusy,   &State::RebuildThumbnails, &State::SlideBusy};
  for (bool State::*flag : flags) {
    p.state.*flag = true;
    EXPECT_EQ(runPass(p), Pass::HeldBack);
    EXPECT_TRUE(cached(p).isEmpty());
    p.state.*flag = false;
  }
  EXPECT_EQ(runPass(p), Pass::Started);
  EXPECT_EQ(cached(p), QStringList{"a.jpg"});
}

TEST(ThumbnailBuilder, RestsWhileADialogIsUp) {
  ProgramFixture f;
  savePicture(f.programFolder, "a.jpg", {640, 480}, Qt::red);
  Program& p = startWithEmptyCache(f);
  {
    // The pass is held back only while this object lives; leaving the scope ends it, and the next
    // pass starts.
    const DialogOnScreen chooserUp;
    EXPECT_EQ(runPass(p), Pass::HeldBack);
  }
  EXPECT_EQ(runPass(p), Pass::Started);
}

// "Select Dir" empties the cache, then gives the slide the new folder: a picture of the old
// folder whose decoding started before and ends in between never reaches the cache, where the
// new folder's picture of the same name would be shown it.
TEST(ThumbnailBuilder, AResultArrivingWhileAnotherFolderIsChosenStaysOutOfTheCache) {
  // Both orders are tried: the cache is emptied and the result then delivered, or the cache is
  // emptied and the new folder listed before delivery.
  for (const bool folderChangedFirst : {false, true}) {
    SCOPED_TRACE(folderChangedFirst);
    ProgramFixture f;
    savePicture(f.programFolder, "IMG_0001.JPG", {640, 480}, Qt::red);
    const QString chosen = f.root.path() + "/card";
    QDir().mkpath(chosen);
    savePicture(chosen, "IMG_0001.JPG", {640, 480}, Qt::blue);
    Program& p = startWithEmptyCache(f);
    ASSERT_EQ(p.thumbnailBuilder->RunIdlePass(), Pass::Started);
    // Decoding is already over here, so all that is left of the pass is its delivery, which the
    // loop below runs only after the cache has changed.
    p.thumbnailBuilder->waitUntilDecoded();

    const QString cache = f.programFolder + "/thumbnails";
    p.thumbnailCache->empty();
    if (folderChangedFirst) {
      p.state.PictureFolder = chosen;
      p.slide->ListPictures();
    }
    while (p.thumbnailBuilder->making())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(QFileInfo::exists(cache + "/IMG_0001.JPG"));

    p.state.PictureFolder = chosen;
    p.slide->ListPictures();
    p.thumbnailIndex->BuildThumbnailIndex();
    p.thumbnailIndex->FinishPageThumbnails();
    // The old folder's picture is red and the chosen one's blue, so a blue pixel inside the
    // picture area shows the thumbnail came from the chosen folder.
    const QColor shown = p.thumbnailCache->read("IMG_0001.JPG").pixelColor(100, 80);
    EXPECT_TRUE(shown.blue() > 200 && shown.red() < 60) << shown.name().toStdString();
  }
}

TEST(ThumbnailBuilder, PicturesThatGetNoThumbnailDoNotHoldBackTheRest) {
  ProgramFixture f;
  savePicture(f.programFolder, "a-small.bmp", {133, 100}, Qt::red);
  fixtures::writeAll(f.programFolder + "/b-broken.jpg", "not a picture");
  savePicture(f.programFolder, "c.jpg", {640, 480}, Qt::red);
  Program& p = startWithEmptyCache(f);
  // The 133x100 bitmap is smaller than the box and the broken file cannot be read: each still
  // takes a started pass, yet neither leaves a thumbnail.
  EXPECT_EQ(runPass(p), Pass::Started);
  EXPECT_EQ(runPass(p), Pass::Started);
  EXPECT_TRUE(cached(p).isEmpty());
  EXPECT_EQ(runPass(p), Pass::Started);
  EXPECT_EQ(cached(p), QStringList{"c.jpg"});
  // Both failures are remembered, so once c.jpg is made nothing is left to try.
  EXPECT_EQ(runPass(p), Pass::NothingToDo);

  // In another folder the same names are tried afresh.
  const QString other = f.root.path() + "/other";
  QDir().mkpath(other);
  savePicture(other, "a-small.bmp", {640, 480}, Qt::red);
  p.state.PictureFolder = other;
  p.slide->ListPictures();
  // The cache still serves the first folder until it is prepared for the new one, so the builder
  // waits instead of storing under the wrong folder.
  EXPECT_EQ(runPass(p), Pass::NothingToDo) << "the cache holds another folder's thumbnails";
  ASSERT_TRUE(p.thumbnailCache->prepare(other, p.slide->pictureFiles));
  EXPECT_EQ(runPass(p), Pass::Started);
  EXPECT_TRUE(cached(p).contains("a-small.bmp"));
}

TEST(ThumbnailBuilder, MakesNothingWithoutACache) {
  ProgramFixture f;
  // With no name found the cache is never prepared, so no pass starts and the thumbnails folder is
  // never created.
  fixtures::takeProbeNames(f.programFolder);  // the probe finds no name: CD profile
  savePicture(f.programFolder, "a.jpg", {640, 480}, Qt::red);
  Program& p = f.make();
  p.startup->LoadMainWindow();
  EXPECT_EQ(runPass(p), Pass::NothingToDo);
  EXPECT_FALSE(QFileInfo::exists(f.programFolder + "/thumbnails"));
}

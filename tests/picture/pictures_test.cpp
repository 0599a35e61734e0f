#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>

#include "files/filelist.h"
#include "picture/pictureloader.h"
#include "support/fixtures.h"

using fixtures::savePicture;

TEST(FileList, NaturalOrderPatternsAndHiddenFiles) {
  QTemporaryDir dir;
  for (const char* name : {"img10.jpg", "img2.JPG", "Img1.bmp", "a.gif", "b.jpeg", ".hidden.jpg",
                           "notes.txt", "photo.png", "noext", "c.WebP", "d.tif", "e.TIFF", "f.heic",
                           "g.HEIF", "h.avif", "i.jxl", "j.png.txt", "k.jxl.part"})
    fixtures::writeAll(dir.path() + "/" + name, "x");
  QDir(dir.path()).mkdir("folder.jpg");
  // A pipe named like a picture would hang whoever opened it; a broken link has no picture.
  ASSERT_EQ(mkfifo(QFile::encodeName(dir.path() + "/pipe.jpg").constData(), 0600), 0);
  QFile::link(dir.path() + "/missing.jpg", dir.path() + "/broken.jpg");
  EXPECT_EQ(listPictures(dir.path()),
            (QStringList{"a.gif", "b.jpeg", "c.WebP", "d.tif", "e.TIFF", "f.heic", "g.HEIF",
                         "h.avif", "i.jxl", "Img1.bmp", "img2.JPG", "img10.jpg", "photo.png"}));
  EXPECT_EQ(listFolder(dir.path(), "*.txt"), (QStringList{"j.png.txt", "notes.txt"}));
  EXPECT_EQ(listFolder(dir.path(), "*.*").size(), 17);
  EXPECT_TRUE(listFolder(dir.path() + "/missing", "*.*").isEmpty());
  EXPECT_TRUE(listFolder(QString(), "*.*").isEmpty());
}

TEST(FileList, NaturalLessTable) {
  struct Case {
    const char* a;
    const char* b;
  };
  for (const Case& c : {Case{"a2", "a10"}, Case{"A", "b"}, Case{"x007", "x8"}, Case{"B", "b"},
                        Case{"pic", "pic1"}, Case{"9", "a"}})
    EXPECT_TRUE(naturalLess(c.a, c.b) && !naturalLess(c.b, c.a)) << c.a << " < " << c.b;
}

TEST(PictureLoader, RecognisesByContentAndReducesOnRequest) {
  QTemporaryDir dir;
  // A JPEG under a .bmp name still reads.
  const QString path = savePicture(dir.path(), "really-a-jpeg.bmp", {400, 300}, Qt::red, "JPG");
  const PictureInfo info = probePicture(path);
  ASSERT_TRUE(info.readable);
  EXPECT_EQ(info.size, QSize(400, 300));
  EXPECT_EQ(loadPicture(path).size(), QSize(400, 300));
  EXPECT_EQ(loadPicture(path, {101, 77}).size(), QSize(101, 77));
  // A larger target than the picture gives the picture at its own size.
  EXPECT_EQ(loadPicture(path, {800, 600}).size(), QSize(400, 300));
}

TEST(PictureLoader, ShowsPicturesUprightByTheirOrientation) {
  QTemporaryDir dir;
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  fixtures::flatPicture({200, 100}, Qt::white).save(&buffer, "JPG", 95);
  const QString path = dir.path() + "/turned.jpg";
  fixtures::writeAll(path, fixtures::withExifOrientation(jpeg, 6));  // turn clockwise to view

  EXPECT_EQ(probePicture(path).size, QSize(100, 200));
  const QImage upright = loadPicture(path);
  ASSERT_EQ(upright.size(), QSize(100, 200));
  // The marker of the top-left corner is now at the top right.
  EXPECT_LT(qGray(upright.pixel(95, 3)), 60);
  EXPECT_GT(qGray(upright.pixel(3, 3)), 200);
  EXPECT_EQ(loadPicture(path, {50, 100}).size(), QSize(50, 100));
}

// A JPEG's EXIF thumbnail serves the index when it is at least as large as the box and has the
// photo's proportions, turned as the photo is; otherwise the photo is decoded.
TEST(PictureLoader, ExifThumbnailServesWhenLargeEnough) {
  const auto jpegOf = [](QSize size, QColor colour) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    fixtures::flatPicture(size, colour).save(&buffer, "JPG", 95);
    return bytes;
  };
  QTemporaryDir dir;
  const QByteArray photo = jpegOf({400, 200}, Qt::white);
  const struct {
    const char* name;
    QByteArray thumbnail;
    QSize target;
    bool fromThumbnail;
  } cases[] = {
      {"large-enough.jpg", jpegOf({160, 80}, Qt::green), {80, 160}, true},
      {"too-small.jpg", jpegOf({160, 80}, Qt::green), {100, 200}, false},
      {"banded.jpg", jpegOf({160, 120}, Qt::green), {40, 80}, false},
      {"none.jpg", {}, {40, 80}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.path() + "/" + c.name;
    fixtures::writeAll(path, fixtures::withExifOrientation(photo, 6, c.thumbnail));
    PictureFile file(path);
    const QImage image = file.loadPreview(c.target);
    ASSERT_EQ(image.size(), c.target);
    const QColor centre = image.pixelColor(c.target.width() / 2, c.target.height() / 2);
    EXPECT_EQ(centre.green() > 200 && centre.red() < 60, c.fromThumbnail)
        << centre.name().toStdString();
    // Turned as the photo: the marked corner (top left as stored) is at the top right.
    EXPECT_LT(qGray(image.pixel(c.target.width() - 3, 3)), 60);
    EXPECT_GT(qGray(image.pixel(3, 3)), 100);
    EXPECT_EQ(
        file.load(c.target).pixelColor(c.target.width() / 2, c.target.height() / 2).red() > 200,
        true)
        << "the slide's load is the photo";
  }
}

TEST(PictureLoader, RefusesBadFiles) {
  QTemporaryDir dir;
  const QString empty = dir.path() + "/empty.jpg";
  fixtures::writeAll(empty, "");
  const QString garbage = dir.path() + "/garbage.gif";
  fixtures::writeAll(garbage, QByteArray(5000, '\x5a'));
  // A BMP header announcing 30000 x 30000 pixels, with no pixels behind it.
  QByteArray huge("BM", 2);
  huge += QByteArray(12, '\0');
  auto le32 = [](quint32 v) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(v, bytes.data());
    return bytes;
  };
  huge += le32(40) + le32(30000) + le32(30000);
  huge += QByteArray("\x01\0\x18\0", 4) + QByteArray(24, '\0');
  const QString absurd = dir.path() + "/absurd.bmp";
  fixtures::writeAll(absurd, huge);
  // A JPEG cut in half still decodes what it has or fails; either way nothing crashes.
  const QString whole = savePicture(dir.path(), "whole.jpg", {640, 480}, Qt::blue);
  const QString cut = dir.path() + "/cut.jpg";
  fixtures::writeAll(cut, fixtures::readAll(whole).left(300));

  for (const QString& path : {empty, garbage, absurd, dir.path() + "/missing.jpg"}) {
    EXPECT_FALSE(probePicture(path).readable) << path.toStdString();
    EXPECT_TRUE(loadPicture(path, {100, 100}).isNull()) << path.toStdString();
  }
  loadPicture(cut, {64, 48});
  EXPECT_FALSE(pictureSizeAcceptable({20001, 10}));
  EXPECT_FALSE(pictureSizeAcceptable({20000, 15000}));  // 300 megapixels
  EXPECT_TRUE(pictureSizeAcceptable({20000, 12500}));
}

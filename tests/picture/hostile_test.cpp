// Folders the user did not make: names that are not UTF-8, FIFOs, devices and links to them,
// decompression bombs of every readable format, and odd but valid bitmaps.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>

#include "codecs/decodebudget.h"
#include "codecs/jpegdecode.h"
#include "corpus/corpus.h"
#include "files/filelist.h"
#include "files/filenames.h"
#include "files/regularfile.h"
#include "picture/pictureloader.h"
#include "support/fixtures.h"

namespace {

QString pathOf(const QTemporaryDir& dir, const QByteArray& name) {
  return dir.path() + "/" + decodedFileName(name);
}

QString put(const QTemporaryDir& dir, const QByteArray& name, const QByteArray& bytes) {
  corpus::writeRaw(dir.path(), name, bytes);
  return pathOf(dir, name);
}

bool closeTo(QRgb a, QRgb b) {
  return qAbs(qRed(a) - qRed(b)) <= 12 && qAbs(qGreen(a) - qGreen(b)) <= 12 &&
         qAbs(qBlue(a) - qBlue(b)) <= 12;
}

// A FIFO and the names that lead to it, with a few other things that are not regular files.
struct SpecialFiles {
  fixtures::ScratchDir dir;
  QStringList names = {"fifo.jpg", "link-to-fifo.jpg", "zero.jpg", "folder.gif", "dangling.bmp"};
  SpecialFiles() {
    const QByteArray folder = QFile::encodeName(dir.path());
    ::mkfifo(folder + "/fifo.jpg", 0600);
    ::symlink(folder + "/fifo.jpg", folder + "/link-to-fifo.jpg");
    ::symlink("/dev/zero", folder + "/zero.jpg");
    ::mkdir(folder + "/folder.gif", 0700);
    ::symlink("/nonexistent", folder + "/dangling.bmp");
  }
};

}  // namespace

TEST(FileNames, BytesThatAreNotUtf8GoBackToTheSameBytes) {
  const QByteArray names[] = {
      "plain.jpg",   "ümlaut 日本語.jpg",      "latin1-\xE9t\xE9.jpg", "\xFF\xFE",
      "\x80start",   "cut-\xE6\x97",           "overlong-\xC0\xAF",    "surrogate-\xED\xA0\x80",
      "emoji-😀.gif", "above-\xF4\x90\x80\x80",
  };
  for (const QByteArray& bytes : names) {
    const QString name = decodedFileName(bytes);
    EXPECT_EQ(encodedPath(name), bytes) << bytes.toHex().constData();
    EXPECT_EQ(displayPath(name).toUtf8().contains("\xEF\xBF\xBD"),
              QString::fromUtf8(bytes).toUtf8() != bytes)
        << bytes.toHex().constData();
  }
  EXPECT_EQ(decodedFileName("ümlaut 日本語.jpg"), QString::fromUtf8("ümlaut 日本語.jpg"));
}

// Names made to deceive: what would not be seen as itself is shown so that it is. Every other
// character, from any script, is shown as it is.
TEST(FileNames, WhatWouldDeceiveIsShownVisibly) {
  const struct {
    const char16_t* name;
    const char16_t* shown;
  } cases[] = {
      {u"invoice\u202Efdp.jpg", u"invoice\\u202Efdp.jpg"},  // reads "invoicegpj.pdf"
      {u"a\u202Ab\u202Bc\u202Cd\u202De.jpg", u"a\\u202Ab\\u202Bc\\u202Cd\\u202De.jpg"},
      {u"\u2066x\u2067y\u2068z\u2069.jpg", u"\\u2066x\\u2067y\\u2068z\\u2069.jpg"},
      {u"\u200Eltr\u200Frtl\u061Calm.jpg", u"\\u200Eltr\\u200Frtl\\u061Calm.jpg"},
      {u"same\u200B\u200C\u200D\u2060\uFEFF.jpg", u"same\\u200B\\u200C\\u200D\\u2060\\uFEFF.jpg"},
      {u"line\nbreak\r.jpg", u"line\u240Abreak\u240D.jpg"},
      {u"tab\there\u007F.jpg", u"tab\u2409here\u2421.jpg"},
      {u"sep\u2028par\u2029nel\u0085.jpg", u"sep\\u2028par\\u2029nel\\u0085.jpg"},
      {u"tag\U000E0041.jpg", u"tag\\uE0041.jpg"},
      {u"ümlaut 日本語 עברית 😀.jpg", u"ümlaut 日本語 עברית 😀.jpg"},
      {u"\\u202E plain.jpg", u"\\u202E plain.jpg"},
  };
  for (const auto& c : cases) {
    const QString name = QString::fromUtf16(c.name);
    EXPECT_EQ(displayPath(name), QString::fromUtf16(c.shown)) << name.toStdString();
    EXPECT_EQ(decodedFileName(encodedPath(name)), name) << "the name itself stays";
  }
  EXPECT_EQ(displayPath(decodedFileName("caf\xe9\n.jpg")),
            QString::fromUtf16(u"caf\uFFFD\u240A.jpg"));
}

TEST(FileList, ListsNamesThatAreNotUtf8AndTheyLoad) {
  fixtures::ScratchDir dir;
  const QRgb colour = corpus::paletteColour(3);
  const QString path = put(dir, "latin1-\xE9t\xE9.jpg", corpus::jpegBytes({64, 48}, colour, false));
  put(dir, "plain.jpg", corpus::jpegBytes({64, 48}, colour, false));
  const QStringList names = listPictures(dir.path());
  ASSERT_EQ(names.size(), 2);
  EXPECT_EQ(dir.path() + "/" + names[0], path);
  const QImage image = loadPicture(path, {32, 24});
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(closeTo(image.pixel(20, 20), colour));
}

TEST(FileList, LeavesOutWhatIsNotARegularFileBehindAnyName) {
  SpecialFiles special;
  fixtures::writeAll(special.dir.path() + "/real.jpg", "x");
  ::symlink(QFile::encodeName(special.dir.path() + "/real.jpg"),
            QFile::encodeName(special.dir.path() + "/link-to-real.gif"));
  EXPECT_EQ(listPictures(special.dir.path()), (QStringList{"link-to-real.gif", "real.jpg"}));
}

// Opening a FIFO for reading waits for a writer that never comes: these must all return.
TEST(RegularFile, NothingButARegularFileIsOpenedAndNothingBlocks) {
  SpecialFiles special;
  for (const QString& name : special.names) {
    const QString path = special.dir.path() + "/" + name;
    EXPECT_FALSE(openRegularFile(path)) << name.toStdString();
    EXPECT_FALSE(probePicture(path).readable) << name.toStdString();
    EXPECT_TRUE(loadPicture(path, {64, 48}).isNull()) << name.toStdString();
  }
  fixtures::writeAll(special.dir.path() + "/real.jpg", "x");
  EXPECT_TRUE(openRegularFile(special.dir.path() + "/real.jpg"));
}

TEST(PictureLoader, TopDownAndOddBitmapsShow) {
  fixtures::ScratchDir dir;
  const corpus::BmpForm forms[] = {{24, true}, {1},  {8, false, true},
                                   {16},       {32}, {24, false, false, true}};
  for (const corpus::BmpForm& form : forms) {
    SCOPED_TRACE(form.bitsPerPixel);
    SCOPED_TRACE(form.topDown);
    const QRgb colour = corpus::paletteColour(form.bitsPerPixel);
    const QString path = put(dir, "odd.bmp", corpus::bmpBytes({80, 64}, colour, form));
    const PictureInfo info = probePicture(path);
    ASSERT_TRUE(info.readable);
    EXPECT_EQ(info.size, QSize(80, 64));
    const QImage image = loadPicture(path, {40, 32});
    ASSERT_EQ(image.size(), QSize(40, 32));
    EXPECT_LT(qGray(image.pixel(1, 1)), 40);  // the black corner is at the top left
    EXPECT_TRUE(closeTo(image.pixel(30, 24), colour));
  }
}

// A bitmap cut short shows what it holds and black for the rest, never the memory a picture
// read before it left behind; one whose pixels would start past its end is not read at all.
TEST(PictureLoader, CutBitmapsShowBlackWhereTheyEnd) {
  fixtures::ScratchDir dir;
  const QRgb before = corpus::paletteColour(7), colour = corpus::paletteColour(9);
  const QSize size(80, 64);
  struct Case {
    const char* name;
    corpus::BmpForm form;
    int keptRow, missingRow;  // rows of the picture as shown
  };
  for (const Case& c : {Case{"bottom-up.bmp", {24, false}, 60, 4},
                        Case{"top-down.bmp", {24, true}, 4, 60}, Case{"32-bit.bmp", {32}, 60, 4}}) {
    SCOPED_TRACE(c.name);
    const QByteArray whole = corpus::bmpBytes(size, colour, c.form);
    const QString path = put(dir, c.name, whole.left(whole.size() / 2 + 100));
    const QString earlier = put(dir, "earlier.bmp", corpus::bmpBytes(size, before, c.form));
    ASSERT_FALSE(loadPicture(earlier).isNull());
    ASSERT_TRUE(probePicture(path).readable);
    const QImage image = loadPicture(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), size);
    EXPECT_TRUE(closeTo(image.pixel(70, c.keptRow), colour));
    EXPECT_EQ(image.pixel(70, c.missingRow), qRgb(0, 0, 0));
  }
  QByteArray pastEnd = corpus::bmpBytes(size, colour);
  qToLittleEndian<quint32>(0x7FFFF0, pastEnd.data() + 10);
  const QString path = put(dir, "past-end.bmp", pastEnd);
  EXPECT_FALSE(probePicture(path).readable);
  EXPECT_TRUE(loadPicture(path).isNull());
}

// Each bomb is refused from its header; loaded after an ordinary picture, since a limit that
// one picture raised once held for every later one.
TEST(PictureLoader, BombsOfEveryFormatAreRefusedFromTheHeader) {
  fixtures::ScratchDir dir;
  const QString ordinary =
      put(dir, "ordinary.bmp", corpus::bmpBytes({800, 600}, corpus::paletteColour(1)));
  const std::pair<const char*, QByteArray> bombs[] = {
      {"screen.gif", corpus::gifClaiming({19999, 12000})},
      {"png-named.jpg", corpus::pngBomb({19999, 12000})},
      {"progressive.jpg", corpus::jpegClaiming({19999, 12499}, true)},
      {"progressive-16000.jpg", corpus::jpegClaiming({16000, 12000}, true)},
      {"header.bmp", corpus::bmpClaiming({19999, 12000})},
      {"run-length.bmp", corpus::bmpClaiming({19999, 12000}, {8, false, true})},
      {"too-wide.gif", corpus::gifClaiming({20001, 1})},
      {"65535.jpg", corpus::jpegClaiming({65535, 65535}, false)},
  };
  for (const auto& [name, bytes] : bombs) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(loadPicture(ordinary, {400, 300}).isNull());
    const QString path = put(dir, name, bytes);
    EXPECT_FALSE(probePicture(path).readable);
    EXPECT_TRUE(loadPicture(path, {1896, 1052}).isNull());
    EXPECT_TRUE(loadPicture(path).isNull());
  }
}

// A GIF is decoded onto its whole screen, which may be far larger than its one frame: the
// screen is its size, for the budget and for showing it reduced. Both found by fuzzing.
TEST(PictureLoader, AGifIsAsLargeAsItsScreenNotItsFrame) {
  fixtures::ScratchDir dir;
  const QByteArray smallFrameOnAHugeScreen = QByteArray::fromBase64(
      "R0lGODlhH07gLoAAAP8AAAAAACwAAAAHBwcHBwcHBwcHBwcHBwcHOAAAAAAAAOAuAAICRAEAOw==");
  const QString path = put(dir, "huge-screen.gif", smallFrameOnAHugeScreen);
  EXPECT_FALSE(probePicture(path).readable);
  EXPECT_TRUE(loadPicture(path, {97, 61}).isNull());

  // A tall screen under a flat frame is the picture's size: it is shown reduced like any other.
  const QString tall =
      put(dir, "tall-screen.gif",
          QByteArray::fromBase64("R0lGODlhHwUjLoAAAP8IAAAAACwA/woAH04FAAAARAEAOw=="));
  EXPECT_EQ(probePicture(tall).size, QSize(1311, 11811));
  EXPECT_EQ(loadPicture(tall, {97, 61}).size(), QSize(97, 61));
}

TEST(PictureLoader, BudgetFollowsWhatEachDecodeKeepsInMemory) {
  // A camera's 4:2:0 progressive 48-megapixel photo: its coefficients, 2 bytes a sample.
  QBuffer progressive;
  progressive.setData(corpus::jpegClaiming({8000, 6000}, true));
  progressive.open(QIODevice::ReadOnly);
  const auto header = readJpegHeader(progressive);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->bufferedBytes, 8000LL * 6000 * 3 / 2 * 2);
  EXPECT_LE(header->bufferedBytes, kJpegBufferBudget);

  QBuffer baseline;
  baseline.setData(corpus::jpegClaiming({19999, 12499}, false));
  baseline.open(QIODevice::ReadOnly);
  EXPECT_EQ(readJpegHeader(baseline)->bufferedBytes, 0);  // decoded row by row

  EXPECT_TRUE(wholeDecodeFits({5000, 5000}));
  EXPECT_FALSE(wholeDecodeFits({6000, 6000}));
}

TEST(PictureLoader, LargeRealPhotosStillShow) {
  fixtures::ScratchDir dir;
  struct Photo {
    const char* name;
    QSize size;
    bool progressive;
  };
  const Photo photos[] = {{"48mp-progressive.jpg", {8000, 6000}, true},
                          {"100mp-baseline.jpg", {12500, 8000}, false}};
  for (const Photo& p : photos) {
    SCOPED_TRACE(p.name);
    const QRgb colour = corpus::paletteColour(p.progressive ? 7 : 9);
    const QString path = dir.path() + "/" + p.name;
    ASSERT_TRUE(corpus::writePhoto(path, p.size, colour, p.progressive));
    EXPECT_EQ(probePicture(path).size, p.size);
    const QImage image = loadPicture(path, {1896, 1213});
    ASSERT_EQ(image.size(), QSize(1896, 1213));
    EXPECT_TRUE(closeTo(image.pixel(1000, 800), colour));
    QFile::remove(path);
  }
}

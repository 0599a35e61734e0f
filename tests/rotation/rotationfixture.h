#pragma once
// A whole program with its index open, pictures to turn, and what the tests read back: the
// pixels turned by hand, the facts in a JPEG's header and the files of a folder.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>

#include "app/startup.h"
#include "index/thumbnailindex.h"
#include "index/thumbnailindexwindow.h"
#include "index/thumbnailslot.h"
#include "picture/pictureloader.h"
#include "rotation/rotatestrip.h"
#include "slide/slide.h"
#include "support/fixtures.h"
#include "writers/jpegencode.h"

namespace fixtures {

// Blocks of 8 x 6, each of its own colour, so that a block out of place shows at once.
inline QImage colourBlocks(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const int column = x * 8 / size.width(), row = y * 6 / size.height();
      image.setPixel(x, y, qRgb(20 + 30 * column, 20 + 40 * row, (column + row) % 2 ? 220 : 30));
    }
  return image;
}

// The quarter turns worked out pixel by pixel, independently of the code under test.
inline QImage turnedByHand(const QImage& picture, bool clockwise) {
  const QImage in = picture.convertToFormat(QImage::Format_RGB32);
  QImage out(in.height(), in.width(), QImage::Format_RGB32);
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      if (clockwise)
        out.setPixel(in.height() - 1 - y, x, in.pixel(x, y));
      else
        out.setPixel(y, in.width() - 1 - x, in.pixel(x, y));
    }
  return out;
}

// The largest difference of any colour channel of any pixel; 255 when the sizes differ.
inline int largestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 255;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int largest = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int i = 0; i < x.width(); ++i)
      largest =
          std::max({largest, std::abs(qRed(p[i]) - qRed(q[i])),
                    std::abs(qGreen(p[i]) - qGreen(q[i])), std::abs(qBlue(p[i]) - qBlue(q[i]))});
  }
  return largest;
}

inline bool saveJpeg(const QString& path, const QImage& image, int quality = 100) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && writeJpeg(file, image, {quality, false});
}

// What the header of a JPEG file says, read from its markers up to the first scan.
struct JpegFacts {
  bool progressive = false;
  int firstQuantiser = -1;  // of the first table: 1 at quality 100, 8 at 75, 16 at 50
  bool comment = false;
  bool app1 = false;  // where EXIF, and so an orientation, would be
};

inline JpegFacts jpegFacts(const QString& path) {
  const QByteArray bytes = readAll(path);
  JpegFacts facts;
  for (qsizetype at = 2; at + 4 <= bytes.size() && uchar(bytes[at]) == 0xFF;) {
    const uchar marker = uchar(bytes[at + 1]);
    if (marker == 0xDA) break;  // the first scan
    if (marker == 0xC2) facts.progressive = true;
    if (marker == 0xFE) facts.comment = true;
    if (marker == 0xE1) facts.app1 = true;
    if (marker == 0xDB && facts.firstQuantiser < 0) facts.firstQuantiser = uchar(bytes[at + 5]);
    at += 2 + ((uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3]));
  }
  return facts;
}

// Every file of a folder, hidden ones too, with its bytes.
inline QMap<QString, QByteArray> folderContents(const QString& folder) {
  QMap<QString, QByteArray> contents;
  for (const QString& name :
       QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    contents[name] = readAll(folder + "/" + name);
  return contents;
}

inline QStringList filesIn(const QString& folder) {
  return folderContents(folder).keys();
}

struct RotationFixture : ProgramFixture {
  // Starts the program on the program folder's pictures, shows slides without effects, and
  // opens the index.
  Program& start() {
    Program& p = make();
    p.startup->LoadMainWindow();
    p.thumbnailIndex->FinishPageThumbnails();
    p.state.TransitionMode = TransitionPolicy::None;  // a fresh start has none, and shows nothing
    p.thumbnailIndex->ShowThumbnailIndex();
    return p;
  }
  QString path(const QString& name) const { return programFolder + "/" + name; }
  ThumbnailIndexWindow& index() { return *program->thumbnailIndexWindow; }
  RotateStrip& strip() { return *program->rotateStrip; }

  void rotateMode(bool on) { index().CheckRotate->setChecked(on); }
  // A left click on the thumbnail image of a slot, as the mouse gives it; the page it draws
  // again has its thumbnails made before this returns.
  void clickThumbnail(int slot) {
    click(index().thumbnailImages[size_t(slot - 1)]);
    program->thumbnailIndex->FinishPageThumbnails();
  }
  void click(QWidget* widget) {
    const QPointF at(widget->width() / 2, widget->height() / 2);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
  }
  // The slide bitmap the page view shows.
  QImage slide() {
    program->slide->WriteSlideFiles();  // as the program's end leaves it
    return fixtures::readImage(program->paths.slidePicture());
  }
};

}  // namespace fixtures

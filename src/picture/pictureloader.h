#pragma once
// The one place a picture file is read. Pictures are recognised by content, shown upright as
// their EXIF orientation says, refused when the header announces an absurd size or a decode
// beyond the memory budget, and decoded at a reduced size when they will be shown smaller.
// Only names that resolve to regular files are opened, and never in a way that could block.

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

#include "codecs/colourstage.h"
#include "codecs/picturekind.h"
#include "codecs/picturesize.h"

class QFile;

// Why a picture cannot be shown, in words a user understands (refusal.h says them).
enum class PictureRefusal {
  None,
  TooLarge,     // beyond the size guard or the memory budget
  Damaged,      // damaged or cut short
  UnknownKind,  // not a kind of picture this program reads
};

struct PictureInfo {
  bool readable = false;
  QSize size;  // upright size in pixels
  // Why it cannot be read; size is the size its header claims when it is too large.
  PictureRefusal refusal = PictureRefusal::Damaged;
  // Read with the header from the file opened once: its EXIF block ("Exif\0\0" on; empty
  // when none) and its modification time.
  QByteArray exif;
  QDateTime modified;
};

// A large JPEG can be decoded by two threads: sooner for the one picture, but more work in
// all, so whoever decodes many pictures side by side decodes each on one thread.
enum class DecodeThreads { UpToTwo, One };

// A picture file opened once: its header read and checked when it is opened, and each decode
// from that same open file, so the picture described is the one decoded (and no name is looked
// up twice). A picture that cannot be read says so in info() and loads as a null image.
class PictureFile {
 public:
  explicit PictureFile(const QString& path);
  ~PictureFile();
  PictureFile(PictureFile&&) noexcept;
  PictureFile& operator=(PictureFile&&) noexcept;

  const QString& path() const;
  PictureInfo info() const;
  // Why the picture cannot be shown: from its header, or from the last decode that failed.
  PictureRefusal refusal() const { return refusal_; }
  QSize claimedSize() const { return claimed_; }
  // The kind its first bytes say, whether or not it can be read.
  PictureKind kind() const { return kind_; }
  // The open file itself, for work that reads it its own way (the turn's checks and its JPEG
  // reader); null when no regular file could be opened. The next decode reads the header again.
  QFile* device();

  // Decodes the picture upright. With a valid target smaller than the picture, the result is
  // exactly target (smoothly resampled, decoded at reduced scale where the format allows it).
  // Null when the file cannot be read or the decode is beyond the memory budget. Its colours
  // are the screen's, or as colours asks (colourstage.h).
  QImage load(QSize target = QSize(), DecodeThreads threads = DecodeThreads::UpToTwo,
              PictureColours colours = PictureColours::Screen);
  // The same as load, from the picture's own embedded preview when it has one at least as
  // large as target (for the thumbnail index and the folder chooser; never the slide).
  QImage loadPreview(QSize target, DecodeThreads threads = DecodeThreads::UpToTwo,
                     PictureColours colours = PictureColours::Screen);
  // The whole picture upright at full resolution, however large, as long as the size guard and
  // the budget for work accept it: for work on every pixel, such as turning it. Its colours
  // are the file's own unless asked otherwise.
  QImage loadFull(PictureColours colours = PictureColours::AsStored);

 private:
  struct Opened;
  QImage decode(QSize target, bool twoThreads, bool forWork, PictureColours colours);

  QString path_;
  std::unique_ptr<QFile> file_;     // null when no regular file could be opened
  std::unique_ptr<Opened> opened_;  // null when the picture cannot be read
  PictureKind kind_ = PictureKind::Unknown;
  PictureRefusal refusal_ = PictureRefusal::Damaged;
  QSize claimed_;  // the size the header claims, once it is read
};

// The same for one question about a picture named path.
PictureInfo probePicture(const QString& path);
QImage loadPicture(const QString& path, QSize target = QSize(),
                   DecodeThreads threads = DecodeThreads::UpToTwo,
                   PictureColours colours = PictureColours::Screen);
QImage loadFullPicture(const QString& path);
// The picture (or its own preview) within box, its proportions kept.
QImage loadPicturePreview(const QString& path, QSize box);

#include "picture/pictureloader.h"

#include "base/log.h"
#include "codecs/decodebudget.h"
#include "codecs/decodecancel.h"
#include "codecs/imagebytes.h"
#include "codecs/picturedecoder.h"
#include "files/filenames.h"
#include "files/regularfile.h"

// Every picture goes the same way: the file opened once, its kind told from its first bytes,
// the header read by the decoder of that kind (picturedecoder.h) and checked against the size
// guard and the memory budget before any pixel is decoded, then the decode from the same open
// file, taking turns with other large decodes, and the result reduced to the size asked.

namespace {

// Whether a picture of upright size full is shown reduced to target.
bool reduces(QSize full, QSize target) {
  return target.isValid() && !target.isEmpty() && target.width() <= full.width() &&
         target.height() <= full.height() && target != full;
}

// The size a picture is decoded at least at for target: invalid for the whole picture.
QSize decodedAtLeast(QSize full, QSize target) {
  return reduces(full, target) ? target : QSize();
}

// The memory a decode of at least atLeast takes.
qint64 decodeBytes(const PictureDecoder& decoder, const CodecHeader& header, QSize atLeast) {
  return decoder.decodeBytesAt ? decoder.decodeBytesAt(header, atLeast) : header.decodeBytes;
}

// The smallest size a picture is shown at, for a check that does not know the size.
constexpr QSize kLeastShown(1, 1);

void refuse(const QString& path, const char* why) {
  qCWarning(lcKavel) << "picture refused:" << displayPath(path) << why;
}

// Whether a decode to target (invalid: whole) of a picture with this header fits the budget.
bool withinBudget(const QString& path, const PictureDecoder& decoder, const CodecHeader& header,
                  QSize target, bool forWork) {
  const qint64 budget = forWork ? decoder.workBudget : decoder.showBudget;
  if (decodeBytes(decoder, header, decodedAtLeast(header.size, target)) <= budget) return true;
  refuse(path, "decode beyond the memory budget");
  return false;
}

}  // namespace

// The open file, the decoder of its kind and its header, once the header has passed the
// checks. A decode may use up what the header read built (Qt's reader reads on from where it
// stands): the header is read again from the same file before another.
struct PictureFile::Opened {
  QFile& file;
  const PictureDecoder* decoder = nullptr;
  CodecHeader header;
  QDateTime modified;
  bool decoded = false;
};

PictureFile::PictureFile(const QString& path)
    : path_(path), file_(openRegularFile(path, QIODevice::Unbuffered)) {
  if (!file_) return;
  QFile* file = file_.get();
  const QByteArray head = file->peek(kCodecSniffBytes);
  kind_ = pictureKindOf(head);
  const PictureDecoder& decoder = pictureDecoderFor(head);
  std::optional<CodecHeader> header = decoder.readHeader(*file);
  if (!header) {
    qCWarning(lcKavel) << "cannot read" << decoder.name << "picture header" << displayPath(path);
    if (kind_ == PictureKind::Unknown) refusal_ = PictureRefusal::UnknownKind;
    return;
  }
  claimed_ = header->size;
  refusal_ = PictureRefusal::TooLarge;
  if (!pictureSizeAcceptable(header->size)) {
    refuse(path, "size out of bounds");
    return;
  }
  if (!withinBudget(path, decoder, *header, kLeastShown, false)) return;
  refusal_ = PictureRefusal::None;
  // The open file is asked (fstat), not its name: the time is the picture's read here.
  const QDateTime modified = file->fileTime(QFileDevice::FileModificationTime);
  opened_ = std::make_unique<Opened>(Opened{*file, &decoder, std::move(*header), modified});
}

PictureFile::~PictureFile() = default;
PictureFile::PictureFile(PictureFile&&) noexcept = default;
PictureFile& PictureFile::operator=(PictureFile&&) noexcept = default;

const QString& PictureFile::path() const {
  return path_;
}

QFile* PictureFile::device() {
  if (opened_) opened_->decoded = true;  // whatever it is read for moves its position
  return file_.get();
}

PictureInfo PictureFile::info() const {
  if (!opened_) return {false, claimed_, refusal_, {}, {}};
  return {true, opened_->header.size, PictureRefusal::None, opened_->header.exif,
          opened_->modified};
}

QImage PictureFile::load(QSize target, DecodeThreads threads, PictureColours colours) {
  return decode(target, threads == DecodeThreads::UpToTwo, false, colours);
}

QImage PictureFile::loadPreview(QSize target, DecodeThreads threads, PictureColours colours) {
  if (opened_ && opened_->decoder->decodePreview && reduces(opened_->header.size, target)) {
    Opened& o = *opened_;
    QImage preview = o.decoder->decodePreview(o.file, o.header, target);
    if (!preview.isNull()) {
      if (preview.size() != target)
        preview = preview.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      convertColours(preview, o.header.colours, colours);
      return preview;
    }
  }
  return load(target, threads, colours);
}

QImage PictureFile::loadFull(PictureColours colours) {
  return decode(QSize(), false, true, colours);
}

// The picture upright at target (invalid: whole), within the budget for forWork, its colours
// turned as asked once it has its size: no more pixels than are shown.
QImage PictureFile::decode(QSize target, bool twoThreads, bool forWork, PictureColours colours) {
  if (!opened_) return {};
  Opened& o = *opened_;
  if (o.decoded) {
    std::optional<CodecHeader> again = o.decoder->readHeader(o.file);
    if (!again || again->size != o.header.size) {  // the file changed under us
      refusal_ = PictureRefusal::Damaged;
      return {};
    }
    o.header = std::move(*again);
  }
  if (!withinBudget(path_, *o.decoder, o.header, target, forWork)) {
    refusal_ = PictureRefusal::TooLarge;
    return {};
  }
  DecodeRequest request;
  request.atLeast = decodedAtLeast(o.header.size, target);
  request.twoThreads = twoThreads;
  request.forWork = forWork;
  o.decoded = true;
  // The turn is held until the picture is reduced: the whole decode is still in memory then.
  const LargeDecodeTurn turn(decodeBytes(*o.decoder, o.header, request.atLeast));
  if (decodeCancelled()) return {};  // no longer wanted while it waited for its turn
  QImage image = o.decoder->decode(o.file, o.header, request);
  if (image.isNull()) {
    qCWarning(lcKavel) << "cannot decode" << o.decoder->name << "picture" << displayPath(path_);
    if (!decodeCancelled()) refusal_ = PictureRefusal::Damaged;
    return {};
  }
  refusal_ = PictureRefusal::None;
  if (request.atLeast.isValid() && image.size() != target) {
    makeScalable(image);  // else the scaling copies it whole first
    image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  convertColours(image, o.header.colours, colours);
  return image;
}

PictureInfo probePicture(const QString& path) {
  return PictureFile(path).info();
}

QImage loadPicture(const QString& path, QSize target, DecodeThreads threads,
                   PictureColours colours) {
  return PictureFile(path).load(target, threads, colours);
}

QImage loadPicturePreview(const QString& path, QSize box) {
  PictureFile picture(path);
  const QSize size = picture.info().size;
  if (size.isEmpty()) return {};
  // Within the box with the picture's own proportions, never squashed into its shape.
  const QSize fitted = size.scaled(box, Qt::KeepAspectRatio);
  return picture.loadPreview(fitted != size ? fitted : QSize());
}

QImage loadFullPicture(const QString& path) {
  return PictureFile(path).loadFull();
}

#include "platform/pictureloader.h"

#include "platform/decodebudget.h"
#include "platform/decodecancel.h"
#include "platform/filenames.h"
#include "platform/log.h"
#include "platform/picturedecoder.h"
#include "platform/regularfile.h"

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

// A picture's open file, the decoder of its kind and its header, once the header has passed
// the checks; a null file when it has not (the log says why).
struct OpenPicture {
  std::unique_ptr<QFile> file;
  const PictureDecoder* decoder = nullptr;
  CodecHeader header;
};

void refuse(const QString& path, const char* why) {
  qCWarning(lcKavel) << "picture refused:" << displayPath(path) << why;
}

// The budget is checked for a decode to target (invalid: whole).
OpenPicture openChecked(const QString& path, QSize target, bool forWork) {
  OpenPicture picture;
  std::unique_ptr<QFile> file = openRegularFile(path, QIODevice::Unbuffered);
  if (!file) return picture;
  const QByteArray head = file->peek(kCodecSniffBytes);
  const PictureDecoder& decoder = pictureDecoderFor(head);
  std::optional<CodecHeader> header = decoder.readHeader(*file);
  if (!header) {
    qCWarning(lcKavel) << "cannot read" << decoder.name << "picture header" << displayPath(path);
    return picture;
  }
  if (!pictureSizeAcceptable(header->size)) {
    refuse(path, "size out of bounds");
    return picture;
  }
  const qint64 budget = forWork ? decoder.workBudget : decoder.showBudget;
  if (decodeBytes(decoder, *header, decodedAtLeast(header->size, target)) > budget) {
    refuse(path, "decode beyond the memory budget");
    return picture;
  }
  picture.file = std::move(file);
  picture.decoder = &decoder;
  picture.header = std::move(*header);
  return picture;
}

// The picture upright at target (invalid: whole), within the budget for forWork.
QImage load(const QString& path, QSize target, bool twoThreads, bool forWork) {
  OpenPicture picture = openChecked(path, target, forWork);
  if (!picture.file) return {};
  DecodeRequest request;
  request.atLeast = decodedAtLeast(picture.header.size, target);
  request.twoThreads = twoThreads;
  request.forWork = forWork;
  // The turn is held until the picture is reduced: the whole decode is still in memory then.
  const LargeDecodeTurn turn(decodeBytes(*picture.decoder, picture.header, request.atLeast));
  if (decodeCancelled()) return {};  // no longer wanted while it waited for its turn
  QImage image = picture.decoder->decode(*picture.file, picture.header, request);
  if (image.isNull()) {
    qCWarning(lcKavel) << "cannot decode" << picture.decoder->name << "picture"
                       << displayPath(path);
    return {};
  }
  if (request.atLeast.isValid() && image.size() != target)
    image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

}  // namespace

PictureInfo probePicture(const QString& path) {
  const OpenPicture picture = openChecked(path, kLeastShown, false);
  if (!picture.file) return {};
  return {true, picture.header.size};
}

QImage loadPicture(const QString& path, QSize target, DecodeThreads threads) {
  return load(path, target, threads == DecodeThreads::UpToTwo, false);
}

QImage loadFullPicture(const QString& path) {
  return load(path, QSize(), false, true);
}

#include "codecs/avifsequence.h"

#include <avif/avif.h>

#include <QRect>
#include <climits>

#include "base/log.h"
#include "codecs/decodecancel.h"
#include "codecs/heifcolour.h"
#include "codecs/orientation.h"
#include "codecs/picturesize.h"

namespace {

// A box of the container, or the coded data of the first frame, larger than this is none we
// read: a damaged size must not make us read a file of gigabytes into memory.
constexpr qint64 kMaxReadBytes = 64LL * 1024 * 1024;

// libavif reads through the device the loader opened, a piece at a time, into one buffer.
struct DeviceIO {
  avifIO io{};
  QIODevice* device = nullptr;
  QByteArray buffer;

  explicit DeviceIO(QIODevice& d) : device(&d) {
    io.read = read;
    io.sizeHint = uint64_t(qMax<qint64>(d.size(), 0));
    io.data = this;
  }
  static avifResult read(avifIO* io, uint32_t readFlags, uint64_t offset, size_t size,
                         avifROData* out) {
    auto* self = static_cast<DeviceIO*>(io->data);
    const qint64 fileSize = self->device->size();
    if (readFlags != 0 || offset > uint64_t(fileSize)) return AVIF_RESULT_IO_ERROR;
    const qint64 wanted =
        qMin<qint64>(qint64(qMin<uint64_t>(size, uint64_t(LLONG_MAX))), fileSize - qint64(offset));
    if (wanted > kMaxReadBytes) return AVIF_RESULT_IO_ERROR;
    self->buffer.resize(wanted);
    if (wanted > 0 && (!self->device->seek(qint64(offset)) ||
                       self->device->read(self->buffer.data(), wanted) != wanted))
      return AVIF_RESULT_IO_ERROR;
    out->data = reinterpret_cast<const uint8_t*>(self->buffer.constData());
    out->size = size_t(wanted);
    return AVIF_RESULT_OK;
  }
};

// The parsed container, from the header to the decode.
struct SequenceState {
  explicit SequenceState(QIODevice& device) : io(device) {}
  ~SequenceState() {
    if (decoder) avifDecoderDestroy(decoder);  // leaves io, which it does not own
  }
  SequenceState(const SequenceState&) = delete;
  SequenceState& operator=(const SequenceState&) = delete;

  DeviceIO io;
  avifDecoder* decoder = avifDecoderCreate();
  QSize stored;  // the track's size, as coded
  QRect crop;    // the clean aperture within it
  QImageIOHandler::Transformations transformation;
};

// The decoder's frame and the planes it hands over, and the RGBA made from them with its turned
// copy, are held at the peak: a 12-megapixel 4:4:4 frame took about 12 bytes a pixel. Held to
// the figure of a HEIC through libheif.
constexpr qint64 kSequenceBytesPerPixel = 16;

int sideOf(uint32_t side) {
  return int(qMin<uint32_t>(side, INT_MAX));
}

// The clean aperture the track asks for, or the whole frame.
QRect cropOf(const avifImage& image, QSize stored, avifDiagnostics& diag) {
  const QRect whole(QPoint(0, 0), stored);
  if (!(image.transformFlags & AVIF_TRANSFORM_CLAP)) return whole;
  avifCropRect rect{};
  if (!avifCropRectConvertCleanApertureBox(&rect, &image.clap, image.width, image.height,
                                           image.yuvFormat, &diag))
    return {};
  return QRect(sideOf(rect.x), sideOf(rect.y), sideOf(rect.width), sideOf(rect.height))
      .intersected(whole);
}

}  // namespace

QImageIOHandler::Transformations heifTransformation(int quarterTurns, int mirrorMode) {
  using T = QImageIOHandler;
  // Anticlockwise quarters as clockwise ones: Qt mirrors, then turns a quarter clockwise.
  const int clockwise = (4 - (quarterTurns & 3)) & 3;
  bool mirror = clockwise >= 2, flip = clockwise >= 2;
  // A mirroring after a quarter turn is the other one before it.
  const bool sideways = clockwise % 2 == 1;
  if (mirrorMode == 1) (sideways ? flip : mirror) ^= true;
  if (mirrorMode == 0) (sideways ? mirror : flip) ^= true;
  T::Transformations t;
  t.setFlag(T::TransformationMirror, mirror);
  t.setFlag(T::TransformationFlip, flip);
  t.setFlag(T::TransformationRotate90, sideways);
  return t;
}

std::optional<CodecHeader> readAvifSequenceHeader(QIODevice& device) {
  auto state = std::make_shared<SequenceState>(device);
  avifDecoder* decoder = state->decoder;
  if (!decoder) return std::nullopt;
  // libavif's own guards, before it reads a pixel: the loader's size guard.
  decoder->imageSizeLimit = uint32_t(kMaxPicturePixels);
  decoder->imageDimensionLimit = uint32_t(kMaxPictureSide);
  decoder->ignoreExif = AVIF_TRUE;  // the container's turn is the one applied, as for a HEIC
  decoder->ignoreXMP = AVIF_TRUE;
  decoder->maxThreads = 1;
  if (avifDecoderSetSource(decoder, AVIF_DECODER_SOURCE_TRACKS) != AVIF_RESULT_OK)
    return std::nullopt;
  avifDecoderSetIO(decoder, &state->io.io);
  const avifResult result = avifDecoderParse(decoder);
  if (result != AVIF_RESULT_OK || decoder->imageCount < 1 || !decoder->image) {
    qCWarning(lcKavel) << "cannot read AVIF sequence:" << avifResultToString(result)
                       << decoder->diag.error;
    return std::nullopt;
  }
  const avifImage& image = *decoder->image;
  state->stored = QSize(sideOf(image.width), sideOf(image.height));
  state->crop = cropOf(image, state->stored, decoder->diag);
  if (state->crop.isEmpty()) return std::nullopt;
  state->transformation =
      heifTransformation(image.transformFlags & AVIF_TRANSFORM_IROT ? image.irot.angle : 0,
                         image.transformFlags & AVIF_TRANSFORM_IMIR ? image.imir.mode : -1);
  CodecHeader header;
  header.size = uprightSize(state->crop.size(), state->transformation);
  header.hasAlpha = decoder->alphaPresent;
  header.colours = avifColourProfile(image);
  header.decodeBytes =
      qint64(state->stored.width()) * state->stored.height() * kSequenceBytesPerPixel;
  header.state = std::move(state);
  return header;
}

QImage decodeAvifSequence(QIODevice& device, const CodecHeader& header, bool twoThreads) {
  auto* state = static_cast<SequenceState*>(header.state.get());
  if (!state || !state->decoder) return {};
  avifDecoder* decoder = state->decoder;
  state->io.device = &device;
  // The frame may be no larger than the container said: the memory was decided from it.
  decoder->imageSizeLimit = uint32_t(qint64(state->stored.width()) * state->stored.height());
  decoder->maxThreads = twoThreads ? 2 : 1;
  avifResult result = avifDecoderReset(decoder);  // the codec made again with the limits above
  if (result == AVIF_RESULT_OK) result = avifDecoderNextImage(decoder);
  if (result != AVIF_RESULT_OK) {
    qCWarning(lcKavel) << "cannot decode AVIF sequence:" << avifResultToString(result)
                       << decoder->diag.error;
    return {};
  }
  const avifImage* frame = decoder->image;
  const QSize size(sideOf(frame->width), sideOf(frame->height));
  if (size.isEmpty() || size.width() > state->stored.width() ||
      size.height() > state->stored.height() || !QRect(QPoint(0, 0), size).contains(state->crop))
    return {};
  if (decodeCancelled()) return {};  // not worth the colours any more
  QImage image(size, QImage::Format_RGBA8888);
  if (image.isNull()) return {};
  avifRGBImage rgb;
  avifRGBImageSetDefaults(&rgb, frame);
  rgb.format = AVIF_RGB_FORMAT_RGBA;
  rgb.depth = 8;
  rgb.alphaPremultiplied = AVIF_FALSE;  // straight, as premultiplyRgba8888 takes it
  rgb.pixels = image.bits();
  rgb.rowBytes = uint32_t(image.bytesPerLine());
  if (avifImageYUVToRGB(frame, &rgb) != AVIF_RESULT_OK) return {};
  if (state->crop != QRect(QPoint(0, 0), size)) image = image.copy(state->crop);
  premultiplyRgba8888(image, header.hasAlpha);
  return applyTransformation(std::move(image), state->transformation);
}

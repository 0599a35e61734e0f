/*
 * Decodes WebP pictures for the kWebpDecoder entry. readWebpHeader reads the bitstream features
 * from a growing prefix, along with the container's Exif orientation and the RIFF size. It keeps
 * them in a WebpState behind header.state and reports the upright size and an estimate of decode
 * memory. decodeWebp takes that state back and reads the file no further than the RIFF size. It
 * decodes either an animation's first frame or a still picture, scaled during the decode when a
 * smaller size is enough, and then applies the orientation.
 */
#include "platform/webpdecode.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <QtEndian>

#include "platform/containerexif.h"
#include "platform/decodebudget.h"
#include "platform/orientation.h"
#include "platform/picturekind.h"

namespace {

// The features are in the first chunks, after the colour profile at the most; a profile of
// megabytes is not one we read past.
constexpr qint64 kMaxHeaderBytes = 16LL * 1024 * 1024;

struct WebpState {
  WebPBitstreamFeatures features{};
  QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone;
  // This is the RIFF size field plus the 8 bytes of the RIFF tag and the field itself.
  qint64 fileBytes = 0;  // what the RIFF header says the picture takes
};

bool sniffWebp(QByteArrayView head) {
  return pictureKindOf(head) == PictureKind::WebP;
}

std::optional<CodecHeader> readWebpHeader(QIODevice& device) {
  if (!device.seek(0)) return std::nullopt;
  auto state = std::make_shared<WebpState>();
  QByteArray head;
  // The prefix grows fourfold, through 4096, 16384, 65536 and on up to 16 MiB, and each round
  // reads only the bytes not yet held. The loop fails on any status other than not enough data, on
  // a short read at end of file, or once the cap is reached.
  for (qint64 wanted = 4096;; wanted *= 4) {
    head += device.read(qMin(wanted, kMaxHeaderBytes) - head.size());
    const VP8StatusCode status = WebPGetFeatures(reinterpret_cast<const uint8_t*>(head.constData()),
                                                 size_t(head.size()), &state->features);
    if (status == VP8_STATUS_OK) break;
    if (status != VP8_STATUS_NOT_ENOUGH_DATA || head.size() < wanted || wanted >= kMaxHeaderBytes)
      return std::nullopt;
  }
  // Reading the RIFF size field needs bytes 4 to 7.
  if (head.size() < 8) return std::nullopt;
  // A size field of 1000 gives 1008 bytes.
  state->fileBytes = qint64(qFromLittleEndian<quint32>(head.constData() + 4)) + 8;
  const QByteArray exif = containerExifBlock(device);
  state->transformation = exifTransformation(exif);
  CodecHeader header;
  header.size =
      uprightSize(QSize(state->features.width, state->features.height), state->transformation);
  header.hasAlpha = state->features.has_alpha;
  header.exif = exif;
  // A whole decode: the RGBA, and an animation's canvas twice (the frame drawn on the last).
  header.decodeBytes = qint64(state->features.width) * state->features.height * 4 *
                       (state->features.has_animation ? 2 : 1);
  header.state = std::move(state);
  return header;
}

// The first frame of an animation on its canvas, as the animation starts.
QImage firstFrame(const QByteArray& bytes) {
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return {};
  options.color_mode = MODE_rgbA;
  options.use_threads = 0;
  const WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) return {};
  WebPAnimInfo info;
  uint8_t* canvas = nullptr;
  int timestamp = 0;
  QImage image;
  // The canvas belongs to the decoder and is freed with it, so the image is copied before
  // WebPAnimDecoderDelete.
  if (WebPAnimDecoderGetInfo(decoder, &info) &&
      WebPAnimDecoderGetNext(decoder, &canvas, &timestamp))
    image = QImage(canvas, int(info.canvas_width), int(info.canvas_height),
                   QImage::Format_RGBA8888_Premultiplied)
                .copy();
  WebPAnimDecoderDelete(decoder);
  return image;
}

// A still picture, scaled to size as it is decoded, straight into the image.
QImage still(const QByteArray& bytes, QSize size, bool scale) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return {};
  QImage image(size, QImage::Format_RGBA8888_Premultiplied);
  if (image.isNull()) return {};
  config.options.use_scaling = scale;
  config.options.scaled_width = size.width();
  config.options.scaled_height = size.height();
  config.output.colorspace = MODE_rgbA;
  // The decoder writes straight into the image's pixels, and with external memory
  // WebPFreeDecBuffer leaves that buffer alone.
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = image.bits();
  config.output.u.RGBA.stride = int(image.bytesPerLine());
  config.output.u.RGBA.size = size_t(image.sizeInBytes());
  const VP8StatusCode status = WebPDecode(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                          size_t(bytes.size()), &config);
  WebPFreeDecBuffer(&config.output);
  return status == VP8_STATUS_OK ? image : QImage();
}

QImage decodeWebp(QIODevice& device, const CodecHeader& header, const DecodeRequest& request) {
  const QSize atLeast = request.atLeast;
  const auto* state = static_cast<const WebpState*>(header.state.get());
  if (!state || !device.seek(0)) return {};
  // No further than the picture's own data, which its RIFF header gives.
  const QByteArray bytes = device.read(qMin(state->fileBytes, device.size()));
  const QSize stored(state->features.width, state->features.height);
  QImage image;
  if (state->features.has_animation) {
    image = firstFrame(bytes);
  } else {
    // A reduced decode happens only when a valid, non-empty request fits inside the upright size
    // in both sides; a request larger on either side decodes at full size.
    const bool reduce = atLeast.isValid() && !atLeast.isEmpty() &&
                        atLeast.width() <= header.size.width() &&
                        atLeast.height() <= header.size.height();
    // wanted goes through uprightSize with the picture's transformation, the same way header.size
    // was made from the stored size.
    const QSize wanted = reduce ? uprightSize(atLeast, state->transformation) : stored;
    // Scaling is asked for only when wanted differs from the stored size.
    image = still(bytes, wanted, reduce && wanted != stored);
  }
  if (image.isNull()) return {};
  // The bytes stay the same; the format only tells Qt that the picture is opaque.
  if (!header.hasAlpha) image.reinterpretAsFormat(QImage::Format_RGBX8888);
  return applyTransformation(std::move(image), state->transformation);
}

}  // namespace

const PictureDecoder kWebpDecoder{"WebP",     sniffWebp,          readWebpHeader,
                                  decodeWebp, kCodecDecodeBudget, kFullSizeDecodeBudget};

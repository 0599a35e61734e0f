#include "codecs/webpdecode.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <QRect>
#include <QtEndian>

#include "codecs/containerexif.h"
#include "codecs/decodebudget.h"
#include "codecs/filecolours.h"
#include "codecs/orientation.h"
#include "codecs/picturekind.h"

namespace {

// The features are in the first chunks, after the colour profile at the most; a profile of
// megabytes is not one we read past.
constexpr qint64 kMaxHeaderBytes = 16LL * 1024 * 1024;

struct WebpState {
  WebPBitstreamFeatures features{};
  QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone;
  qint64 readBytes = 0;  // what a decode reads of the file
};

// The bytes a decode reads: the picture's own, as its RIFF header gives them, but no more
// than the file holds and than the pixels could take without compression, with room for the
// chunks before them. A header claiming 4 GB before a sparse file of zeros made a read of
// gigabytes.
qint64 webpReadBytes(const WebPBitstreamFeatures& features, qint64 riffBytes, qint64 fileBytes) {
  const qint64 most = qint64(features.width) * features.height * 4 + kMaxHeaderBytes;
  return qMin(qMin(riffBytes, fileBytes), most);
}

// The most a decode holds at once besides the bytes it read: the picture (for an animation its
// canvas) and the codec's own buffers, which for a lossless picture (and an animation's frame,
// which may be one) hold every pixel again, and for a lossy one with alpha its alpha plane.
qint64 webpWorkingBytes(const WebPBitstreamFeatures& features) {
  const qint64 pixels = qint64(features.width) * features.height;
  if (features.has_animation || features.format != 1) return pixels * 8;
  return pixels * (features.has_alpha ? 5 : 4);
}

bool sniffWebp(QByteArrayView head) {
  return pictureKindOf(head) == PictureKind::WebP;
}

std::optional<CodecHeader> readWebpHeader(QIODevice& device) {
  if (!device.seek(0)) return std::nullopt;
  auto state = std::make_shared<WebpState>();
  QByteArray head;
  for (qint64 wanted = 4096;; wanted *= 4) {
    head += device.read(qMin(wanted, kMaxHeaderBytes) - head.size());
    const VP8StatusCode status = WebPGetFeatures(reinterpret_cast<const uint8_t*>(head.constData()),
                                                 size_t(head.size()), &state->features);
    if (status == VP8_STATUS_OK) break;
    if (status != VP8_STATUS_NOT_ENOUGH_DATA || head.size() < wanted || wanted >= kMaxHeaderBytes)
      return std::nullopt;
  }
  if (head.size() < 8) return std::nullopt;
  state->readBytes = webpReadBytes(
      state->features, qint64(qFromLittleEndian<quint32>(head.constData() + 4)) + 8, device.size());
  const QByteArray exif = containerExifBlock(device);
  state->transformation = exifTransformation(exif);
  CodecHeader header;
  header.size =
      uprightSize(QSize(state->features.width, state->features.height), state->transformation);
  header.hasAlpha = state->features.has_alpha;
  header.colours = fileColourProfile(device);
  header.decodeBytes = webpWorkingBytes(state->features) + state->readBytes;
  header.exif = exif;
  header.state = std::move(state);
  return header;
}

// A frame decoded at its place on a transparent canvas.
QImage decodeInto(const WebPData& fragment, QSize canvas, QRect area) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return {};
  QImage image(canvas, QImage::Format_RGBA8888_Premultiplied);
  if (image.isNull()) return {};
  image.fill(Qt::transparent);
  config.output.colorspace = MODE_rgbA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = image.scanLine(area.y()) + 4 * area.x();
  config.output.u.RGBA.stride = int(image.bytesPerLine());
  config.output.u.RGBA.size = size_t(image.bytesPerLine()) * (area.height() - 1) + 4 * area.width();
  const VP8StatusCode status = WebPDecode(fragment.bytes, fragment.size, &config);
  WebPFreeDecBuffer(&config.output);
  return status == VP8_STATUS_OK ? image : QImage();
}

// The first frame of an animation on its canvas, as the animation starts: on a transparent
// canvas, where blending it changes nothing. Only the frame is decoded, from the bytes read so
// far; the rest of the animation need not be there.
QImage firstFrame(const QByteArray& bytes, QSize canvas) {
  const WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
  WebPDemuxer* demuxer = WebPDemuxPartial(&data, nullptr);
  if (!demuxer) return {};
  QImage image;
  WebPIterator frame;
  if (WebPDemuxGetFrame(demuxer, 1, &frame)) {
    const QRect area(frame.x_offset, frame.y_offset, frame.width, frame.height);
    if (frame.complete && QRect(QPoint(), canvas).contains(area))
      image = decodeInto(frame.fragment, canvas, area);
    WebPDemuxReleaseIterator(&frame);
  }
  WebPDemuxDelete(demuxer);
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
  QByteArray bytes = device.read(state->readBytes);
  // Read short of what the RIFF header claims: the header says what was read, so that the
  // decoder takes the picture for whole when all of it is there.
  if (bytes.size() >= 8) qToLittleEndian(quint32(bytes.size() - 8), bytes.data() + 4);
  const QSize stored(state->features.width, state->features.height);
  QImage image;
  if (state->features.has_animation) {
    image = firstFrame(bytes, stored);
  } else {
    const bool reduce = atLeast.isValid() && !atLeast.isEmpty() &&
                        atLeast.width() <= header.size.width() &&
                        atLeast.height() <= header.size.height();
    const QSize wanted = reduce ? uprightSize(atLeast, state->transformation) : stored;
    image = still(bytes, wanted, reduce && wanted != stored);
  }
  if (image.isNull()) return {};
  if (!header.hasAlpha) image.reinterpretAsFormat(QImage::Format_RGBX8888);
  return applyTransformation(std::move(image), state->transformation);
}

}  // namespace

const PictureDecoder kWebpDecoder{"WebP",     sniffWebp,          readWebpHeader,
                                  decodeWebp, kCodecDecodeBudget, kFullSizeDecodeBudget};

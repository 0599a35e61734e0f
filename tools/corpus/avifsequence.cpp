// AVIF sequences, written by libavif's AV1 encoder; the container made sequence-only here.
#include <avif/avif.h>

#include <QtEndian>
#include <memory>

#include "corpus/codecs.h"

namespace corpus {
namespace {

// The container's turn (anticlockwise quarters) and mirroring (0: top to bottom, 1: left to
// right; irot first) that each EXIF orientation stands for.
void setOrientation(avifImage& image, int orientation) {
  struct Transform {
    int quarters, mirror;
  };
  static constexpr Transform kTransforms[] = {{0, -1}, {0, -1}, {0, 1}, {2, -1}, {0, 0},
                                              {1, 0},  {3, -1}, {1, 1}, {1, -1}};
  const Transform t = kTransforms[orientation];
  if (t.quarters) {
    image.transformFlags |= AVIF_TRANSFORM_IROT;
    image.irot.angle = uint8_t(t.quarters);
  }
  if (t.mirror >= 0) {
    image.transformFlags |= AVIF_TRANSFORM_IMIR;
    image.imir.mode = uint8_t(t.mirror);
  }
}

quint32 boxSize(const QByteArray& bytes, qsizetype at) {
  return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The file without its still picture: the item boxes (meta) left out, a file type that names
// no still picture, and the track's chunks moved back by what was taken out.
QByteArray withoutStill(const QByteArray& bytes) {
  QByteArray ftyp("\0\0\0\0ftypavis\0\0\0\0avismsf1iso8miaf", 32);
  qToBigEndian(quint32(ftyp.size()), ftyp.data());
  QByteArray moov, mdat;
  qsizetype removed = 0;
  for (qsizetype at = 0; at + 8 <= bytes.size();) {
    const qsizetype size = boxSize(bytes, at);
    if (size < 8 || at + size > bytes.size()) return {};
    const QByteArray type = bytes.mid(at + 4, 4);
    if (type == "moov") moov = bytes.mid(at, size);
    if (type == "mdat") mdat = bytes.mid(at, size);
    if (type == "ftyp" || type == "meta") removed += size;
    at += size;
  }
  if (moov.isEmpty() || mdat.isEmpty() || moov.contains("co64")) return {};
  removed -= ftyp.size();
  // Each chunk offset table: a box header, version and flags, a count, then the offsets.
  for (qsizetype at = moov.indexOf("stco"); at >= 0; at = moov.indexOf("stco", at + 4)) {
    const quint32 count = qFromBigEndian<quint32>(moov.constData() + at + 8);
    for (quint32 i = 0; i < count; ++i) {
      char* offset = moov.data() + at + 12 + 4 * i;
      qToBigEndian(quint32(qFromBigEndian<quint32>(offset) - removed), offset);
    }
  }
  return ftyp + moov + mdat;
}

}  // namespace

QByteArray avifSequence(const QList<QImage>& frames, int orientation, bool withStill) {
  std::unique_ptr<avifEncoder, void (*)(avifEncoder*)> encoder(avifEncoderCreate(),
                                                               avifEncoderDestroy);
  if (!encoder) return {};
  encoder->maxThreads = 1;
  encoder->speed = AVIF_SPEED_FASTEST;
  encoder->minQuantizer = 0;
  encoder->maxQuantizer = 8;  // near lossless: a test checks colours
  encoder->minQuantizerAlpha = encoder->maxQuantizerAlpha = 0;
  encoder->timescale = 10;
  for (const QImage& frame : frames) {
    const bool alpha = frame.hasAlphaChannel();
    const QImage stored =
        storedFor(frame, orientation)
            .convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    std::unique_ptr<avifImage, void (*)(avifImage*)> image(
        avifImageCreate(uint32_t(stored.width()), uint32_t(stored.height()), 8,
                        AVIF_PIXEL_FORMAT_YUV444),
        avifImageDestroy);
    if (!image) return {};
    setOrientation(*image, orientation);
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, image.get());
    rgb.format = alpha ? AVIF_RGB_FORMAT_RGBA : AVIF_RGB_FORMAT_RGB;
    rgb.depth = 8;
    rgb.pixels = const_cast<uint8_t*>(stored.constBits());  // only read
    rgb.rowBytes = uint32_t(stored.bytesPerLine());
    if (avifImageRGBToYUV(image.get(), &rgb) != AVIF_RESULT_OK ||
        avifEncoderAddImage(encoder.get(), image.get(), 1,
                            frames.size() == 1 ? AVIF_ADD_IMAGE_FLAG_SINGLE
                                               : AVIF_ADD_IMAGE_FLAG_NONE) != AVIF_RESULT_OK)
      return {};
  }
  avifRWData output = AVIF_DATA_EMPTY;
  QByteArray bytes;
  if (avifEncoderFinish(encoder.get(), &output) == AVIF_RESULT_OK)
    bytes = QByteArray(reinterpret_cast<const char*>(output.data), qsizetype(output.size));
  avifRWDataFree(&output);
  return withStill || bytes.isEmpty() ? bytes : withoutStill(bytes);
}

QByteArray avifSequenceClaiming(QSize claimed) {
  const QImage picture = markedPicture({64, 64}, qRgb(40, 120, 200));
  QByteArray bytes = avifSequence({picture, picture});
  // Each track header gives its size last, as 16.16 fixed-point numbers; the sample entry
  // (av01) as 16-bit ones, after 24 bytes of its own.
  for (qsizetype at = bytes.indexOf("tkhd"); at >= 0; at = bytes.indexOf("tkhd", at + 4)) {
    const qsizetype end = at - 4 + boxSize(bytes, at - 4);
    if (end > bytes.size()) return {};
    qToBigEndian(quint32(claimed.width()) << 16, bytes.data() + end - 8);
    qToBigEndian(quint32(claimed.height()) << 16, bytes.data() + end - 4);
  }
  for (qsizetype at = bytes.indexOf("av01"); at >= 0; at = bytes.indexOf("av01", at + 4)) {
    if (at + 32 > bytes.size()) return {};
    qToBigEndian(quint16(qMin(claimed.width(), 65535)), bytes.data() + at + 28);
    qToBigEndian(quint16(qMin(claimed.height(), 65535)), bytes.data() + at + 30);
  }
  return bytes;
}

}  // namespace corpus

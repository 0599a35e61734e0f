// Pictures of the kinds with codec libraries of their own, written by those libraries.
#include "corpus/codecs.h"

#include <jxl/encode.h>
#include <libheif/heif.h>
#include <zlib.h>

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>
#include <QtEndian>
#include <memory>

namespace corpus {

// Each EXIF orientation is its own inverse but for the two quarter turns.
QImage storedFor(const QImage& shown, int orientation) {
  // Undoes the orientation so that a reader applying it gets shown back. Mirror is left to right,
  // flip is top to bottom, and 5 to 8 add a quarter turn after both. For 6, the inverse 8 mirrors
  // and flips, a half turn, and rotate(90) adds a quarter more.
  const int inverse = orientation == 6 ? 8 : orientation == 8 ? 6 : orientation;
  const bool mirror = inverse == 2 || inverse == 3 || inverse == 7 || inverse == 8;
  const bool flip = inverse == 3 || inverse == 4 || inverse == 5 || inverse == 8;
  const bool turn = inverse >= 5;
  QImage stored = shown.mirrored(mirror, flip);
  return turn ? stored.transformed(QTransform().rotate(90)) : stored;
}

namespace {

// Quality -1 leaves the choice to the writer plugin. A failed save is not reported; the caller
// gets whatever the buffer holds.
QByteArray saved(const QImage& picture, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format, quality);
  return bytes;
}

// High byte first, the order of PNG lengths and CRCs.
void put32be(QByteArray& out, quint32 v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

// libheif calls this with each piece of output in turn. Appending keeps the pieces in order, and
// the Ok status lets writing go on.
heif_error writeToArray(heif_context*, const void* data, size_t size, void* userdata) {
  static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), qsizetype(size));
  return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// Packs bits least significant first, as a JPEG XL codestream does.
class BitWriter {
 public:
  // Each bit goes into the lowest free bit of the last byte, and a new byte starts every eight
  // bits: put(5, 3) then put(1, 1) give one byte, 0x0D.
  void put(quint32 value, int bits) {
    for (int i = 0; i < bits; ++i) {
      if (used_ % 8 == 0) bytes_ += '\0';
      if ((value >> i) & 1) bytes_[bytes_.size() - 1] = char(bytes_.back() | (1 << (used_ % 8)));
      ++used_;
    }
  }
  // A size in the header's variable-length form: two bits choose 9, 13, 18 or 30 bits.
  void putSize(quint32 minusOne) {
    // The first selector whose width holds the value is used. A size of 1000 stores 999, which is
    // too big for 9 bits, so selector 1 with 13 bits.
    static constexpr int kBits[] = {9, 13, 18, 30};
    for (int selector = 0; selector < 4; ++selector) {
      if (minusOne < (1u << kBits[selector])) {
        put(quint32(selector), 2);
        put(minusOne, kBits[selector]);
        return;
      }
    }
  }
  QByteArray bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
  // Bits written so far; used_ % 8 is the next free bit in the last byte.
  int used_ = 0;
};

}  // namespace

// The block is the same top-left eighth that the BMP marker uses; a 64x64 picture gets an 8x8
// black block.
QImage markedPicture(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QPainter(&image).fillRect(0, 0, std::max(1, size.width() / 8), std::max(1, size.height() / 8),
                            Qt::black);
  return image;
}

QByteArray heifBytes(const QImage& picture, HeifCodec codec, int orientation,
                     const HeifColours& colours) {
  const bool alpha = picture.hasAlphaChannel();
  // Pixels are turned into stored order and the orientation is written as metadata. With alpha the
  // rows are 4-byte RGBA, otherwise packed RGB.
  const QImage stored =
      storedFor(picture, orientation)
          .convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  heif_image* image = nullptr;
  if (heif_image_create(stored.width(), stored.height(), heif_colorspace_RGB,
                        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &image)
          .code != heif_error_Ok)
    return {};
  heif_image_add_plane(image, heif_channel_interleaved, stored.width(), stored.height(), 8);
  int stride = 0;
  uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  const int rowBytes = stored.width() * (alpha ? 4 : 3);
  // libheif's row stride can differ from QImage's line length, so each row is copied alone, taking
  // only its pixel bytes.
  for (int y = 0; y < stored.height(); ++y)
    memcpy(plane + qsizetype(y) * stride, stored.constScanLine(y), size_t(rowBytes));
  // An ICC profile and an nclx description can both be set. Each is left out when not asked for,
  // by an empty icc or zero primaries.
  if (!colours.icc.isEmpty())
    heif_image_set_raw_color_profile(image, "prof", colours.icc.constData(),
                                     size_t(colours.icc.size()));
  heif_color_profile_nclx* nclx = nullptr;
  if (colours.primaries) {
    nclx = heif_nclx_color_profile_alloc();
    nclx->color_primaries = heif_color_primaries(colours.primaries);
    nclx->transfer_characteristics = heif_transfer_characteristics(colours.transfer);
    // Only the primaries and the transfer come from the caller; the matrix and full range are
    // fixed.
    nclx->matrix_coefficients = heif_matrix_coefficients_ITU_R_BT_601_6;
    nclx->full_range_flag = 1;
    heif_image_set_nclx_color_profile(image, nclx);
  }

  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  QByteArray bytes;
  const heif_compression_format format =
      codec == HeifCodec::Hevc ? heif_compression_HEVC : heif_compression_AV1;
  if (heif_context_get_encoder_for_format(context, format, &encoder).code == heif_error_Ok) {
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_encoding_options* options = heif_encoding_options_alloc();
    // The orientation goes into the file as metadata, while the pixels stay as storedFor left
    // them.
    options->image_orientation = heif_orientation(orientation);
    if (nclx) {  // written as the colr box only when asked for here
      options->output_nclx_profile = nclx;
      options->macOS_compatibility_workaround_no_nclx_profile = 0;
    }
    heif_writer writer{1, writeToArray};
    // If encoding fails nothing is written, and bytes stays empty.
    if (heif_context_encode_image(context, image, encoder, options, nullptr).code == heif_error_Ok)
      heif_context_write(context, &writer, &bytes);
    // Options and encoder exist only when an encoder was found, so they are freed in this branch;
    // context, image and nclx are freed on every path below.
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
  }
  heif_context_free(context);
  heif_image_release(image);
  // Freed only after encoding, because the options pointed at it.
  if (nclx) heif_nclx_color_profile_free(nclx);
  return bytes;
}

QByteArray heifClaiming(QSize claimed, HeifCodec codec) {
  QByteArray bytes = heifBytes(markedPicture({64, 64}, qRgb(40, 120, 200)), codec);
  // The image spatial extents property: a box header, four bytes of version and flags, then
  // the width and the height.
  const qsizetype at = bytes.indexOf("ispe");
  // Only the first ispe box is used. at is where its type starts, so the fields reach 16 bytes
  // past it, and a missing or cut box gives an empty result.
  if (at < 0 || at + 16 > bytes.size()) return {};
  // Only the declared size changes; the coded picture stays 64x64.
  qToBigEndian(quint32(claimed.width()), bytes.data() + at + 8);
  qToBigEndian(quint32(claimed.height()), bytes.data() + at + 12);
  return bytes;
}

QByteArray jxlBytes(const QImage& picture, int orientation, bool lossless, const QByteArray& icc) {
  const bool alpha = picture.hasAlphaChannel();
  const QImage stored =
      storedFor(picture, orientation)
          .convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  std::unique_ptr<JxlEncoder, void (*)(JxlEncoder*)> encoder(JxlEncoderCreate(nullptr),
                                                             JxlEncoderDestroy);
  JxlBasicInfo info;
  JxlEncoderInitBasicInfo(&info);
  info.xsize = uint32_t(stored.width());
  info.ysize = uint32_t(stored.height());
  info.bits_per_sample = 8;
  // Lossless keeps the original colour profile; lossy lets the encoder use its own internal colour
  // space.
  info.uses_original_profile = lossless ? JXL_TRUE : JXL_FALSE;
  // Both use the EXIF numbering 1 to 8, so the value converts directly.
  info.orientation = JxlOrientation(orientation);
  info.num_extra_channels = alpha ? 1 : 0;
  info.alpha_bits = alpha ? 8 : 0;
  if (JxlEncoderSetBasicInfo(encoder.get(), &info) != JXL_ENC_SUCCESS) return {};
  JxlColorEncoding colour;
  JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
  // Without icc the picture is declared sRGB. A profile that libjxl refuses ends with an empty
  // result.
  if (icc.isEmpty())
    JxlEncoderSetColorEncoding(encoder.get(), &colour);
  else if (JxlEncoderSetICCProfile(encoder.get(), reinterpret_cast<const uint8_t*>(icc.constData()),
                                   size_t(icc.size())) != JXL_ENC_SUCCESS)
    return {};
  JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
  // Lossless frames, or distance 1.0 for lossy ones.
  if (lossless)
    JxlEncoderSetFrameLossless(settings, JXL_TRUE);
  else
    JxlEncoderSetFrameDistance(settings, 1.0f);
  // The last field is the row alignment; giving the full line length makes libjxl step over
  // QImage's padded rows.
  const JxlPixelFormat format{uint32_t(alpha ? 4 : 3), JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN,
                              uint32_t(stored.bytesPerLine())};
  QImage rows = stored;  // rows padded to the line length QImage keeps
  if (JxlEncoderAddImageFrame(settings, &format, rows.constBits(), size_t(rows.sizeInBytes())) !=
      JXL_ENC_SUCCESS)
    return {};
  JxlEncoderCloseInput(encoder.get());
  // Output starts at 64 KiB and doubles while the encoder asks for more, keeping what is already
  // written. If the first call fills all 65536 bytes, the array grows to 131072 and writing
  // resumes at 65536 with 65536 bytes free.
  QByteArray bytes(64 * 1024, '\0');
  uint8_t* next = reinterpret_cast<uint8_t*>(bytes.data());
  size_t available = size_t(bytes.size());
  for (;;) {
    const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder.get(), &next, &available);
    if (status == JXL_ENC_SUCCESS) break;
    if (status != JXL_ENC_NEED_MORE_OUTPUT) return {};
    const qsizetype used = next - reinterpret_cast<uint8_t*>(bytes.data());
    bytes.resize(bytes.size() * 2);
    next = reinterpret_cast<uint8_t*>(bytes.data()) + used;
    available = size_t(bytes.size() - used);
  }
  // Trimmed to the bytes actually written.
  bytes.resize(next - reinterpret_cast<uint8_t*>(bytes.data()));
  return bytes;
}

QByteArray jxlClaiming(QSize claimed) {
  BitWriter bits;
  bits.put(0, 1);  // not a small size
  // Height first, each size stored less one: a height of 1000 becomes selector 1 and 999 in 13
  // bits.
  bits.putSize(quint32(claimed.height() - 1));
  bits.put(0, 3);  // no fixed ratio: the width follows
  bits.putSize(quint32(claimed.width() - 1));
  bits.put(1, 1);  // image metadata all default: 8-bit sRGB, no extra channels
  // The stream ends after the header and sixteen zero bytes; no picture data is coded.
  return QByteArray("\xFF\x0A", 2) + bits.bytes() + QByteArray(16, '\0');
}

QByteArray pngOf(const QImage& picture) {
  return saved(picture, "PNG");
}

QByteArray webpBytes(const QImage& picture, bool lossless) {
  return saved(picture, "WEBP", lossless ? 100 : 90);
}

QByteArray webpClaiming(QSize claimed) {
  // A lossless bitstream: its signature byte, then 14 bits each of width and height less one,
  // one bit of alpha and three of version.
  const quint32 packed = quint32(claimed.width() - 1) | (quint32(claimed.height() - 1) << 14);
  // After the signature byte, the packed value goes low byte first. 100x50 gives 99 | 49 << 14 =
  // 802915, and the top four bits, alpha and version, stay zero.
  QByteArray data("\x2F", 1);
  for (int i = 0; i < 4; ++i) data += char((packed >> (8 * i)) & 0xFF);
  data += QByteArray(16, '\0');
  QByteArray chunk("VP8L");
  QByteArray size(4, '\0');
  // The chunk size counts only its data; the RIFF size counts "WEBP" plus the whole chunk.
  qToLittleEndian(quint32(data.size()), size.data());
  chunk += size + data;
  QByteArray riff(4, '\0');
  qToLittleEndian(quint32(4 + chunk.size()), riff.data());
  return "RIFF" + riff + "WEBP" + chunk;
}

QByteArray tiffBytes(const QImage& picture, int orientation) {
  // Indexed by EXIF orientation; entry 0 is unused and matches entry 1.
  static constexpr QImageIOHandler::Transformations kTransformations[] = {
      QImageIOHandler::TransformationNone,     QImageIOHandler::TransformationNone,
      QImageIOHandler::TransformationMirror,   QImageIOHandler::TransformationRotate180,
      QImageIOHandler::TransformationFlip,     QImageIOHandler::TransformationFlipAndRotate90,
      QImageIOHandler::TransformationRotate90, QImageIOHandler::TransformationMirrorAndRotate90,
      QImageIOHandler::TransformationRotate270};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "TIFF");
  // The writer records the orientation in the file while the pixels are stored turned back.
  writer.setTransformation(kTransformations[orientation]);
  writer.write(storedFor(picture, orientation));
  return bytes;
}

QByteArray tiffClaiming(QSize claimed, quint32 stripBytes) {
  // Little-endian: a directory of entries {tag, type, count, value}, 8-bit grey, one strip.
  QByteArray out("II*\0\x08\0\0\0", 8);
  struct Entry {
    quint16 tag, type;
    quint32 count, value;
  };
  const Entry entries[] = {
      {256, 4, 1, quint32(claimed.width())},   // width
      {257, 4, 1, quint32(claimed.height())},  // length
      {258, 3, 1, 8},                          // bits per sample
      {259, 3, 1, 1},                          // no compression
      {262, 3, 1, 1},                          // black is zero
      {273, 4, 1, 8 + 2 + 5 * 12 + 4 + 4},     // strip offset: after the directory
      {277, 3, 1, 1},                          // one sample a pixel
      {278, 4, 1, quint32(claimed.height())},  // one strip
      {279, 4, 1, stripBytes},                 // of 16 bytes, it says
  };
  // The layout is a 2-byte entry count, 12-byte entries, then a 4-byte link to the next directory.
  QByteArray directory(2, '\0');
  qToLittleEndian(quint16(std::size(entries)), directory.data());
  for (const Entry& e : entries) {
    QByteArray entry(12, '\0');
    qToLittleEndian(e.tag, entry.data());
    qToLittleEndian(e.type, entry.data() + 2);
    qToLittleEndian(e.count, entry.data() + 4);
    // Type 3 is a 16-bit value, stored in the first two bytes of the 4-byte field; type 4 fills
    // the whole field.
    if (e.type == 3)
      qToLittleEndian(quint16(e.value), entry.data() + 8);
    else
      qToLittleEndian(e.value, entry.data() + 8);
    directory += entry;
  }
  directory += QByteArray(4, '\0');  // no next directory
  // The strip offset above counts a directory of five entries; put the strip after this one.
  const quint32 stripAt = quint32(out.size() + directory.size());
  // Entry 5 is tag 273, so its value sits 2 + 5 * 12 + 8 bytes into the directory. With nine
  // entries the directory is 114 bytes, so the strip starts at 8 + 114 = 122.
  qToLittleEndian(stripAt, directory.data() + 2 + 5 * 12 + 8);
  // Sixteen bytes of mid grey, whatever stripBytes says.
  return out + directory + QByteArray(16, '\x80');
}

namespace {
// A big-endian TIFF block holding one entry, the orientation.
QByteArray orientationBlock(int orientation) {
  QByteArray exif("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 18);
  // The value is a big-endian 16-bit number, so the orientation takes its second byte. The six
  // zeros fill out the 4-byte value field and end the chain of directories.
  exif += char(0);
  exif += char(orientation);
  return exif + QByteArray(2 + 4, '\0');
}
}  // namespace

QByteArray webpWithOrientation(const QImage& picture, int orientation) {
  // Pixels are stored turned back, and the EXIF chunk tells a reader how to show them.
  const QImage stored = storedFor(picture, orientation);
  const QByteArray simple = webpBytes(stored);
  // The extended form: a VP8X chunk saying there is EXIF and giving the canvas, the image
  // chunk as it was, then the EXIF chunk.
  QByteArray vp8x(10, '\0');
  vp8x[0] = char(0x08);  // EXIF present
  // The canvas is stored less one, in three little-endian bytes each, at offsets 4 and 7.
  const quint32 w = quint32(stored.width() - 1), h = quint32(stored.height() - 1);
  for (int i = 0; i < 3; ++i) {
    vp8x[4 + i] = char((w >> (8 * i)) & 0xFF);
    vp8x[7 + i] = char((h >> (8 * i)) & 0xFF);
  }
  // The size field gives the data's own length. Odd data gains one pad byte that the size does not
  // count.
  auto chunk = [](const char* type, QByteArray data) {
    QByteArray size(4, '\0');
    qToLittleEndian(quint32(data.size()), size.data());
    if (data.size() % 2) data += '\0';
    return QByteArray(type) + size + data;
  };
  const QByteArray body =
      "WEBP" + chunk("VP8X", vp8x) + simple.mid(12) + chunk("EXIF", orientationBlock(orientation));
  QByteArray size(4, '\0');
  qToLittleEndian(quint32(body.size()), size.data());
  return "RIFF" + size + body;
}

QByteArray webpAnimation(const QList<QImage>& frames) {
  auto chunk = [](const char* type, QByteArray data) {
    QByteArray size(4, '\0');
    qToLittleEndian(quint32(data.size()), size.data());
    if (data.size() % 2) data += '\0';
    return QByteArray(type) + size + data;
  };
  auto put24 = [](QByteArray& out, quint32 v) {
    for (int i = 0; i < 3; ++i) out += char((v >> (8 * i)) & 0xFF);
  };
  // The canvas takes the first frame's size, so frames must hold at least one picture.
  const QSize canvas = frames.first().size();
  QByteArray vp8x(4, '\0');
  vp8x[0] = char(0x02 | 0x10);  // animated, with alpha
  put24(vp8x, quint32(canvas.width() - 1));
  put24(vp8x, quint32(canvas.height() - 1));
  // ANIM's six zero bytes give a zero background colour and a zero loop count.
  QByteArray body = "WEBP" + chunk("VP8X", vp8x) + chunk("ANIM", QByteArray(6, '\0'));
  for (const QImage& frame : frames) {
    QByteArray anmf;
    put24(anmf, 0);  // x / 2
    put24(anmf, 0);  // y / 2
    put24(anmf, quint32(frame.width() - 1));
    put24(anmf, quint32(frame.height() - 1));
    put24(anmf, 100);  // milliseconds
    anmf += char(0);
    anmf += webpBytes(frame).mid(12);  // the frame's image chunk
    body += chunk("ANMF", anmf);
  }
  QByteArray size(4, '\0');
  qToLittleEndian(quint32(body.size()), size.data());
  return "RIFF" + size + body;
}

QByteArray pngWithOrientation(const QImage& picture, int orientation) {
  // The pixels are turned back first, so the eXIf orientation brings picture back.
  return pngWithExif(storedFor(picture, orientation), orientationBlock(orientation));
}

QByteArray pngWithExif(const QImage& picture, const QByteArray& exif) {
  const QByteArray png = saved(picture, "PNG");
  // The EXIF block in an eXIf chunk put right after the header chunk.
  QByteArray chunk;
  put32be(chunk, quint32(exif.size()));
  const QByteArray typed = "eXIf" + exif;
  chunk += typed;
  // The CRC covers the type and data but not the length, as PNG requires.
  put32be(chunk,
          quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
  constexpr int kAfterHeader = 8 + 8 + 13 + 4;  // signature, IHDR
  // Splitting at 8 + 8 + 13 + 4 = 33 bytes puts the chunk straight after IHDR, before any other
  // chunk Qt wrote.
  return png.left(kAfterHeader) + chunk + png.mid(kAfterHeader);
}

}  // namespace corpus

#include "platform/heifdecode.h"

#include <libheif/heif.h>

#include <QtEndian>

#include "platform/avifsequence.h"
#include "platform/decodebudget.h"
#include "platform/log.h"
#include "platform/picturekind.h"

namespace {

// libheif reads the container through the device the loader opened: the boxes it needs,
// skipping over the coded data, so that a file of gigabytes is never read through.
struct DeviceReader {
  static QIODevice& of(void* userdata) { return *static_cast<QIODevice*>(userdata); }
  static int64_t position(void* userdata) { return of(userdata).pos(); }
  static int read(void* data, size_t size, void* userdata) {
    return of(userdata).read(static_cast<char*>(data), qint64(size)) == qint64(size) ? 0 : -1;
  }
  static int seek(int64_t position, void* userdata) {
    return position >= 0 && position <= of(userdata).size() && of(userdata).seek(position) ? 0 : -1;
  }
  static heif_reader_grow_status waitForSize(int64_t target, void* userdata) {
    return target <= of(userdata).size() ? heif_reader_grow_status_size_reached
                                         : heif_reader_grow_status_size_beyond_eof;
  }
  static const heif_reader* reader() {
    static const heif_reader r{1, position, read, seek, waitForSize};
    return &r;
  }
};

// The parsed container and its primary picture, from the header to the decode; or, for an AVIF
// sequence libheif has no picture of, libavif's header instead.
struct HeifState {
  heif_context* context = heif_context_alloc();
  heif_image_handle* primary = nullptr;
  std::optional<CodecHeader> sequence;
  ~HeifState() {
    if (primary) heif_image_handle_release(primary);
    heif_context_free(context);
  }
};

// The decoder's own frame buffers, the planes it hands over and the RGBA made from them are
// all held at the peak: a 12-megapixel HEIC of one coded picture (not tiles) took 15.6 bytes
// a pixel over the program's own memory. A picture in tiles takes less.
constexpr qint64 kHeifBytesPerPixel = 16;

bool sniffHeif(QByteArrayView head) {
  const PictureKind kind = pictureKindOf(head);
  return kind == PictureKind::Heic || kind == PictureKind::Heif || kind == PictureKind::Avif;
}

bool isAvif(QIODevice& device) {
  QByteArray head;
  if (device.seek(0)) head = device.read(kPictureKindBytes);
  return pictureKindOf(head) == PictureKind::Avif;
}

// The primary picture's EXIF item: a four-byte offset to its TIFF block, then the block. A
// block larger than any camera writes is left aside.
QByteArray heifExif(heif_image_handle* handle) {
  constexpr size_t kMaxExifBytes = 256 * 1024;
  heif_item_id id = 0;
  if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) != 1) return {};
  const size_t size = heif_image_handle_get_metadata_size(handle, id);
  if (size < 4 || size > kMaxExifBytes) return {};
  QByteArray item(qsizetype(size), Qt::Uninitialized);
  if (heif_image_handle_get_metadata(handle, id, item.data()).code != heif_error_Ok) return {};
  const quint32 offset = qFromBigEndian<quint32>(item.constData());
  if (offset > size - 4) return {};
  QByteArray block = item.mid(4 + qsizetype(offset));
  const QByteArray start("Exif\0\0", 6);
  if (!block.startsWith(start)) block.prepend(start);
  return block;
}

std::optional<CodecHeader> readSequenceHeader(QIODevice& device,
                                              const std::shared_ptr<HeifState>& state) {
  state->sequence = readAvifSequenceHeader(device);
  if (!state->sequence) return std::nullopt;
  CodecHeader header = *state->sequence;
  header.state = state;
  return header;
}

std::optional<CodecHeader> readHeifHeader(QIODevice& device) {
  if (!device.seek(0)) return std::nullopt;
  auto state = std::make_shared<HeifState>();
  if (!state->context) return std::nullopt;
  heif_error error =
      heif_context_read_from_reader(state->context, DeviceReader::reader(), &device, nullptr);
  if (error.code == heif_error_Ok)
    error = heif_context_get_primary_image_handle(state->context, &state->primary);
  if (error.code != heif_error_Ok) {
    // libheif 1.15 reads no sequence: one without a still picture is libavif's.
    if (isAvif(device))
      if (std::optional<CodecHeader> header = readSequenceHeader(device, state)) return header;
    qCWarning(lcKavel) << "cannot read HEIF container:" << error.message;
    return std::nullopt;
  }
  CodecHeader header;
  // The size shown: libheif gives it with the container's turn applied.
  header.size = {heif_image_handle_get_width(state->primary),
                 heif_image_handle_get_height(state->primary)};
  header.hasAlpha = heif_image_handle_has_alpha_channel(state->primary);
  header.exif = heifExif(state->primary);
  header.decodeBytes =
      qint64(qMax(header.size.width(), 0)) * qMax(header.size.height(), 0) * kHeifBytesPerPixel;
  header.state = std::move(state);
  return header;
}

void releaseHeifImage(void* image) {
  heif_image_release(static_cast<heif_image*>(image));
}

QImage decodeHeif(QIODevice& device, const CodecHeader& header, const DecodeRequest& request) {
  const auto* state = static_cast<const HeifState*>(header.state.get());
  if (state && state->sequence)
    return decodeAvifSequence(device, *state->sequence, request.twoThreads);
  if (!state || !state->primary) return {};
  heif_decoding_options* options = heif_decoding_options_alloc();
  options->convert_hdr_to_8bit = 1;
  heif_image* decoded = nullptr;
  const heif_error error = heif_decode_image(state->primary, &decoded, heif_colorspace_RGB,
                                             heif_chroma_interleaved_RGBA, options);
  heif_decoding_options_free(options);
  if (error.code != heif_error_Ok || !decoded) {
    qCWarning(lcKavel) << "cannot decode HEIF picture:" << error.message;
    if (decoded) heif_image_release(decoded);
    return {};
  }
  int stride = 0;
  uint8_t* pixels = heif_image_get_plane(decoded, heif_channel_interleaved, &stride);
  const QSize size(heif_image_get_width(decoded, heif_channel_interleaved),
                   heif_image_get_height(decoded, heif_channel_interleaved));
  // Never more than the header promised (a crop may make it less).
  if (!pixels || size.isEmpty() || size.width() > header.size.width() ||
      size.height() > header.size.height()) {
    heif_image_release(decoded);
    return {};
  }
  // The RGBA stays where libheif put it: the image owns it and releases it when done.
  QImage image(pixels, size.width(), size.height(), stride, QImage::Format_RGBA8888,
               releaseHeifImage, decoded);
  premultiplyRgba8888(image, header.hasAlpha);
  return image;
}

}  // namespace

const PictureDecoder kHeifDecoder{"HEIF",     sniffHeif,          readHeifHeader,
                                  decodeHeif, kCodecDecodeBudget, kFullSizeDecodeBudget};

#include "codecs/heifdecode.h"

#include <libheif/heif.h>

#include <QtEndian>

#include "base/log.h"
#include "codecs/avifsequence.h"
#include "codecs/decodebudget.h"
#include "codecs/heifcolour.h"
#include "codecs/heifgrid.h"
#include "codecs/heiflayout.h"
#include "codecs/picturekind.h"

namespace {

// libheif reads the container through the device the loader opened: the boxes it needs,
// skipping over the coded data, so that a file of gigabytes is never read through. The tiles
// of a grid are shown to it unhidden, so that each can be decoded alone (heifgrid.h).
struct DeviceReader {
  QIODevice* device = nullptr;
  QList<qint64> unhide;  // bytes whose lowest bit (an item's hidden flag) reads as clear

  static DeviceReader& of(void* userdata) { return *static_cast<DeviceReader*>(userdata); }
  static int64_t position(void* userdata) { return of(userdata).device->pos(); }
  static int read(void* data, size_t size, void* userdata) {
    DeviceReader& r = of(userdata);
    const qint64 at = r.device->pos();
    if (r.device->read(static_cast<char*>(data), qint64(size)) != qint64(size)) return -1;
    for (qint64 flag : r.unhide)
      if (flag >= at && flag < at + qint64(size)) static_cast<char*>(data)[flag - at] &= ~1;
    return 0;
  }
  static int seek(int64_t position, void* userdata) {
    QIODevice& device = *of(userdata).device;
    return position >= 0 && position <= device.size() && device.seek(position) ? 0 : -1;
  }
  static heif_reader_grow_status waitForSize(int64_t target, void* userdata) {
    return target <= of(userdata).device->size() ? heif_reader_grow_status_size_reached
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
  HeifLayout layout;
  DeviceReader source;
  bool byTiles = false;  // a grid decoded tile by tile
  std::optional<CodecHeader> sequence;
  ~HeifState() {
    if (primary) heif_image_handle_release(primary);
    heif_context_free(context);
  }
};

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
  // Our own reading of the boxes first: what a decode would allocate is checked before
  // libheif (or libavif) is given anything to parse or decode.
  const HeifLayoutRead layout = readHeifLayout(device);
  if (layout.result == HeifLayoutResult::Damaged) {
    qCWarning(lcKavel) << "HEIF container damaged or beyond bounds";
    return std::nullopt;
  }
  auto state = std::make_shared<HeifState>();
  if (!state->context || !device.seek(0)) return std::nullopt;
  if (layout.result == HeifLayoutResult::NoItems) {
    // libheif 1.15 reads no sequence: one without a still picture is libavif's.
    if (isAvif(device)) return readSequenceHeader(device, state);
    return std::nullopt;
  }
  state->layout = layout.layout;
  state->source = {&device, state->layout.hiddenTileFlags};
  heif_error error = heif_context_read_from_reader(state->context, DeviceReader::reader(),
                                                   &state->source, nullptr);
  if (error.code == heif_error_Ok)
    error = heif_context_get_primary_image_handle(state->context, &state->primary);
  if (error.code != heif_error_Ok) {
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
  // libheif's size is the container's own; the decode makes what the coded data says. A crop
  // may make the picture smaller, never larger.
  // libheif 1.15 states a size already turned when its turn comes before it, as its own
  // writer puts them: either way round, the area is what is decoded.
  const QSize decoded = state->layout.shownSize();
  const auto within = [&](QSize bound) {
    return header.size.width() <= bound.width() && header.size.height() <= bound.height();
  };
  if (!within(decoded) && !within(decoded.transposed())) {
    qCWarning(lcKavel) << "HEIF picture larger than its coded data";
    return std::nullopt;
  }
  state->layout.hasAlpha = state->layout.hasAlpha || header.hasAlpha;
  state->byTiles = decodesByTiles(state->layout, header.size);
  header.colours = heifColourProfile(*state->primary);
  header.exif = heifExif(state->primary);
  header.decodeBytes =
      state->byTiles ? tilesDecodeBytes(state->layout, QSize()) : heifDecodeBytes(state->layout);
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
  if (state->byTiles) return decodeByTiles(state->context, state->layout, request.atLeast);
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

// A grid decoded tile by tile takes the less the smaller it is shown.
qint64 heifDecodeBytesAt(const CodecHeader& header, QSize atLeast) {
  const auto* state = static_cast<const HeifState*>(header.state.get());
  if (state && state->byTiles) return tilesDecodeBytes(state->layout, atLeast);
  return header.decodeBytes;
}

}  // namespace

const PictureDecoder kHeifDecoder{"HEIF",           sniffHeif,          readHeifHeader,
                                  decodeHeif,       kCodecDecodeBudget, kFullSizeDecodeBudget,
                                  heifDecodeBytesAt};

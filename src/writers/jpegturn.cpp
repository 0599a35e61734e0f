#include "writers/jpegturn.h"

#include <unistd.h>

#include <QFile>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

// libjpeg's headers need <cstdio> before them.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "base/log.h"
#include "codecs/decodebudget.h"
#include "codecs/jpegerrors.h"
#include "codecs/orientation.h"
#include "codecs/picturesize.h"
#include "writers/jpegdestination.h"

namespace {

// libjpeg's errors as in jpegerrors.h, and its warnings that mean the data is damaged or ends
// early counted: libjpeg carries on over them, filling in grey, which a turn must not write
// back over the picture.
struct CheckingErrors {
  JpegErrorJump jump{};  // first: libjpeg's error pointer is also this object's
  int damage = 0;

  jpeg_error_mgr* install() {
    jpeg_error_mgr* errors = jump.install();
    errors->emit_message = [](j_common_ptr info, int level) {
      if (level != -1) return;
      switch (info->err->msg_code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_MUST_RESYNC:
        case JWRN_NOT_SEQUENTIAL:
        case JWRN_BOGUS_PROGRESSION:
          ++reinterpret_cast<CheckingErrors*>(info->err)->damage;
          break;
        default:
          break;
      }
    };
    return errors;
  }
};

// An open picture file read through stdio from its start, on a descriptor of its own.
struct OpenJpeg {
  FILE* stream = nullptr;

  explicit OpenJpeg(QFile& file) {
    const int fd = file.isOpen() ? ::dup(file.handle()) : -1;
    if (fd >= 0 && ::lseek(fd, 0, SEEK_SET) == 0) stream = ::fdopen(fd, "rb");
    if (!stream && fd >= 0) ::close(fd);
  }
  ~OpenJpeg() {
    if (stream) std::fclose(stream);
  }
  OpenJpeg(const OpenJpeg&) = delete;
  OpenJpeg& operator=(const OpenJpeg&) = delete;
};

// A decompressor whose fatal errors come back as a false result; steps must hold no object
// needing destruction while they call libjpeg.
struct Decompressor {
  static constexpr qint64 kWorkingRoom = 16LL * 1024 * 1024;

  jpeg_decompress_struct info{};
  CheckingErrors errors;

  explicit Decompressor(qint64 budget) {
    info.err = errors.install();
    jpeg_create_decompress(&info);
    // Beyond the budget libjpeg fails (it has no backing store) rather than take the memory;
    // its small working buffers get some room on top.
    info.mem->max_memory_to_use = long(budget + kWorkingRoom);
    for (int m = 0; m < 16; ++m) jpeg_save_markers(&info, JPEG_APP0 + m, 0xFFFF);
    jpeg_save_markers(&info, JPEG_COM, 0xFFFF);
  }
  ~Decompressor() { jpeg_destroy_decompress(&info); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  template <typename Steps>
  bool run(Steps&& steps) {
    if (setjmp(errors.jump.jump)) return false;
    return steps();
  }
};

qint64 roundUp(qint64 value, qint64 multiple) {
  return (value + multiple - 1) / multiple * multiple;
}

// Every component's blocks, rounded up to whole MCUs, 64 coefficients of 2 bytes each.
qint64 coefficientBytes(const jpeg_decompress_struct& info) {
  qint64 total = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& comp = info.comp_info[c];
    total += roundUp(comp.width_in_blocks, comp.h_samp_factor) *
             roundUp(comp.height_in_blocks, comp.v_samp_factor) * qint64(sizeof(JBLOCK));
  }
  return total;
}

QList<JpegMarker> savedMarkers(const jpeg_decompress_struct& info) {
  QList<JpegMarker> markers;
  for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
    markers.append({int(m->marker),
                    QByteArray(reinterpret_cast<const char*>(m->data), qsizetype(m->data_length))});
  return markers;
}

PixelTransform uprightOf(const QList<JpegMarker>& markers) {
  for (const JpegMarker& m : markers)
    if (m.code == JPEG_APP0 + 1 && m.data.startsWith("Exif"))
      return PixelTransform::fromQt(exifTransformation(m.data));
  return {};
}

// Whether the blocks can be moved whole: an edge that a mirror moves to the other side must
// end on a whole MCU, or its partial blocks would land inside the picture.
bool wholeBlocks(const jpeg_decompress_struct& info, PixelTransform t) {
  const QSize size = t.sizeAfter({int(info.image_width), int(info.image_height)});
  const int mcuAcross = 8 * (t.swapAxes ? info.max_v_samp_factor : info.max_h_samp_factor);
  const int mcuDown = 8 * (t.swapAxes ? info.max_h_samp_factor : info.max_v_samp_factor);
  return !(t.mirrorX && size.width() % mcuAcross) && !(t.mirrorY && size.height() % mcuDown);
}

// The turned picture's coefficient arrays as the writer sees them: libjpeg asks its memory
// manager for a few rows of blocks at a time, and these handles are answered by turning the
// matching blocks of the source into a small buffer.
struct TurnedBlocks {
  j_decompress_ptr source = nullptr;
  jvirt_barray_ptr* sourceArrays = nullptr;
  PixelTransform transform;
  std::array<char, MAX_COMPONENTS> tokens{};  // their addresses are the handles
  std::array<jvirt_barray_ptr, MAX_COMPONENTS> handles{};
  std::array<std::vector<JCOEF>, MAX_COMPONENTS> blocks;  // DCTSIZE2 to a block
  std::array<std::vector<JBLOCKROW>, MAX_COMPONENTS> rows;
  JBLOCKARRAY (*passOn)(j_common_ptr, jvirt_barray_ptr, JDIMENSION, JDIMENSION, boolean) = nullptr;

  TurnedBlocks() {
    for (int c = 0; c < MAX_COMPONENTS; ++c)
      handles[size_t(c)] = reinterpret_cast<jvirt_barray_ptr>(&tokens[size_t(c)]);
  }

  static JBLOCKARRAY access(j_common_ptr info, jvirt_barray_ptr array, JDIMENSION first,
                            JDIMENSION count, boolean writable) {
    auto& self = *static_cast<TurnedBlocks*>(info->client_data);
    for (int c = 0; c < MAX_COMPONENTS; ++c)
      if (array == self.handles[size_t(c)])
        return self.make(reinterpret_cast<j_compress_ptr>(info), c, first, count);
    return self.passOn(info, array, first, count, writable);
  }

  JBLOCKARRAY make(j_compress_ptr target, int c, JDIMENSION first, JDIMENSION count) {
    const jpeg_component_info& to = target->comp_info[c];
    const jpeg_component_info& from = source->comp_info[c];
    const qint64 across = roundUp(to.width_in_blocks, to.h_samp_factor);
    const qint64 fromAcross = roundUp(from.width_in_blocks, from.h_samp_factor);
    const qint64 fromDown = roundUp(from.height_in_blocks, from.v_samp_factor);
    std::vector<JCOEF>& buffer = blocks[size_t(c)];
    std::vector<JBLOCKROW>& pointers = rows[size_t(c)];
    buffer.resize(size_t(across * count * DCTSIZE2));
    pointers.resize(count);
    for (JDIMENSION r = 0; r < count; ++r) {
      pointers[r] = reinterpret_cast<JBLOCKROW>(buffer.data() + across * r * DCTSIZE2);
      const qint64 y = first + r;
      const qint64 fromY = transform.mirrorY ? qint64(to.height_in_blocks) - 1 - y : y;
      for (qint64 x = 0; x < across; ++x) {
        const qint64 fromX = transform.mirrorX ? qint64(to.width_in_blocks) - 1 - x : x;
        const qint64 sx = transform.swapAxes ? fromY : fromX;
        const qint64 sy = transform.swapAxes ? fromX : fromY;
        JCOEF* out = pointers[r][x];
        if (sx < 0 || sy < 0 || sx >= fromAcross || sy >= fromDown) {
          std::fill(out, out + DCTSIZE2, JCOEF(0));
          continue;
        }
        const JBLOCKARRAY sourceRow = source->mem->access_virt_barray(
            reinterpret_cast<j_common_ptr>(source), sourceArrays[c], JDIMENSION(sy), 1, FALSE);
        turnBlock(sourceRow[0][sx], out);
      }
    }
    return pointers.data();
  }

  // Within a block: an exchange of the axes exchanges the frequencies, and a mirror changes
  // the sign of every odd frequency along it.
  void turnBlock(const JCOEF* in, JCOEF* out) const {
    for (int v = 0; v < DCTSIZE; ++v)
      for (int u = 0; u < DCTSIZE; ++u) {
        JCOEF value = transform.swapAxes ? in[u * DCTSIZE + v] : in[v * DCTSIZE + u];
        const bool negate = (transform.mirrorX && (u & 1)) != (transform.mirrorY && (v & 1));
        out[v * DCTSIZE + u] = negate ? JCOEF(-value) : value;
      }
  }
};

// The compressor's settings for the turned picture: the source's, with the axes exchanged
// where the turn exchanges them.
void describeTurned(j_decompress_ptr source, j_compress_ptr target, PixelTransform t) {
  jpeg_copy_critical_parameters(source, target);
  if (!t.swapAxes) return;
  std::swap(target->image_width, target->image_height);
  for (int c = 0; c < target->num_components; ++c)
    std::swap(target->comp_info[c].h_samp_factor, target->comp_info[c].v_samp_factor);
  for (JQUANT_TBL* table : target->quant_tbl_ptrs) {
    if (!table) continue;
    for (int v = 0; v < DCTSIZE; ++v)
      for (int u = v + 1; u < DCTSIZE; ++u)
        std::swap(table->quantval[v * DCTSIZE + u], table->quantval[u * DCTSIZE + v]);
  }
}

}  // namespace

struct LosslessJpegTurn::Reader {
  explicit Reader(QFile& picture, qint64 budget) : file(picture), d(budget) {}
  OpenJpeg file;
  Decompressor d;
  jvirt_barray_ptr* coefficients = nullptr;
  PixelTransform transform;
  QList<JpegMarker> markers;
  std::optional<LargeDecodeTurn> turn;
};

LosslessJpegTurn::LosslessJpegTurn() = default;
LosslessJpegTurn::~LosslessJpegTurn() = default;

JpegTurnStatus LosslessJpegTurn::read(QFile& file, PixelTransform turn, qint64 budget) {
  reader_ = std::make_unique<Reader>(file, budget);
  Reader& r = *reader_;
  if (!r.file.stream) return JpegTurnStatus::Unreadable;
  jpeg_stdio_src(&r.d.info, r.file.stream);
  qint64 needed = 0;
  if (!r.d.run([&] { return jpeg_read_header(&r.d.info, TRUE) == JPEG_HEADER_OK; }))
    return JpegTurnStatus::Unreadable;
  if (!pictureSizeAcceptable({int(r.d.info.image_width), int(r.d.info.image_height)}))
    return JpegTurnStatus::TooLarge;
  r.markers = savedMarkers(r.d.info);
  r.transform = turn.after(uprightOf(r.markers));
  if (!wholeBlocks(r.d.info, r.transform)) return JpegTurnStatus::NotWholeBlocks;
  needed = coefficientBytes(r.d.info);
  if (needed > budget) return JpegTurnStatus::TooLarge;
  r.turn.emplace(needed);  // no other large decode adds to it meanwhile
  if (!r.d.run([&] { return (r.coefficients = jpeg_read_coefficients(&r.d.info)) != nullptr; }))
    return r.d.errors.damage ? JpegTurnStatus::Damaged : JpegTurnStatus::Unreadable;
  if (r.d.errors.damage) return JpegTurnStatus::Damaged;
  return JpegTurnStatus::Ready;
}

QSize LosslessJpegTurn::turnedSize() const {
  if (!reader_) return {};
  return reader_->transform.sizeAfter(
      {int(reader_->d.info.image_width), int(reader_->d.info.image_height)});
}

bool LosslessJpegTurn::write(QIODevice& out, bool progressive) {
  if (!reader_ || !reader_->coefficients) return false;
  Reader& r = *reader_;
  // Made before libjpeg runs: an error jumps out past any destructor.
  const J_COLOR_SPACE space = r.d.info.jpeg_color_space;
  const JpegOwnMarkers own{space == JCS_YCbCr || space == JCS_GRAYSCALE,
                           space == JCS_RGB || space == JCS_CMYK || space == JCS_YCCK};
  const QList<JpegMarker> markers = markersForTurnedCopy(r.markers, turnedSize(), own);
  TurnedBlocks turned;
  turned.source = &r.d.info;
  turned.sourceArrays = r.coefficients;
  turned.transform = r.transform;
  JpegDeviceDestination destination(out);
  CheckingErrors errors;
  jpeg_compress_struct target{};
  target.err = errors.install();
  jpeg_create_compress(&target);
  target.dest = &destination.manager;
  volatile bool written = false;  // kept over a jump back
  if (!setjmp(errors.jump.jump)) {
    describeTurned(&r.d.info, &target, r.transform);
    if (progressive) jpeg_simple_progression(&target);
    target.optimize_coding = TRUE;  // smaller files for the same coefficients
    target.client_data = &turned;
    turned.passOn = target.mem->access_virt_barray;
    target.mem->access_virt_barray = TurnedBlocks::access;
    jpeg_write_coefficients(&target, turned.handles.data());
    for (const JpegMarker& m : markers)
      jpeg_write_marker(&target, m.code, reinterpret_cast<const JOCTET*>(m.data.constData()),
                        unsigned(m.data.size()));
    jpeg_finish_compress(&target);
    written = true;
  }
  jpeg_destroy_compress(&target);
  return written;
}

DecodedJpeg decodeJpegForTurn(QFile& picture, qint64 budget) {
  DecodedJpeg result;
  OpenJpeg file(picture);
  if (!file.stream) return result;
  Decompressor d(budget);
  jpeg_stdio_src(&d.info, file.stream);
  if (!d.run([&] { return jpeg_read_header(&d.info, TRUE) == JPEG_HEADER_OK; })) return result;
  const QSize size(int(d.info.image_width), int(d.info.image_height));
  const qint64 buffered = jpeg_has_multiple_scans(&d.info) ? coefficientBytes(d.info) : 0;
  const qint64 needed = buffered + qint64(size.width()) * size.height() * 3;
  if (!pictureSizeAcceptable(size) || needed > budget) {
    result.status = JpegTurnStatus::TooLarge;
    return result;
  }
  result.markers = savedMarkers(d.info);
  result.upright = uprightOf(result.markers);
  const LargeDecodeTurn turn(needed);
  QImage image(size, QImage::Format_RGB888);
  if (image.isNull()) {
    result.status = JpegTurnStatus::TooLarge;
    return result;
  }
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const bool decoded = d.run([&] {
    d.info.out_color_space = JCS_EXT_RGB;
    d.info.dct_method = JDCT_ISLOW;  // the exact transform: the pixels are written again
    jpeg_start_decompress(&d.info);
    while (d.info.output_scanline < d.info.output_height) {
      JSAMPROW row = bits + qsizetype(d.info.output_scanline) * stride;
      jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    return true;
  });
  if (d.errors.damage) {
    result.status = JpegTurnStatus::Damaged;
    return result;
  }
  if (!decoded) return result;
  result.status = JpegTurnStatus::Ready;
  result.stored = std::move(image);
  return result;
}

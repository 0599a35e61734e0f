#include "codecs/jpegdecode.h"

#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

// libjpeg's headers need <cstdio> before them.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "base/log.h"
#include "codecs/colourstage.h"
#include "codecs/decodebudget.h"
#include "codecs/decodecancel.h"
#include "codecs/jpegerrors.h"
#include "codecs/jpeglimits.h"
#include "codecs/orientation.h"
#include "codecs/picturesize.h"
#include "files/regularfile.h"

namespace {

// Feeds libjpeg from a device in large blocks, so its fast Huffman path nearly always has
// enough bytes at hand; the end of the data reads as an end-of-image marker. So does reaching
// the limit: the header within its first bytes, then no more than the picture can need. A
// second decoder of the same open file reads it by position, from a place of its own.
struct DeviceSource {
  static constexpr qint64 kBlock = 256 * 1024;

  jpeg_source_mgr manager{};
  QIODevice* device = nullptr;
  std::unique_ptr<JOCTET[]> block = std::make_unique<JOCTET[]>(kBlock);
  qint64 delivered = 0;
  qint64 limit = kMaxJpegHeaderBytes;
  int positionedFile = -1;  // read with pread from the start when set, not through device

  qint64 readBlock(qint64 wanted) {
    char* into = reinterpret_cast<char*>(block.get());
    if (positionedFile < 0) return device->read(into, wanted);
    ssize_t got;
    do {
      got = ::pread(positionedFile, into, size_t(wanted), off_t(delivered));
    } while (got < 0 && errno == EINTR);
    return got;
  }

  static DeviceSource& of(j_decompress_ptr info) {
    return *reinterpret_cast<DeviceSource*>(info->src);
  }
  static void start(j_decompress_ptr) {}
  static boolean fill(j_decompress_ptr info) {
    DeviceSource& self = of(info);
    const qint64 wanted = std::min(kBlock, self.limit - self.delivered);
    qint64 got = wanted > 0 ? self.readBlock(wanted) : 0;
    if (got > 0) self.delivered += got;
    if (got <= 0) {
      WARNMS(info, JWRN_JPEG_EOF);
      self.block[0] = 0xFF;
      self.block[1] = JPEG_EOI;
      got = 2;
    }
    self.manager.next_input_byte = self.block.get();
    self.manager.bytes_in_buffer = size_t(got);
    return TRUE;
  }
  static void skip(j_decompress_ptr info, long count) {
    jpeg_source_mgr& m = of(info).manager;
    while (count > long(m.bytes_in_buffer)) {
      count -= long(m.bytes_in_buffer);
      fill(info);
    }
    if (count <= 0) return;
    m.next_input_byte += count;
    m.bytes_in_buffer -= size_t(count);
  }
  static void finish(j_decompress_ptr) {}

  explicit DeviceSource(QIODevice& from, int positioned = -1)
      : device(&from), positionedFile(positioned) {
    manager.init_source = start;
    manager.fill_input_buffer = fill;
    manager.skip_input_data = skip;
    manager.resync_to_restart = jpeg_resync_to_restart;
    manager.term_source = finish;
  }
};

// A decompressor reading a device, whose fatal errors come back as a false result.
class Decompressor {
 public:
  static constexpr qint64 kWorkingRoom = 16LL * 1024 * 1024;

  explicit Decompressor(QIODevice& device, int positionedFile = -1)
      : source_(device, positionedFile) {
    info.err = errors_.install();
    jpeg_create_decompress(&info);
    // Whole-picture buffers beyond the budget fail (libjpeg has no backing store to fall back
    // on) instead of taking the memory; the small working buffers get some room on top.
    info.mem->max_memory_to_use = long(kJpegBufferBudget + kWorkingRoom);
    info.src = &source_.manager;
    scans_.install(info);
    refuseBogusProgression(info);
  }
  ~Decompressor() {
    jpegMostScansStarted = std::max(jpegMostScansStarted, info.input_scan_number);
    jpeg_destroy_decompress(&info);
  }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  // Runs steps, which return whether they succeeded; a libjpeg error jumps out of them, so
  // they must hold no object needing destruction while they call libjpeg.
  template <typename Steps>
  bool run(Steps&& steps) {
    if (setjmp(errors_.jump)) return false;
    return steps();
  }

  // Once the header is read: the data may take what the picture's blocks can need.
  void allowPictureData() { source_.limit = source_.delivered + jpegDataBound(info); }

  jpeg_decompress_struct info{};

 private:
  JpegErrorJump errors_{};
  DeviceSource source_;
  JpegScanLimit scans_;
};

QSize storedSize(const jpeg_decompress_struct& info) {
  return {int(info.image_width), int(info.image_height)};
}

// The fewest eighths of the stored size that still cover atLeast (libjpeg rounds up).
unsigned scaleInEighths(QSize stored, QSize atLeast) {
  for (unsigned eighths = 1; eighths < 8; ++eighths) {
    const qint64 w = (qint64(stored.width()) * eighths + 7) / 8;
    const qint64 h = (qint64(stored.height()) * eighths + 7) / 8;
    if (w >= atLeast.width() && h >= atLeast.height()) return eighths;
  }
  return 8;
}

// The coefficient buffers libjpeg allocates for a file of several scans: each component's
// blocks, rounded up to whole MCUs, 64 coefficients of 2 bytes each.
qint64 bufferedBytes(jpeg_decompress_struct& info) {
  if (!jpeg_has_multiple_scans(&info)) return 0;
  qint64 total = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& comp = info.comp_info[c];
    const qint64 across = (qint64(comp.width_in_blocks) + comp.h_samp_factor - 1) /
                          comp.h_samp_factor * comp.h_samp_factor;
    const qint64 down = (qint64(comp.height_in_blocks) + comp.v_samp_factor - 1) /
                        comp.v_samp_factor * comp.v_samp_factor;
    total += across * down * qint64(sizeof(JBLOCK));
  }
  return total;
}

bool decodeAllowed(jpeg_decompress_struct& info) {
  return pictureSizeAcceptable(storedSize(info)) && bufferedBytes(info) <= kJpegBufferBudget &&
         !firstScanOutOfOrder(info);
}

QSize outputSize(const jpeg_decompress_struct& info) {
  return {int(info.output_width), int(info.output_height)};
}

int scaledBlockSize(const jpeg_component_info& component) {
#if JPEG_LIB_VERSION >= 70
  return std::max(component.DCT_h_scaled_size, component.DCT_v_scaled_size);
#else
  return component.DCT_scaled_size;
#endif
}

// At an eighth of its size each 8 x 8 block of brightness comes out as one pixel, its mean,
// from the block's first coefficient alone; a block of colour, which covers four times the
// area, as 2 x 2 pixels from its first four. A progressive picture sends those coefficients in
// its first scans, and the fine detail that makes up most of the file after them: such a
// picture is decoded from its first scans only. Needs the output dimensions calculated.
bool decodesFromFirstScans(const jpeg_decompress_struct& info) {
  if (!info.progressive_mode || info.scale_num != 1 || info.scale_denom != 8) return false;
  for (int c = 0; c < info.num_components; ++c)
    if (scaledBlockSize(info.comp_info[c]) > 2) return false;
  return true;
}

// Sets up a decode at eighths/8 of the stored size and calculates the output dimensions; the
// decoder's large buffers are only allocated when it is started.
void prepareReduced(jpeg_decompress_struct& info, unsigned eighths) {
  info.scale_num = eighths;
  info.scale_denom = 8;
  // The byte order of Format_RGB32, opaque; CMYK comes out as four bytes a pixel too and is
  // turned into it afterwards, in place.
  info.out_color_space = info.num_components == 4 ? JCS_CMYK : JCS_EXT_BGRX;
  // Reduced pictures are only shown; a picture at full scale may be worked on and written
  // again, so it gets the exact transform.
  info.dct_method = eighths == 8 ? JDCT_ISLOW : JDCT_IFAST;
  info.do_fancy_upsampling = eighths <= 4 ? FALSE : TRUE;
  jpeg_calc_output_dimensions(&info);
  if (decodesFromFirstScans(info)) {
    info.buffered_image = TRUE;       // scans are taken in one by one
    info.do_block_smoothing = FALSE;  // it guesses at detail that is not shown
  }
}

void startReduced(jpeg_decompress_struct& info, unsigned eighths) {
  prepareReduced(info, eighths);
  jpeg_start_decompress(&info);
}

// The pixels of the result, taken once so that two threads can fill separate rows.
struct Rows {
  uchar* bits;
  qsizetype stride;
  QSize size;
};

// Decodes output rows [first, last), skipping those above first (their data is still read).
bool readRows(jpeg_decompress_struct& info, const Rows& rows, unsigned first, unsigned last) {
  if (first > 0 && jpeg_skip_scanlines(&info, first) != first) return false;
  JSAMPROW batch[16];
  while (info.output_scanline < last) {
    const unsigned at = info.output_scanline;
    const unsigned count = std::min(16u, last - at);
    for (unsigned i = 0; i < count; ++i) batch[i] = rows.bits + qsizetype(at + i) * rows.stride;
    jpeg_read_scanlines(&info, batch, count);
  }
  return true;
}

// Whether every component has the coefficients its blocks are put out from, perhaps without
// their last bits (worth a grey level or less at the qualities cameras use).
bool knowsCoefficientsShown(const jpeg_decompress_struct& info) {
  static constexpr int kFirstFour[] = {0, 1, 2, 4};  // the top-left 2 x 2, in file order
  for (int c = 0; c < info.num_components; ++c) {
    const int needed = scaledBlockSize(info.comp_info[c]) == 1 ? 1 : 4;
    for (int i = 0; i < needed; ++i)
      if (info.coef_bits[c][kFirstFour[i]] < 0) return false;
  }
  return true;
}

// Takes scans in until the coefficients shown are known (or the data ends), then puts out the
// rows.
bool readFromFirstScans(jpeg_decompress_struct& info, const Rows& rows) {
  for (;;) {
    const int status = jpeg_consume_input(&info);
    if (JpegScanLimit::of(info).exceeded(info)) return false;
    if (status == JPEG_REACHED_EOI) break;
    if (status == JPEG_SCAN_COMPLETED && knowsCoefficientsShown(info)) break;
  }
  jpeg_start_output(&info, info.input_scan_number);
  readRows(info, rows, 0, info.output_height);
  jpeg_finish_output(&info);
  return true;
}

// A large single-scan JPEG shrunk by two or more is decoded by two threads: one decodes the
// top rows while the other reads past them and decodes the rest. Reading past rows still
// decodes their entropy data, about three quarters of the cost of decoding them, so the two
// finish together when the top thread takes about four fifths of the rows. Returns the first
// row of the bottom part (the height when not split); a multiple of 16 rows, so both parts
// start on whole rows of blocks.
unsigned splitRow(jpeg_decompress_struct& info, unsigned eighths) {
  constexpr qint64 kSplitPixels = 1'000'000;
  const bool worthIt = !jpeg_has_multiple_scans(&info) && !info.arith_code && eighths <= 4 &&
                       qint64(info.image_width) * info.image_height >= kSplitPixels;
  const unsigned split = (info.output_height * 4 / 5) & ~15u;
  return worthIt && split > 0 ? split : info.output_height;
}

// The file behind a device a second decoder can read by position; -1 for any other device.
int positionedFileOf(QIODevice& device) {
  auto* file = qobject_cast<QFile*>(&device);
  return file && file->isOpen() ? file->handle() : -1;
}

// The bottom part, from a decompressor of its own reading the same open file by position.
bool decodeBottom(QIODevice& device, int positioned, unsigned eighths, const Rows& rows,
                  unsigned first) {
  Decompressor d(device, positioned);
  return d.run([&] {
    jpeg_read_header(&d.info, TRUE);
    d.allowPictureData();
    startReduced(d.info, eighths);
    if (outputSize(d.info) != rows.size) return false;  // the file changed meanwhile
    return readRows(d.info, rows, first, d.info.output_height);
  });
}

// CMYK JPEGs come from Adobe's programs, which store the inks inverted (255 is no ink). They
// are printed colours: through their own profile when they carry one, else each colour is its
// ink's value darkened by the black one.
void cmykToRgb(QImage& image, const QByteArray& profile) {
  if (cmykThroughProfile(image, profile)) return;
  for (int y = 0; y < image.height(); ++y) {
    auto* pixel = reinterpret_cast<uchar*>(image.scanLine(y));
    auto* rgb = reinterpret_cast<QRgb*>(pixel);
    for (int x = 0; x < image.width(); ++x, pixel += 4) {
      const int k = pixel[3];
      rgb[x] = qRgb(pixel[0] * k / 255, pixel[1] * k / 255, pixel[2] * k / 255);
    }
  }
}

// The profile the APP2 segments carry, put together by libjpeg; none when the pieces are
// damaged or together larger than any real profile.
QByteArray iccProfileOf(jpeg_decompress_struct& info) {
  qint64 total = 0;
  for (auto* m = info.marker_list; m; m = m->next)
    if (m->marker == JPEG_APP0 + 2) total += m->data_length;
  if (total == 0) return {};
  if (total > kMaxIccProfileBytes) return oversizedProfile(total).icc;
  JOCTET* bytes = nullptr;
  unsigned int length = 0;
  if (!jpeg_read_icc_profile(&info, &bytes, &length)) {
    if (bytes) std::free(bytes);
    qCWarning(lcKavel) << "colour profile ignored: its pieces are damaged";
    return {};
  }
  QByteArray profile(reinterpret_cast<const char*>(bytes), qsizetype(length));
  std::free(bytes);
  return profile;
}

}  // namespace

bool looksLikeJpeg(QByteArrayView bytes) {
  return bytes.startsWith("\xFF\xD8");
}

std::optional<JpegHeader> readJpegHeader(QIODevice& device) {
  Decompressor d(device);
  JpegHeader header;
  const bool ok = d.run([&] {
    jpeg_save_markers(&d.info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&d.info, JPEG_APP0 + 2, 0xFFFF);  // the colour profile, in pieces
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) return false;
    if (firstScanOutOfOrder(d.info)) return false;
    header.size = storedSize(d.info);
    header.decodable =
        d.info.num_components == 1 || d.info.num_components == 3 || d.info.num_components == 4;
    header.bufferedBytes = bufferedBytes(d.info);
    header.cmyk = d.info.num_components == 4;
    header.icc = iccProfileOf(d.info);
    for (auto* m = d.info.marker_list; m; m = m->next) {
      const QByteArrayView payload(m->data, m->data_length);
      if (!payload.startsWith("Exif")) continue;
      header.transformation = exifTransformation(payload);
      header.exifThumbnail = exifThumbnail(payload);
      header.exif = payload.toByteArray();
      break;
    }
    return true;
  });
  if (!ok) return std::nullopt;
  return header;
}

QImage decodeJpeg(QIODevice& device, QSize atLeast, bool twoThreads, qint64 outputBudget,
                  const QByteArray& cmykProfile) {
  if (!device.seek(0)) return {};
  Decompressor top(device);
  QImage image;
  unsigned eighths = 8;
  const bool started = top.run([&] {
    jpeg_read_header(&top.info, TRUE);
    if (!decodeAllowed(top.info)) return false;
    top.allowPictureData();
    eighths = scaleInEighths(storedSize(top.info), atLeast);
    prepareReduced(top.info, eighths);
    const qint64 outputBytes = wholeDecodeBytes(outputSize(top.info));
    if (outputBytes > outputBudget) return false;
    if (decodeCancelled()) return false;  // before the start allocates the large buffers
    jpeg_start_decompress(&top.info);
    image = QImage(outputSize(top.info), QImage::Format_RGB32);
    return !image.isNull();
  });
  if (!started) return {};

  const Rows rows{image.bits(), image.bytesPerLine(), image.size()};
  if (decodesFromFirstScans(top.info)) {
    if (!top.run([&] { return readFromFirstScans(top.info, rows); })) return {};
    if (top.info.out_color_space == JCS_CMYK) cmykToRgb(image, cmykProfile);
    return image;
  }
  const int positioned = positionedFileOf(device);
  unsigned split =
      twoThreads && positioned >= 0 ? splitRow(top.info, eighths) : top.info.output_height;
  bool bottomDone = true;
  std::thread bottom;
  if (split < top.info.output_height) {
    try {
      bottom = std::thread([&, notWanted = DecodeCancelScope::current()] {
        const DecodeCancelScope sameWork(notWanted, false);
        bottomDone = decodeBottom(device, positioned, eighths, rows, split);
      });
    } catch (const std::system_error&) {  // no thread to be had: decode it all here
      split = top.info.output_height;
    }
  }
  const bool topDone = top.run([&] { return readRows(top.info, rows, 0, split); });
  if (bottom.joinable()) bottom.join();
  if (!topDone || !bottomDone) return {};
  if (top.info.out_color_space == JCS_CMYK) cmykToRgb(image, cmykProfile);
  return image;
}

QImage decodeJpeg(const QString& path, QSize atLeast, bool twoThreads, qint64 outputBudget) {
  const std::unique_ptr<QFile> file = openRegularFile(path, QIODevice::Unbuffered);
  return file ? decodeJpeg(*file, atLeast, twoThreads, outputBudget) : QImage();
}

qint64 jpegDecodeBytes(const JpegHeader& header, QSize atLeast) {
  const unsigned eighths = atLeast.isValid() ? scaleInEighths(header.size, atLeast) : 8;
  const QSize output(int((qint64(header.size.width()) * eighths + 7) / 8),
                     int((qint64(header.size.height()) * eighths + 7) / 8));
  return header.bufferedBytes + wholeDecodeBytes(output);
}

// The JPEG row of the picture table: the header, with its EXIF orientation, read once from the
// open file; a decode at the smallest DCT scale that covers the size asked, resampled to it
// exactly while the picture still lies as stored, then turned upright.
namespace {

const JpegHeader& jpegHeaderOf(const CodecHeader& header) {
  return *static_cast<const JpegHeader*>(header.state.get());
}

bool sniffJpeg(QByteArrayView head) {
  return looksLikeJpeg(head);
}

std::optional<CodecHeader> readJpegPictureHeader(QIODevice& device) {
  if (!device.seek(0)) return std::nullopt;
  const std::optional<JpegHeader> jpeg = readJpegHeader(device);
  if (!jpeg) return std::nullopt;
  if (jpeg->bufferedBytes > kJpegBufferBudget) {
    qCWarning(lcKavel) << "picture refused: progressive decode beyond the memory budget";
    return std::nullopt;
  }
  CodecHeader header;
  header.size = uprightSize(jpeg->size, jpeg->transformation);
  header.decodeBytes = jpegDecodeBytes(*jpeg, QSize());
  // A CMYK picture's profile is a printer's, applied by the decode itself.
  if (!jpeg->cmyk) header.colours = iccProfile(jpeg->icc);
  header.exif = jpeg->exif;
  header.state = std::make_shared<JpegHeader>(*jpeg);
  return header;
}

qint64 jpegDecodeBytesAt(const CodecHeader& header, QSize atLeast) {
  const JpegHeader& jpeg = jpegHeaderOf(header);
  return jpegDecodeBytes(
      jpeg, atLeast.isValid() ? uprightSize(atLeast, jpeg.transformation) : QSize());  // turns back
}

QImage decodeJpegPicture(QIODevice& device, const CodecHeader& header,
                         const DecodeRequest& request) {
  const JpegHeader& jpeg = jpegHeaderOf(header);
  if (!jpeg.decodable) {
    qCWarning(lcKavel) << "picture refused: JPEG colour layout not handled";
    return {};
  }
  const bool reduce = request.atLeast.isValid();
  const QSize storedTarget = reduce ? uprightSize(request.atLeast, jpeg.transformation) : jpeg.size;
  QImage image = decodeJpeg(device, storedTarget, request.twoThreads,
                            request.forWork ? kFullSizeDecodeBudget : kWholeDecodeBudget, jpeg.icc);
  if (image.isNull()) return {};
  if (reduce && image.size() != storedTarget)
    image = image.scaled(storedTarget, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return applyTransformation(std::move(image), jpeg.transformation);
}

// The EXIF thumbnail, when it is at least atLeast and has the picture's proportions (a
// thumbnail with bands added to fit 4:3 is not used); turned as the picture is.
QImage decodeJpegPreview(QIODevice&, const CodecHeader& header, QSize atLeast) {
  const JpegHeader& jpeg = jpegHeaderOf(header);
  if (jpeg.exifThumbnail.isEmpty() || !atLeast.isValid()) return {};
  QByteArray bytes = jpeg.exifThumbnail;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  const std::optional<JpegHeader> small = readJpegHeader(buffer);
  if (!small || !small->decodable) return {};
  const QSize stored = small->size;
  const QSize target = uprightSize(atLeast, jpeg.transformation);
  const double ratio =
      double(stored.width()) * jpeg.size.height() / (double(stored.height()) * jpeg.size.width());
  if (stored.width() < target.width() || stored.height() < target.height() || ratio < 0.98 ||
      ratio > 1.02 || stored.width() > jpeg.size.width())
    return {};
  QImage image = decodeJpeg(buffer, stored, false, kWholeDecodeBudget);
  if (image.isNull()) return {};
  return applyTransformation(std::move(image), jpeg.transformation);
}

}  // namespace

const PictureDecoder kJpegDecoder{"JPEG",
                                  sniffJpeg,
                                  readJpegPictureHeader,
                                  decodeJpegPicture,
                                  kJpegBufferBudget + kWholeDecodeBudget,
                                  kJpegBufferBudget + kFullSizeDecodeBudget,
                                  jpegDecodeBytesAt,
                                  decodeJpegPreview};

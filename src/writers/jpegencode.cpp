#include "writers/jpegencode.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// libjpeg's headers need <cstdio> before them.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "codecs/jpegerrors.h"
#include "writers/jpegdestination.h"

namespace {

class Compressor {
 public:
  explicit Compressor(QIODevice& device) : destination_(device) {
    info.err = errors_.install();
    jpeg_create_compress(&info);
    info.dest = &destination_.manager;
  }
  ~Compressor() { jpeg_destroy_compress(&info); }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  // Steps must hold no object needing destruction while they call libjpeg: an error jumps
  // out of them.
  template <typename Steps>
  bool run(Steps&& steps) {
    if (setjmp(errors_.jump)) return false;
    return steps();
  }

  jpeg_compress_struct info{};

 private:
  JpegErrorJump errors_{};
  JpegDeviceDestination destination_;
};

void describe(jpeg_compress_struct& info, QSize size, bool threeBytes, JpegSettings settings) {
  info.image_width = JDIMENSION(size.width());
  info.image_height = JDIMENSION(size.height());
  info.input_components = threeBytes ? 3 : 4;
  // Format_RGB888 and Format_RGB32 as they lie in memory.
  info.in_color_space = threeBytes ? JCS_EXT_RGB : JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(settings.quality, 1, 100), TRUE);
  // At high quality the colour keeps full resolution too: a picture turned again and again
  // must not lose a little colour at its edges each time.
  if (settings.quality >= 90)
    for (int c = 0; c < info.num_components; ++c)
      info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  if (settings.progressive) jpeg_simple_progression(&info);
  // Optimised tables make smaller files for the same pixels, but take a second pass over the
  // whole picture's coefficients, held in memory: for a large picture written in one scan the
  // standard tables do, and the picture streams through in a few rows.
  info.optimize_coding = jpegWriterBufferBytes(size, settings) > 0;
}

// Rows of the picture laid as the transform says, made a few at a time, so that no turned
// copy of the whole picture is ever held.
class TransformedRows {
 public:
  static constexpr int kBatch = 16;

  TransformedRows(const QImage& picture, PixelTransform transform)
      : picture_(picture),
        transform_(transform),
        out_(transform.sizeAfter(picture.size())),
        pixelBytes_(picture.depth() / 8),
        rowBytes_(qsizetype(out_.width()) * pixelBytes_),
        buffer_(size_t(rowBytes_) * kBatch) {}

  QSize size() const { return out_; }

  // Fills rows [first, first + count) of the result; rows[i] points at each.
  void make(int first, int count, JSAMPROW* rows) {
    for (int i = 0; i < count; ++i) rows[i] = buffer_.data() + rowBytes_ * i;
    if (transform_.swapAxes) {
      // Each row of the result is a column of the source: the source is read a row at a time
      // across count neighbouring columns.
      for (int sy = 0; sy < picture_.height(); ++sy) {
        const uchar* source = picture_.constScanLine(sy);
        const int x = transform_.mirrorX ? out_.width() - 1 - sy : sy;
        for (int i = 0; i < count; ++i) {
          const int y = first + i;
          const int sx = transform_.mirrorY ? out_.height() - 1 - y : y;
          std::memcpy(rows[i] + qsizetype(x) * pixelBytes_, source + qsizetype(sx) * pixelBytes_,
                      size_t(pixelBytes_));
        }
      }
      return;
    }
    for (int i = 0; i < count; ++i) {
      const int y = first + i;
      const uchar* source = picture_.constScanLine(transform_.mirrorY ? out_.height() - 1 - y : y);
      if (!transform_.mirrorX) {
        std::memcpy(rows[i], source, size_t(rowBytes_));
        continue;
      }
      for (int x = 0; x < out_.width(); ++x)
        std::memcpy(rows[i] + qsizetype(x) * pixelBytes_,
                    source + qsizetype(out_.width() - 1 - x) * pixelBytes_, size_t(pixelBytes_));
    }
  }

 private:
  const QImage& picture_;
  PixelTransform transform_;
  QSize out_;
  int pixelBytes_;
  qsizetype rowBytes_;
  std::vector<JOCTET> buffer_;
};

}  // namespace

qint64 jpegWriterBufferBytes(QSize size, JpegSettings settings) {
  // At quality 90 and above every component has full resolution (6 bytes a pixel of
  // coefficients); below, the colour is halved both ways (3 bytes a pixel), in whole blocks.
  auto blocks = [](qint64 pixels, int shrink) { return (pixels + 8 * shrink - 1) / (8 * shrink); };
  const int shrink = settings.quality >= 90 ? 1 : 2;
  const qint64 luma = blocks(size.width(), 1) * blocks(size.height(), 1);
  const qint64 colour = blocks(size.width(), shrink) * blocks(size.height(), shrink);
  const qint64 bytes = (luma + 2 * colour) * qint64(sizeof(JBLOCK));
  constexpr qint64 kOptimiseUpTo = 64LL * 1024 * 1024;
  return settings.progressive || bytes <= kOptimiseUpTo ? bytes : 0;
}

bool writeJpeg(QIODevice& device, const QImage& image, JpegSettings settings) {
  return writeJpeg(device, image, settings, PixelTransform::none(), {});
}

bool writeJpeg(QIODevice& device, const QImage& image, JpegSettings settings,
               PixelTransform transform, const QList<JpegMarker>& carried) {
  if (image.isNull()) return false;
  const bool threeBytes = image.format() == QImage::Format_RGB888;
  const QImage pixels = threeBytes || image.format() == QImage::Format_RGB32
                            ? image
                            : image.convertToFormat(QImage::Format_RGB32);
  TransformedRows rows(pixels, transform);
  // The writer puts in a JFIF header of its own (a colour picture) and no Adobe segment.
  const QList<JpegMarker> markers =
      markersForTurnedCopy(carried, rows.size(), JpegOwnMarkers{true, false});
  Compressor c(device);
  return c.run([&] {
    describe(c.info, rows.size(), threeBytes, settings);
    jpeg_start_compress(&c.info, TRUE);
    for (const JpegMarker& m : markers)
      jpeg_write_marker(&c.info, m.code, reinterpret_cast<const JOCTET*>(m.data.constData()),
                        unsigned(m.data.size()));
    JSAMPROW batch[TransformedRows::kBatch];
    while (c.info.next_scanline < c.info.image_height) {
      const int first = int(c.info.next_scanline);
      const int count = std::min(TransformedRows::kBatch, rows.size().height() - first);
      rows.make(first, count, batch);
      jpeg_write_scanlines(&c.info, batch, JDIMENSION(count));
    }
    jpeg_finish_compress(&c.info);
    return true;
  });
}

#include "platform/jpegdecode.h"

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which needs FILE
#include <memory>

#include "platform/orientation.h"
#include "platform/pictureloader.h"

namespace {

struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Warnings (such as data ending early, which then reads as grey) are not failures.
void stayQuiet(j_common_ptr, int) {}

// Feeds libjpeg from a device in large blocks, so its fast Huffman path nearly always has
// enough bytes at hand; the end of the data reads as an end-of-image marker.
struct DeviceSource {
  static constexpr qint64 kBlock = 256 * 1024;

  jpeg_source_mgr manager{};
  QIODevice* device = nullptr;
  std::unique_ptr<JOCTET[]> block = std::make_unique<JOCTET[]>(kBlock);

  static DeviceSource& of(j_decompress_ptr info) {
    return *reinterpret_cast<DeviceSource*>(info->src);
  }
  static void start(j_decompress_ptr) {}
  static boolean fill(j_decompress_ptr info) {
    DeviceSource& self = of(info);
    qint64 got = self.device->read(reinterpret_cast<char*>(self.block.get()), kBlock);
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

  explicit DeviceSource(QIODevice& from) : device(&from) {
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
  explicit Decompressor(QIODevice& device) : source_(device) {
    info.err = jpeg_std_error(&errors_.manager);
    errors_.manager.error_exit = jumpBack;
    errors_.manager.emit_message = stayQuiet;
    jpeg_create_decompress(&info);
    info.src = &source_.manager;
  }
  ~Decompressor() { jpeg_destroy_decompress(&info); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  // Runs steps, which return whether they succeeded; a libjpeg error jumps out of them, so
  // they must hold no object needing destruction while they call libjpeg.
  template <typename Steps>
  bool run(Steps&& steps) {
    if (setjmp(errors_.jump)) return false;
    return steps();
  }

  jpeg_decompress_struct info{};

 private:
  ErrorJump errors_{};
  DeviceSource source_;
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

}  // namespace

bool looksLikeJpeg(QByteArrayView bytes) {
  return bytes.startsWith("\xFF\xD8");
}

std::optional<JpegHeader> readJpegHeader(QIODevice& device) {
  Decompressor d(device);
  JpegHeader header;
  const bool ok = d.run([&] {
    jpeg_save_markers(&d.info, JPEG_APP0 + 1, 0xFFFF);
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) return false;
    header.size = storedSize(d.info);
    header.decodable = d.info.num_components == 1 || d.info.num_components == 3;
    for (auto* m = d.info.marker_list; m; m = m->next) {
      const QByteArrayView payload(m->data, m->data_length);
      if (!payload.startsWith("Exif")) continue;
      header.transformation = exifTransformation(payload);
      break;
    }
    return true;
  });
  if (!ok) return std::nullopt;
  return header;
}

QImage decodeJpeg(QIODevice& device, QSize atLeast) {
  Decompressor d(device);
  QImage image;
  const bool ok = d.run([&] {
    jpeg_read_header(&d.info, TRUE);
    if (!pictureSizeAcceptable(storedSize(d.info))) return false;
    const unsigned eighths = scaleInEighths(storedSize(d.info), atLeast);
    d.info.scale_num = eighths;
    d.info.scale_denom = 8;
    d.info.out_color_space = JCS_EXT_BGRX;  // the byte order of Format_RGB32, opaque
    d.info.dct_method = JDCT_IFAST;
    d.info.do_fancy_upsampling = eighths <= 4 ? FALSE : TRUE;
    jpeg_start_decompress(&d.info);
    image = QImage(int(d.info.output_width), int(d.info.output_height), QImage::Format_RGB32);
    if (image.isNull()) return false;
    JSAMPROW rows[16];
    while (d.info.output_scanline < d.info.output_height) {
      const int first = int(d.info.output_scanline);
      const int count = std::min<int>(16, image.height() - first);
      for (int i = 0; i < count; ++i) rows[i] = image.scanLine(first + i);
      jpeg_read_scanlines(&d.info, rows, JDIMENSION(count));
    }
    return true;
  });
  return ok ? image : QImage();
}

#include "platform/jpegencode.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

// libjpeg's headers need <cstdio> before them.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "platform/jpegerrors.h"

namespace {

// Hands libjpeg's output to a device in large blocks; a block the device does not take whole
// ends the compression with an error.
struct DeviceDestination {
  static constexpr size_t kBlock = 256 * 1024;

  jpeg_destination_mgr manager{};
  QIODevice* device = nullptr;
  std::unique_ptr<JOCTET[]> block = std::make_unique<JOCTET[]>(kBlock);

  static DeviceDestination& of(j_compress_ptr info) {
    return *reinterpret_cast<DeviceDestination*>(info->dest);
  }
  bool put(size_t count) {
    return device->write(reinterpret_cast<const char*>(block.get()), qint64(count)) ==
           qint64(count);
  }
  void restart() {
    manager.next_output_byte = block.get();
    manager.free_in_buffer = kBlock;
  }
  static void start(j_compress_ptr info) { of(info).restart(); }
  static boolean empty(j_compress_ptr info) {
    DeviceDestination& self = of(info);
    if (!self.put(kBlock)) ERREXIT(info, JERR_FILE_WRITE);
    self.restart();
    return TRUE;
  }
  static void finish(j_compress_ptr info) {
    DeviceDestination& self = of(info);
    if (!self.put(kBlock - self.manager.free_in_buffer)) ERREXIT(info, JERR_FILE_WRITE);
  }

  explicit DeviceDestination(QIODevice& to) : device(&to) {
    manager.init_destination = start;
    manager.empty_output_buffer = empty;
    manager.term_destination = finish;
  }
};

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
  DeviceDestination destination_;
};

void describe(jpeg_compress_struct& info, QSize size, JpegSettings settings) {
  info.image_width = JDIMENSION(size.width());
  info.image_height = JDIMENSION(size.height());
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;  // Format_RGB32 as it lies in memory
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(settings.quality, 1, 100), TRUE);
  // At high quality the colour keeps full resolution too: a picture turned again and again
  // must not lose a little colour at its edges each time.
  if (settings.quality >= 90)
    for (int c = 0; c < info.num_components; ++c)
      info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  if (settings.progressive) jpeg_simple_progression(&info);
  info.optimize_coding = TRUE;  // smaller files for the same pixels
}

}  // namespace

bool writeJpeg(QIODevice& device, const QImage& image, JpegSettings settings) {
  if (image.isNull()) return false;
  const QImage pixels =
      image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  Compressor c(device);
  return c.run([&] {
    describe(c.info, pixels.size(), settings);
    jpeg_start_compress(&c.info, TRUE);
    while (c.info.next_scanline < c.info.image_height) {
      // libjpeg only reads the row, whatever its pointer type says.
      JSAMPROW row = const_cast<JSAMPROW>(pixels.constScanLine(int(c.info.next_scanline)));
      jpeg_write_scanlines(&c.info, &row, 1);
    }
    jpeg_finish_compress(&c.info);
    return true;
  });
}

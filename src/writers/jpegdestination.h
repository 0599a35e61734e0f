#pragma once
// libjpeg's output handed to a device in large blocks; a block the device does not take whole
// ends the compression with an error. Include after <jpeglib.h> and <jerror.h>.

#include <QIODevice>
#include <memory>

struct JpegDeviceDestination {
  static constexpr size_t kBlock = 256 * 1024;

  jpeg_destination_mgr manager{};
  QIODevice* device = nullptr;
  std::unique_ptr<JOCTET[]> block = std::make_unique<JOCTET[]>(kBlock);

  static JpegDeviceDestination& of(j_compress_ptr info) {
    return *reinterpret_cast<JpegDeviceDestination*>(info->dest);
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
    JpegDeviceDestination& self = of(info);
    if (!self.put(kBlock)) ERREXIT(info, JERR_FILE_WRITE);
    self.restart();
    return TRUE;
  }
  static void finish(j_compress_ptr info) {
    JpegDeviceDestination& self = of(info);
    if (!self.put(kBlock - self.manager.free_in_buffer)) ERREXIT(info, JERR_FILE_WRITE);
  }

  explicit JpegDeviceDestination(QIODevice& to) : device(&to) {
    manager.init_destination = start;
    manager.empty_output_buffer = empty;
    manager.term_destination = finish;
  }
};

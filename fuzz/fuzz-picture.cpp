// Picture loading behind the size guard and the memory budget, on any bytes as a file holds
// them. The file is a memory file, reached through its /proc name as any path is.
#include <sys/mman.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

#include "picture/pictureloader.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include "codecs/jpeglimits.h"

namespace {

int memoryFile = -1;
QString memoryPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);  // image format plug-ins
  memoryFile = memfd_create("picture", 0);
  memoryPath = QString("/proc/self/fd/%1").arg(memoryFile);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (ftruncate(memoryFile, 0) != 0 || pwrite(memoryFile, data, size, 0) != ssize_t(size)) return 0;
  jpegMostScansStarted = 0;
  const PictureInfo info = probePicture(memoryPath);
  if (info.readable && !pictureSizeAcceptable(info.size)) __builtin_trap();
  const QImage reduced = loadPicture(memoryPath, {97, 61});
  if (!reduced.isNull() && reduced.width() > 97 && reduced.height() > 61) __builtin_trap();
  // Whole decodes of small pictures take the other paths (a JPEG's at full scale among them).
  if (info.readable && qint64(info.size.width()) * info.size.height() <= 512 * 512)
    loadPicture(memoryPath);
  // No decode goes on past the scan limit: it stops at the first scan beyond it.
  if (jpegMostScansStarted > kMaxJpegScans + 1) __builtin_trap();
  return 0;
}

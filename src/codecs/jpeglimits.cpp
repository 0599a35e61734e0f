/*
 * Bounds how many compressed bytes a JPEG's blocks could ever need.
 */
#include <cstdio>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "codecs/jpeglimits.h"

qint64 jpegDataBound(const jpeg_decompress_struct& info) {
  qint64 blocks = 0;
  for (int c = 0; c < info.num_components; ++c)
    blocks += qint64(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
  // For example, 1,000 blocks give 512,000 bytes plus the marker room.
  return blocks * kMaxJpegBytesPerBlock + kJpegMarkerRoom;
}

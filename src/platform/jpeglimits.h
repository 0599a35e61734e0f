#pragma once
// How far one JPEG may take the decoder, whatever the file holds. The header's size bounds the
// memory (decodebudget.h); these bound the work and the reading:
// - a progressive file may hold any number of scans, each costing a pass over every block of
//   the picture even when it holds no data: thousands of empty scans in a few hundred
//   kilobytes would keep a decode going for minutes. Real photos have about ten scans (a
//   progressive camera or web JPEG) and no encoder makes more than a few dozen.
// - the header is looked for in the first bytes only, and the compressed data is read no
//   further than the picture's blocks could ever need, so a file of gigabytes (a sparse file
//   that starts like a JPEG, say) is never read through.
// Include after <jpeglib.h>.

#include <QtGlobal>

inline constexpr int kMaxJpegScans = 100;

// Markers before the first scan: EXIF, ICC profiles and XMP of a few hundred kilobytes at most.
inline constexpr qint64 kMaxJpegHeaderBytes = 16LL * 1024 * 1024;

// Compressed bytes the picture's blocks may take. The most any encoder puts out for a block of
// noise at the highest quality is well under 256 bytes; progressive refinement adds a little,
// and the markers between scans (tables, restarts) some more.
inline constexpr qint64 kMaxJpegBytesPerBlock = 512;
inline constexpr qint64 kJpegMarkerRoom = 16LL * 1024 * 1024;

qint64 jpegDataBound(const jpeg_decompress_struct& info);

// The most scans any decode on this thread had started when it ended, whatever stopped it:
// the fuzzer checks that none went on past the limit.
inline thread_local int jpegMostScansStarted = 0;

// Whether a decode has taken in more scans than any real picture has.
inline bool jpegScansExceeded(const jpeg_decompress_struct& info) {
  return info.input_scan_number > kMaxJpegScans;
}

// Stops a decode as a damaged file the moment it reads past the scan limit: libjpeg asks its
// progress monitor before each row of blocks it takes in.
struct JpegScanLimit {
  jpeg_progress_mgr manager{};

  void install(jpeg_decompress_struct& info) {
    manager.progress_monitor = [](j_common_ptr common) {
      if (!common->is_decompressor) return;
      auto* info = reinterpret_cast<j_decompress_ptr>(common);
      if (!jpegScansExceeded(*info)) return;
      common->err->msg_code = JERR_BAD_PROGRESSION;  // what the log would say of it
      common->err->error_exit(common);
    };
    info.progress = &manager;
  }
};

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

#include "codecs/decodecancel.h"

inline constexpr int kMaxJpegScans = 100;
// Each scan costs a pass over the blocks of its components: a real photo's ten or so scans
// come to about ten passes over its blocks. The passes of all scans together may cover the
// picture's blocks this many times over, as counted in blocks, for the largest picture the
// memory budget lets through (2 million blocks): 16 passes; a small picture reaches the scan
// limit first.
inline constexpr qint64 kMaxJpegScanBlocks = 32'000'000;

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

// A scan out of the order every encoder keeps (a band sent before its first coefficient, or
// refined by bits it never had) makes the file damaged, not merely odd: empty scans of that
// kind are the cheapest way to make a decoder work for nothing. libjpeg only warns of them.
inline void refuseBogusProgression(jpeg_decompress_struct& info) {
  info.err->emit_message = [](j_common_ptr common, int level) {
    if (level < 0 && common->err->msg_code == JWRN_BOGUS_PROGRESSION)
      common->err->error_exit(common);
  };
}

// The same, seen from the header alone (which ends with the first scan's): a progressive file
// must start with the first coefficients. Refused then, before the decoder sets aside memory
// for the whole picture.
inline bool firstScanOutOfOrder(const jpeg_decompress_struct& info) {
  return info.progressive_mode && info.Ss != 0;
}

// Stops a decode as a damaged file the moment it starts a scan past the limits: libjpeg asks
// its progress monitor before each row of blocks it takes in or puts out, and a decode that
// takes scans in itself asks exceeded() after each. A decode no longer wanted stops there too.
struct JpegScanLimit {
  jpeg_progress_mgr manager{};  // first, so that libjpeg's pointer to it leads here
  int scansCounted = 0;
  qint64 blocksCovered = 0;

  static JpegScanLimit& of(const jpeg_decompress_struct& info) {
    return *reinterpret_cast<JpegScanLimit*>(info.progress);
  }

  void install(jpeg_decompress_struct& info) {
    manager.progress_monitor = [](j_common_ptr common) {
      if (!common->is_decompressor) return;
      auto* info = reinterpret_cast<j_decompress_ptr>(common);
      if (decodeCancelled()) common->err->error_exit(common);
      if (!of(*info).exceeded(*info)) return;
      common->err->msg_code = JERR_BAD_PROGRESSION;  // what the log would say of it
      common->err->error_exit(common);
    };
    info.progress = &manager;
  }

  // Whether the scans taken in so far are more, or cost more, than any real picture's. A scan
  // counts from its start, when its components are known.
  bool exceeded(const jpeg_decompress_struct& info) {
    while (scansCounted < info.input_scan_number) {
      ++scansCounted;
      for (int i = 0; i < info.comps_in_scan; ++i)
        blocksCovered += qint64(info.cur_comp_info[i]->width_in_blocks) *
                         info.cur_comp_info[i]->height_in_blocks;
    }
    return scansCounted > kMaxJpegScans || blocksCovered > kMaxJpegScanBlocks || decodeCancelled();
  }
};

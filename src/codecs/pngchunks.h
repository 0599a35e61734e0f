#pragma once
// libpng allocates a chunk of metadata (EXIF, text, a colour profile) as large as its header
// claims before it reads it, and reads text chunks after the image too: a PNG of a hundred
// bytes could claim a gigabyte, and a sparse file make it real. A PNG of a million empty
// chunks kept libpng reading for many seconds. Its chunks are walked by their headers first,
// seeking past their data, and such a file counts as unreadable.

#include <QIODevice>

// No real picture's metadata chunk comes near this.
inline constexpr quint32 kMaxPngMetadataChunkBytes = 16 * 1024 * 1024;
// Nor does a real picture have this many chunks: the image data of the largest picture the
// budget lets through, in chunks of 8 KB as libpng writes them, is a small share of it.
inline constexpr int kMaxPngChunks = 65'536;

// From the start of the device, which is left at its start again: whether every chunk but the
// image data is within the size limit and there are no more chunks than the limit. True for a
// file that is not a PNG. Give it a buffered device: it reads 8 bytes a chunk.
bool pngChunksWithinLimit(QIODevice& device);

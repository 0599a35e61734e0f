#pragma once
// Writing a turned picture to its file without ever leaving the folder without a picture.

#include <QImage>
#include <QString>

#include "platform/jpegencode.h"

enum class JpegFileOutcome {
  Written,
  CannotCreate,  // no file could be made in the folder: nothing was written
  WriteFailed,   // the writing or the final replacement failed: the folder is as it was
  NameTaken,     // a file of the new name is there: it was left as it was, nothing written
};

// Writes the picture as a JPEG at path, whole or not at all: the bytes go to a temporary file
// in the same folder, which takes the place of path only once complete and on disk, so the
// file at path is either the old one or the new one, never a part of either. The new file gets
// the permissions of likeFile (and its owner and group, where we may give them).
JpegFileOutcome writeJpegFile(const QString& path, const QImage& picture, JpegSettings settings,
                              const QString& likeFile);

// The same for a name that must stay free for us: the complete file takes the name only if no
// file has it by then, however late that file appeared.
JpegFileOutcome writeNewJpegFile(const QString& path, const QImage& picture, JpegSettings settings,
                                 const QString& likeFile);

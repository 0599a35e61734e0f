#pragma once
// Turning a JPEG without decoding it: its DCT coefficients are moved block by block (and
// their signs and order changed as the turn asks), so every pixel of the turned file is the
// pixel of the old one, and the segments it carries (EXIF, XMP, the colour profile) go over
// upright. Only the source's coefficients are held, never a second copy of them: the turned
// blocks are made as the writer asks for them.
//
// A JPEG is also decoded here for turns that must re-encode it, with damage reported instead
// of shown as grey.

#include <QFile>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <memory>

#include "codecs/pixeltransform.h"
#include "writers/jpegmarkers.h"

class QIODevice;

enum class JpegTurnStatus {
  Ready,           // read: can be written
  NotWholeBlocks,  // the edge that would move holds a part of a block: only a re-encode turns it
  Damaged,         // the data is damaged or ends early
  TooLarge,        // beyond the memory budget given
  Unreadable,      // not a JPEG this reader knows, or the file cannot be opened
};

class LosslessJpegTurn {
 public:
  LosslessJpegTurn();
  ~LosslessJpegTurn();
  LosslessJpegTurn(const LosslessJpegTurn&) = delete;
  LosslessJpegTurn& operator=(const LosslessJpegTurn&) = delete;

  // Reads the picture's coefficients, to be turned by turn from the picture as shown (its
  // EXIF orientation applied). Memory beyond budget bytes is refused before it is taken.
  JpegTurnStatus read(QFile& file, PixelTransform turn, qint64 budget);
  // Writes the turned JPEG after a successful read; false when the device refuses the bytes.
  bool write(QIODevice& out, bool progressive);
  QSize turnedSize() const;

 private:
  struct Reader;
  std::unique_ptr<Reader> reader_;
};

struct DecodedJpeg {
  JpegTurnStatus status = JpegTurnStatus::Unreadable;
  QImage stored;              // Format_RGB888, as stored
  PixelTransform upright;     // what shows it upright (its EXIF orientation)
  QList<JpegMarker> markers;  // its application segments and comments
};

// Decodes the whole picture as stored, refusing a decode beyond budget bytes (the picture and
// libjpeg's own buffers) and any damaged data.
DecodedJpeg decodeJpegForTurn(QFile& file, qint64 budget);

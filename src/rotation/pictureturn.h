#pragma once
// Turning one picture file for good by a quarter, as a whole: what kind it is decides how.
// A JPEG has its blocks moved without loss, unless the user chose a quality; a PNG or TIFF
// is written again in its own format, pixel for pixel; a BMP or GIF becomes a JPEG. What the
// picture carries (EXIF, XMP, the colour profile, PNG text) goes with it. Nothing is written
// or removed unless the turn can be done whole, and nothing is left half-written.
//
// It works on files only, with no window: the index runs it away from the interface thread.

#include <QString>
#include <optional>

#include "rotation/picturekind.h"

struct TurnRequest {
  QString path;  // the picture, its name as listed (bytes that are not UTF-8 kept)
  bool clockwise = true;
  std::optional<int> quality;  // the quality the user chose; none: untouched
  bool progressive = false;
};

enum class TurnOutcome {
  Turned,
  ReadOnly,      // the user may not change the picture
  Unreadable,    // not a picture we know, or it cannot be opened
  Damaged,       // its data is damaged or ends early
  Animated,      // more than one frame (or page) that a turn would lose
  NotTurnable,   // a kind we show but do not write
  TooLarge,      // the turn would take more memory than the program may
  CannotCreate,  // no file can be made in the folder
  WriteFailed,   // the writing or the final rename failed
  NameTaken,     // a BMP's or GIF's JPEG name is taken by another file
};

struct TurnResult {
  TurnOutcome outcome = TurnOutcome::Unreadable;
  PictureKind kind = PictureKind::Unknown;
  QString writtenPath;    // where the turned picture is (a BMP's or GIF's JPEG name)
  bool lossless = false;  // a JPEG's blocks were moved, no pixel decoded
  int quality = 100;      // the quality a re-encode used or would have used
};

// The most memory one turn may take on top of what the program holds, so that the program
// stays under 400 MB: a 100-megapixel photo's coefficients, a 100-megapixel re-encode from a
// single scan.
inline constexpr qint64 kTurnBudget = 320LL * 1024 * 1024;

TurnResult turnPicture(const TurnRequest& request, qint64 budget = kTurnBudget);

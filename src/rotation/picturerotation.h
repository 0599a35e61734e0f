#pragma once
// Turning a picture of the index for good: a click on a thumbnail in rotate mode turns its
// picture by a quarter and writes it back (see pictureturn.h for how each kind is written),
// then the slide is shown again (and the index its page). A turn that cannot be done whole is not
// done at all, and a message says why.

#include <QString>

#include "rotation/pictureturn.h"

struct State;
class Platform;
class Slide;
class RotateStrip;

class PictureRotation {
 public:
  PictureRotation(State& state, Platform& platform, Slide& slide, const RotateStrip& strip);

  // Turns the picture of the folder on show with this file name as the rotate strip says, and
  // shows the slide again; true once the turned picture is written.
  bool RotatePicture(const QString& name);
  void RotateQuarterTurn();
  // Chooses the turn: +90 clockwise, -90 anticlockwise.
  void DrawRotated(double angleDegrees);
  // Turns the picture at RotatePath and writes it; true once it is there. The work runs on a
  // thread of its own while the windows keep painting under the busy pointer; the user's
  // input waits until it is done.
  bool SaveRotatedAsJpeg();

  QString RotatePath;  // the picture's path; for a BMP or GIF, once written, the JPEG's
  double RotateAngle = 0;

 private:
  void TellWhyNotTurned(const TurnResult& result);

  State& state_;
  Platform& platform_;
  Slide& slide_;
  const RotateStrip& strip_;
  QString picturePath_;  // the picture being turned
};

// The texts of the messages of a turn: text, then title.
namespace rotationmessages {
inline const QString kCannotCreate = QStringLiteral("Unable to create the file.");
inline const QString kCannotCreateTitle = QStringLiteral("ISOpenFileDest Failed");
inline const QString kWriteFailed = QStringLiteral("There was an error saving this file.");
inline const QString kWriteFailedTitle = QStringLiteral("ISWriteJPG Failed");
QString jpegExists(const QString& jpegName, const QString& pictureName);
inline const QString kJpegExistsTitle = QStringLiteral("File Already Exists");
QString readOnly(const QString& pictureName);
inline const QString kReadOnlyTitle = QStringLiteral("File Is Read-Only");
QString damaged(const QString& pictureName);
inline const QString kDamagedTitle = QStringLiteral("Picture Damaged");
QString unreadable(const QString& pictureName);
inline const QString kUnreadableTitle = QStringLiteral("Cannot Read Picture");
QString animated(const QString& pictureName, PictureKind kind);
inline const QString kAnimatedTitle = QStringLiteral("Animated Picture");
QString notTurnable(const QString& pictureName, PictureKind kind);
inline const QString kNotTurnableTitle = QStringLiteral("Cannot Rotate");
QString tooLarge(const QString& pictureName, bool lossless, int quality);
inline const QString kTooLargeTitle = QStringLiteral("Picture Too Large");
}  // namespace rotationmessages

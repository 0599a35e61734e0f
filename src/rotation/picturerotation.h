#pragma once
// Turning a picture of the index for good: a click on a thumbnail in rotate mode turns its
// picture by a quarter and writes it back as a JPEG, then the slide and the page are shown
// again. The file is replaced only by a complete new one; a BMP or GIF is removed only once
// its JPEG is in place; an existing JPEG of the new name is never overwritten.

#include <QImage>
#include <QString>
#include <functional>

struct State;
class Platform;
class Slide;
class RotateStrip;

// What the turn needs of the index, which owns the page.
struct IndexPageHooks {
  // The file name of the picture in a slot (1..16) of the page shown; empty for an empty slot.
  std::function<QString(int slot)> pictureNameOfSlot;
  std::function<void()> DrawThumbnailPage;
};

class PictureRotation {
 public:
  PictureRotation(State& state, Platform& platform, Slide& slide, const RotateStrip& strip,
                  IndexPageHooks index);

  void RotateThumbnailPicture(int slot);
  void RotateQuarterTurn();
  void DrawRotated(double angleDegrees);
  // Writes the turned picture to RotatePath; true once it is there.
  bool SaveRotatedAsJpeg();

  int RotateSlot = 0;
  QString RotatePath;  // the picture's path; for a BMP or GIF, once named, the JPEG's
  double RotateAngle = 0;

 private:
  bool LoadAndTurn();
  // Writes the turned picture in place of the picture named name; false when nothing was
  // written.
  bool ReplacePicture(const QString& name);
  bool ReplaceWithNewJpeg(const QString& name);
  void TellNameTaken();  // RotatePath is taken: picturePath_ is not turned

  State& state_;
  Platform& platform_;
  Slide& slide_;
  const RotateStrip& strip_;
  IndexPageHooks index_;
  QString picturePath_;   // the picture being turned, whose permissions the JPEG takes
  QImage sourcePicture_;  // upright, full size
  QImage turnedPicture_;
};

// The texts of the messages of a turn: text, then title.
namespace rotationmessages {
inline const QString kCannotCreate = QStringLiteral("Unable to create the file.");
inline const QString kCannotCreateTitle = QStringLiteral("ISOpenFileDest Failed");
inline const QString kWriteFailed = QStringLiteral("There was an error saving this file.");
inline const QString kWriteFailedTitle = QStringLiteral("ISWriteJPG Failed");
QString jpegExists(const QString& jpegName, const QString& pictureName);
inline const QString kJpegExistsTitle = QStringLiteral("File Already Exists");
}  // namespace rotationmessages

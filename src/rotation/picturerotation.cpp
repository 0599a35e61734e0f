#include "rotation/picturerotation.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "core/paths.h"
#include "core/state.h"
#include "platform/log.h"
#include "platform/pictureloader.h"
#include "platform/platform.h"
#include "rotation/jpegfile.h"
#include "rotation/quarterturn.h"
#include "rotation/rotatednames.h"
#include "rotation/rotatestrip.h"
#include "slide/slide.h"

namespace {
struct BusyPointer {
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

// A link of that name counts too, even one that leads nowhere: writing through it would make
// a file the user did not ask for.
bool nameTaken(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}
}  // namespace

QString rotationmessages::jpegExists(const QString& jpegName, const QString& pictureName) {
  return QStringLiteral("There is already a file named %1 in this folder, so %2 was not rotated.")
      .arg(jpegName, pictureName);
}

PictureRotation::PictureRotation(State& state, Platform& platform, Slide& slide,
                                 const RotateStrip& strip, IndexPageHooks index)
    : state_(state), platform_(platform), slide_(slide), strip_(strip), index_(std::move(index)) {}

void PictureRotation::RotateThumbnailPicture(int slot) {
  State& s = state_;
  const BusyFlag rebuilding(s.RebuildThumbnails);  // keeps the idle builder out of the cache
  RotateSlot = slot;
  const QString name = index_.pictureNameOfSlot ? index_.pictureNameOfSlot(slot) : QString();
  if (name.isEmpty()) return;
  // The name as it is: letter case makes another file here.
  RotatePath = picturePath_ = Paths::join(s.PictureFolder, name);
  if (!LoadAndTurn()) return;  // nothing to write from: everything stays as it was
  const QString shownBefore = s.CurrentPicturePath;
  ReplacePicture(name);
  turnedPicture_ = QImage();

  slide_.ListPictures();
  platform_.yield(1);
  slide_.ShowCurrentPicture();
  if (s.CurrentPicturePath != shownBefore) slide_.DrawPathCaption();  // the old name is gone
  if (index_.DrawThumbnailPage) index_.DrawThumbnailPage();
}

bool PictureRotation::LoadAndTurn() {
  const BusyPointer busy;
  sourcePicture_ = onWhite(loadFullPicture(RotatePath));
  if (sourcePicture_.isNull()) {
    qCWarning(lcKavel) << "cannot load" << RotatePath << "to turn it";
    return false;
  }
  RotateQuarterTurn();
  sourcePicture_ = QImage();  // only the turned picture is needed from here on
  return !turnedPicture_.isNull();
}

void PictureRotation::RotateQuarterTurn() {
  RotateAngle = strip_.clockwise() ? 90.0 : -90.0;
  DrawRotated(RotateAngle);
}

void PictureRotation::DrawRotated(double angleDegrees) {
  turnedPicture_ = quarterTurn(sourcePicture_, angleDegrees);
}

bool PictureRotation::ReplacePicture(const QString& name) {
  if (becomesJpeg(name)) return ReplaceWithNewJpeg(name);
  return SaveRotatedAsJpeg();  // a JPEG is turned in place, under its own name
}

// The JPEG is written beside the BMP or GIF, which goes only once the JPEG is in place.
bool PictureRotation::ReplaceWithNewJpeg(const QString& name) {
  State& s = state_;
  const bool shown = s.CurrentPicturePath == picturePath_;
  RotatePath = Paths::join(s.PictureFolder, rotatedPictureName(name));
  if (nameTaken(RotatePath)) {  // known before the long encoding
    TellNameTaken();
    return false;
  }
  if (!SaveRotatedAsJpeg()) return false;
  if (!QFile::remove(picturePath_)) qCWarning(lcKavel) << "cannot remove" << picturePath_;
  if (shown) s.CurrentPicturePath = RotatePath;
  return true;
}

void PictureRotation::TellNameTaken() {
  using namespace rotationmessages;
  platform_.tell(MessageIcon::Warning, kJpegExistsTitle,
                 jpegExists(QFileInfo(RotatePath).fileName(), QFileInfo(picturePath_).fileName()));
}

bool PictureRotation::SaveRotatedAsJpeg() {
  JpegFileOutcome outcome;
  {
    const BusyPointer busy;
    const JpegSettings settings{strip_.quality(), strip_.progressive()};
    // A picture turned in place is replaced; a new name must still be free when the JPEG
    // takes it.
    outcome = RotatePath == picturePath_
                  ? writeJpegFile(RotatePath, turnedPicture_, settings, picturePath_)
                  : writeNewJpegFile(RotatePath, turnedPicture_, settings, picturePath_);
  }
  // The usual pointer is back before a message waits for the user.
  using namespace rotationmessages;
  if (outcome == JpegFileOutcome::CannotCreate)
    platform_.tell(MessageIcon::Error, kCannotCreateTitle, kCannotCreate);
  else if (outcome == JpegFileOutcome::WriteFailed)
    platform_.tell(MessageIcon::Information, kWriteFailedTitle, kWriteFailed);
  else if (outcome == JpegFileOutcome::NameTaken)
    TellNameTaken();
  return outcome == JpegFileOutcome::Written;
}

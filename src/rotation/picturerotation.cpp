/*
 * Turns one picture of the folder on show by a quarter, runs the file work of turnPicture on a
 * worker thread, then relists the pictures and shows the slide again; when the turn is not done, a
 * message built from the outcome says why. RotatePicture fixes the order: the angle is chosen
 * first, SaveRotatedAsJpeg reads RotateAngle and picturePath_, and only a written turn moves
 * RotatePath and the current picture's path.
 */
#include "rotation/picturerotation.h"

#include <QApplication>
#include <QEventLoop>
#include <optional>
#include <system_error>
#include <thread>

#include "base/log.h"
#include "core/paths.h"
#include "core/state.h"
#include "desktop/busypointer.h"
#include "desktop/platform.h"
#include "files/filenames.h"
#include "rotation/rotatestrip.h"
#include "slide/slide.h"

namespace {
// Runs work on a thread of its own while this thread goes on painting and answering the
// system; the user's clicks and keys are held back until the work is done, as they would be
// if it ran here.
template <typename Result, typename Work>
Result awayFromInterface(Work&& work) {
  // Set by the worker before it queues the quit, and read only after the join, so it always holds
  // a value when dereferenced.
  std::optional<Result> result;
  QEventLoop loop;
  std::thread worker;
  try {
    worker = std::thread([&] {
      result = work();
      // Queued to the loop's thread, so a worker that finishes before exec starts still ends the
      // loop, since the quit waits in the queue.
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
  } catch (const std::system_error&) {  // no thread to be had: the work is done here
    // Without a worker thread the work runs here, and the interface does not paint until it
    // returns.
    return work();
  }
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  // The quit comes only after the result is assigned, so the join waits at most for the thread to
  // end.
  worker.join();
  return *result;
}

QString nameOf(const QString& path) {
  // With no slash, lastIndexOf gives -1 and mid(0) keeps the whole path.
  return displayPath(path.mid(path.lastIndexOf('/') + 1));
}

// "a HEIC picture", "an AVIF picture".
QString withArticle(PictureKind kind) {
  const QString name = pictureKindName(kind);
  // Only AVIF takes "an" here; every other kind gets "a".
  const bool vowel = kind == PictureKind::Avif;
  return (vowel ? QStringLiteral("an ") : QStringLiteral("a ")) + name;
}
}  // namespace

namespace rotationmessages {
QString jpegExists(const QString& jpegName, const QString& pictureName) {
  return QStringLiteral("There is already a file named %1 in this folder, so %2 was not rotated.")
      .arg(jpegName, pictureName);
}
QString readOnly(const QString& pictureName) {
  return QStringLiteral("%1 is read-only, so it was not rotated.").arg(pictureName);
}
QString damaged(const QString& pictureName) {
  return QStringLiteral("%1 is damaged or incomplete, so it was not rotated.").arg(pictureName);
}
QString unreadable(const QString& pictureName) {
  return QStringLiteral("%1 cannot be read as a picture, so it was not rotated.").arg(pictureName);
}
QString animated(const QString& pictureName, PictureKind kind) {
  // A TIFF's extra frames are pages, so it gets its own text; every other kind is called animated.
  if (kind == PictureKind::Tiff)
    return QStringLiteral(
               "%1 has more than one page; rotating it would lose all but the first, so it was "
               "left as it was.")
        .arg(pictureName);
  return QStringLiteral(
             "%1 is animated; rotating it would lose its animation, so it was left as it was.")
      .arg(pictureName);
}
QString notTurnable(const QString& pictureName, PictureKind kind) {
  return QStringLiteral(
             "Kavel can turn JPEG, PNG, TIFF, BMP and GIF pictures; %1 is %2 picture and was "
             "left as it was.")
      .arg(pictureName, withArticle(kind));
}
QString tooLarge(const QString& pictureName, bool lossless, int quality) {
  // A lossless turn uses no quality, so none is named.
  if (lossless)
    return QStringLiteral("%1 is too large to rotate, so it was left as it was.").arg(pictureName);
  return QStringLiteral("%1 is too large to rotate at quality %2, so it was left as it was.")
      .arg(pictureName)
      .arg(quality);
}
}  // namespace rotationmessages

PictureRotation::PictureRotation(State& state, Platform& platform, Slide& slide,
                                 const RotateStrip& strip)
    : state_(state), platform_(platform), slide_(slide), strip_(strip) {}

bool PictureRotation::RotatePicture(const QString& name) {
  State& s = state_;
  if (name.isEmpty()) return false;
  // The name as it is: letter case makes another file here.
  RotatePath = picturePath_ = Paths::join(s.PictureFolder, name);
  RotateQuarterTurn();
  const QString shownBefore = s.CurrentPicturePath;
  if (!SaveRotatedAsJpeg()) return false;  // nothing was written: everything stays as it was
  // Only a BMP or GIF written under a new JPEG name changes the path, and the shown picture
  // follows it only when it was the one turned.
  if (RotatePath != picturePath_ && shownBefore == picturePath_) s.CurrentPicturePath = RotatePath;

  slide_.ListPictures();
  platform_.yield(1);
  slide_.ShowCurrentPicture();
  if (s.CurrentPicturePath != shownBefore) slide_.DrawPathCaption();  // the old name is gone
  return true;
}

void PictureRotation::RotateQuarterTurn() {
  RotateAngle = strip_.clockwise() ? 90.0 : -90.0;
  DrawRotated(RotateAngle);
}

void PictureRotation::DrawRotated(double angleDegrees) {
  RotateAngle = angleDegrees;
}

bool PictureRotation::SaveRotatedAsJpeg() {
  TurnRequest request;
  request.path = picturePath_;
  // The sign of the angle decides the way: 90 gives clockwise, -90 anticlockwise.
  request.clockwise = RotateAngle > 0;
  request.quality = strip_.chosenQuality();
  request.progressive = strip_.progressive();
  TurnResult result;
  {
    // The busy pointer lasts only for the work; it is gone before any message is shown.
    const BusyPointer busy;
    result = awayFromInterface<TurnResult>([&] { return turnPicture(request); });
  }
  if (result.outcome != TurnOutcome::Turned) {
    TellWhyNotTurned(result);
    return false;
  }
  // For a BMP or GIF this is the JPEG's path, which RotatePicture compares with picturePath_.
  RotatePath = result.writtenPath;
  return true;
}

void PictureRotation::TellWhyNotTurned(const TurnResult& result) {
  using namespace rotationmessages;
  const QString name = nameOf(picturePath_);
  auto warn = [&](const QString& title, const QString& text) {
    platform_.tell(MessageIcon::Warning, title, text);
  };
  // Turned shows nothing; NotTurnable and WriteFailed are information, CannotCreate an error, and
  // the rest are warnings.
  switch (result.outcome) {
    case TurnOutcome::Turned:
      return;
    case TurnOutcome::ReadOnly:
      return warn(kReadOnlyTitle, readOnly(name));
    case TurnOutcome::Unreadable:
      return warn(kUnreadableTitle, unreadable(name));
    case TurnOutcome::Damaged:
      return warn(kDamagedTitle, damaged(name));
    case TurnOutcome::Animated:
      return warn(kAnimatedTitle, animated(name, result.kind));
    case TurnOutcome::NotTurnable:
      return platform_.tell(MessageIcon::Information, kNotTurnableTitle,
                            notTurnable(name, result.kind));
    case TurnOutcome::TooLarge:
      return warn(kTooLargeTitle, tooLarge(name, result.lossless, result.quality));
    case TurnOutcome::CannotCreate:
      return platform_.tell(MessageIcon::Error, kCannotCreateTitle, kCannotCreate);
    case TurnOutcome::WriteFailed:
      return platform_.tell(MessageIcon::Information, kWriteFailedTitle, kWriteFailed);
    case TurnOutcome::NameTaken:
      // The name in the message is the taken JPEG name from writtenPath, not the picture's own.
      return warn(kJpegExistsTitle, jpegExists(nameOf(result.writtenPath), name));
  }
}

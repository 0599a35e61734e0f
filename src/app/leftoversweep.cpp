/*
 * Lists the folders the program writes into and removes the temporaries left by interrupted
 * writes. The caches are found by name, the list is cleaned of duplicate spellings, and each
 * folder is swept with a cutoff one minute before start.
 */
#include "app/leftoversweep.h"

#include <QRegularExpression>

#include "core/paths.h"
#include "files/folders.h"
#include "files/leftovers.h"

namespace {

// A write of the running program changes its temporary all the time; one untouched for this
// long before our start is a leftover.
constexpr qint64 kQuietSeconds = 60;

}  // namespace

QStringList thumbnailFolders(const QString& programFolder) {
  if (programFolder.isEmpty()) return {};
  // Matches "thumbnails" and, say, "thumbnails-1024x768", but not "thumbnails-" or
  // "thumbnails-big".
  static const QRegularExpression kName(QStringLiteral("^thumbnails(-[0-9]+x[0-9]+)?$"));
  QStringList folders;
  // A folder that cannot be listed gives no caches rather than an error.
  for (const QString& name : listSubfolders(programFolder).value_or(QStringList()))
    if (kName.match(name).hasMatch()) folders << Paths::join(programFolder, name);
  folders.sort();
  return folders;
}

QStringList foldersWrittenTo(const Paths& paths, const QString& programFolder,
                             const QString& pictureFolder) {
  QStringList folders{paths.dataFolder(), paths.defaultSettings(), paths.cdSettings(),
                      paths.cdBackup()};
  if (!programFolder.isEmpty()) {
    folders << Paths::programSettings(programFolder) << Paths::programBackup(programFolder);
    folders << thumbnailFolders(programFolder);
  }
  if (!pictureFolder.isEmpty()) folders << pictureFolder;
  // Names are cleaned before duplicates are dropped, so two spellings of one folder are swept
  // once.
  for (QString& folder : folders) folder = cleanPath(folder);
  folders.removeDuplicates();
  return folders;
}

void removeLeftovers(const Paths& paths, const QString& programFolder, const QString& pictureFolder,
                     const QDateTime& startedAt) {
  // With a start at 12:00:00, only temporaries last changed before 11:59:00 go.
  const QDateTime before = startedAt.addSecs(-kQuietSeconds);
  const QString users = pictureFolder.isEmpty() ? QString() : cleanPath(pictureFolder);
  // Links are followed only in the user's picture folder; the cleaned name is compared because the
  // list holds cleaned names.
  for (const QString& folder : foldersWrittenTo(paths, programFolder, pictureFolder))
    removeLeftoverTemporaries(
        folder, before,
        folder == users ? FolderHandle::Links::Followed : FolderHandle::Links::Refused);
}

#include "app/startpoint.h"

#include <QDir>
#include <QFileInfo>

StartPoint chooseStartPoint(const QString& settingsFolder, const OpenRequest& request,
                            const std::function<QStringList(const QString&)>& listPictures) {
  if (!request.any()) return {settingsFolder, 0};
  if (request.isFolder) return {request.path, 0};
  const QFileInfo picture(request.path);
  const QString folder = picture.path();
  const int index = listPictures ? int(listPictures(folder).indexOf(picture.fileName())) : -1;
  return {folder, std::max(index, 0)};
}

StartPoint withPicturesFolderFirst(const StartPoint& start, const OpenRequest& request,
                                   const QString& userProgramFolder, const QString& picturesFolder,
                                   const std::function<QStringList(const QString&)>& listPictures) {
  if (request.any() || picturesFolder.isEmpty() || !QFileInfo(picturesFolder).isDir()) return start;
  if (QDir::cleanPath(start.folder) != QDir::cleanPath(userProgramFolder)) return start;
  if (!listPictures(start.folder).isEmpty()) return start;
  return {picturesFolder, 0};
}

QString programFolderFor(const QString& executableFolder, const Paths& paths) {
  if (QFileInfo(executableFolder).fileName() == "bin") return paths.userProgramFolder();
  return executableFolder;
}

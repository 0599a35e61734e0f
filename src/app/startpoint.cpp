/*
 * Decides where a run starts from the settings folder and the command line, swaps an empty
 * installed program folder for the pictures folder, and picks the program folder by whether the
 * executable sits in bin.
 */
#include "app/startpoint.h"

#include "files/filesystem.h"
#include "files/folders.h"

StartPoint chooseStartPoint(const QString& settingsFolder, const OpenRequest& request,
                            const std::function<QStringList(const QString&)>& listPictures) {
  if (!request.any()) return {settingsFolder, 0};
  if (request.isFolder) return {request.path, 0};
  const QString folder = parentFolder(request.path);
  // A picture the list lacks, or no lister at all, gives -1, which max turns into index 0.
  const int index = listPictures ? int(listPictures(folder).indexOf(lastName(request.path))) : -1;
  return {folder, std::max(index, 0)};
}

StartPoint withPicturesFolderFirst(const StartPoint& start, const OpenRequest& request,
                                   const QString& userProgramFolder, const QString& picturesFolder,
                                   const std::function<QStringList(const QString&)>& listPictures) {
  if (request.any() || picturesFolder.isEmpty() || !isFolder(picturesFolder)) return start;
  if (cleanPath(start.folder) != cleanPath(userProgramFolder)) return start;
  // Only an empty program folder gives way to the pictures folder.
  if (!listPictures(start.folder).isEmpty()) return start;
  return {picturesFolder, 0};
}

QString programFolderFor(const QString& executableFolder, const Paths& paths) {
  if (lastName(executableFolder) == "bin") return paths.userProgramFolder();
  return executableFolder;
}

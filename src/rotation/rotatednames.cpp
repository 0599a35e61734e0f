#include "rotation/rotatednames.h"

bool becomesJpeg(const QString& fileName) {
  const QString extension = fileName.right(4).toLower();
  return extension == ".bmp" || extension == ".gif";
}

QString rotatedPictureName(const QString& fileName) {
  if (!becomesJpeg(fileName)) return fileName;
  return fileName.toLower().chopped(4) + ".jpg";
}

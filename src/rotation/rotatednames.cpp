#include "rotation/rotatednames.h"

bool becomesJpeg(const QString& fileName) {
  const QString extension = fileName.right(4).toLower();
  return extension == ".bmp" || extension == ".gif";
}

// Lower case letter by letter, leaving alone the bytes of a name that are not UTF-8 (kept as
// lone surrogates), which Qt's own toLower would replace.
QString lowerCase(const QString& name) {
  QString lower = name;
  for (QChar& c : lower)
    if (!c.isSurrogate()) c = c.toLower();
  return lower;
}

QString rotatedPictureName(const QString& fileName) {
  if (!becomesJpeg(fileName)) return fileName;
  return lowerCase(fileName).chopped(4) + ".jpg";
}

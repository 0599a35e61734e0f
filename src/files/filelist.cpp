#include "files/filelist.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "files/filenames.h"

namespace {

// Compares two runs of digits by value without converting (runs may be longer than any int).
int compareDigitRuns(QStringView a, QStringView b) {
  while (a.size() > 1 && a.front() == u'0') a = a.mid(1);
  while (b.size() > 1 && b.front() == u'0') b = b.mid(1);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

int naturalCompareFolded(QStringView a, QStringView b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].isDigit() && b[j].isDigit()) {
      qsizetype ie = i, je = j;
      while (ie < a.size() && a[ie].isDigit()) ++ie;
      while (je < b.size() && b[je].isDigit()) ++je;
      int c = compareDigitRuns(a.mid(i, ie - i), b.mid(j, je - j));
      if (c != 0) return c;
      i = ie;
      j = je;
      continue;
    }
    QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool matchesOne(const QString& name, const QString& pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  if (pattern.startsWith("*.")) {
    const QString ext = pattern.mid(1);  // ".txt"
    return name.endsWith(ext, Qt::CaseInsensitive);
  }
  return name.compare(pattern, Qt::CaseInsensitive) == 0;
}

bool matchesPattern(const QString& name, const QStringList& patterns) {
  return !name.startsWith('.') &&
         std::any_of(patterns.begin(), patterns.end(),
                     [&](const QString& p) { return matchesOne(name, p); });
}

// Only regular files are listed, links followed: a FIFO, socket, device or folder behind a
// name is never a picture or a settings file. The entry's type comes from the folder itself
// where it can, so a large folder or a network mount is not asked about every file.
bool resolvesToRegularFile(int dirFd, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat info {};
  return ::fstatat(dirFd, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool naturalLess(const QString& a, const QString& b) {
  int c = naturalCompareFolded(a, b);
  if (c != 0) return c < 0;
  return a < b;
}

QStringList listFolder(const QString& folder, const QString& pattern) {
  const QStringList patterns = pattern.split(';', Qt::SkipEmptyParts);
  if (folder.isEmpty()) return {};
  // Read with the system's own calls: names that are not valid UTF-8 are kept (see
  // filenames.h) where Qt's listing would leave them out.
  DIR* dir = ::opendir(encodedPath(folder).constData());
  if (!dir) return {};
  QStringList names;
  while (const dirent* entry = ::readdir(dir)) {
    const QString name = decodedFileName(entry->d_name);
    if (matchesPattern(name, patterns) && resolvesToRegularFile(::dirfd(dir), *entry))
      names << name;
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end(), naturalLess);
  return names;
}

QStringList listPictures(const QString& folder) {
  return listFolder(folder, kPictureListPattern);
}

bool isPictureName(const QString& name) {
  static const QStringList patterns = QString(kPictureListPattern).split(';');
  return matchesPattern(name, patterns);
}

#include "platform/filelist.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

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

constexpr char kPicturePattern[] = "*.bmp;*.jpg;*.jpeg;*.gif";

}  // namespace

bool naturalLess(const QString& a, const QString& b) {
  int c = naturalCompareFolded(a, b);
  if (c != 0) return c < 0;
  return a < b;
}

QStringList listFolder(const QString& folder, const QString& pattern) {
  const QStringList patterns = pattern.split(';', Qt::SkipEmptyParts);
  if (folder.isEmpty() || !QDir(folder).exists()) return {};
  QStringList names;
  // The entries' types come from the folder itself. Asking for "system" entries as well spares
  // Qt a look at every file for broken links, slow on large folders and network mounts;
  // devices, pipes, sockets and broken links are left out here instead.
  QDirIterator it(folder, QDir::Files | QDir::System | QDir::NoDotAndDotDot);
  while (it.hasNext()) {
    it.next();
    if (!it.fileInfo().isFile()) continue;
    const QString name = it.fileName();
    if (name.startsWith('.')) continue;
    if (matchesPattern(name, patterns)) names << name;
  }
  std::sort(names.begin(), names.end(), naturalLess);
  return names;
}

QStringList listPictures(const QString& folder) {
  return listFolder(folder, kPicturePattern);
}

bool isPictureName(const QString& name) {
  static const QStringList patterns = QString(kPicturePattern).split(';');
  return matchesPattern(name, patterns);
}

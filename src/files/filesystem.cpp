/*
 * Each check hands encodedPath's bytes to a POSIX call, so a name that is not UTF-8 reaches the
 * system unchanged, and an empty path is answered as nothing there. The folder makers climb with
 * parentFolder until they reach a folder that exists, and the folder finders decode what the
 * system returns back into names.
 */
#include "files/filesystem.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <vector>

#include "files/filenames.h"
#include "files/folders.h"

namespace {

bool statOf(const QString& path, struct stat& info) {
  return !path.isEmpty() && ::stat(encodedPath(path).constData(), &info) == 0;
}

}  // namespace

bool pathExists(const QString& path) {
  struct stat info {};
  return statOf(path, info);
}

bool nameTaken(const QString& path) {
  struct stat info {};
  return !path.isEmpty() && ::lstat(encodedPath(path).constData(), &info) == 0;
}

bool userMayWrite(const QString& path) {
  const QByteArray name = encodedPath(path);
  struct stat info {};
  if (path.isEmpty() || ::stat(name.constData(), &info) != 0) return false;
  // access() alone would let root through; the mode check also refuses a file that has no write
  // bit for anyone.
  return ::access(name.constData(), W_OK) == 0 && (info.st_mode & 0222) != 0;
}

bool isFolder(const QString& path) {
  struct stat info {};
  return statOf(path, info) && S_ISDIR(info.st_mode);
}

bool isWritableFolder(const QString& path) {
  return isFolder(path) && ::access(encodedPath(path).constData(), W_OK) == 0;
}

bool makeFolder(const QString& path) {
  if (path.isEmpty()) return false;
  // A failed mkdir still counts when a folder is there, as when it already existed or another
  // process made it in between.
  return ::mkdir(encodedPath(path).constData(), 0777) == 0 || isFolder(path);
}

bool makeFolders(const QString& path) {
  if (path.isEmpty()) return false;
  if (isFolder(path)) return true;
  const QString clean = absolutePath(path);
  const QString parent = parentFolder(clean);
  // Stops at the first existing folder or at the root, whose parent is itself: for /a/b with only
  // / present, /a is made, then /a/b.
  if (parent != clean && !makeFolders(parent)) return false;
  return makeFolder(clean);
}

bool createNewFile(const QString& path) {
  if (path.isEmpty()) return false;
  const int fd = ::open(encodedPath(path).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

QString currentFolder() {
  std::vector<char> buffer(4096);
  // Doubles the buffer while getcwd reports ERANGE; any other error gives the empty answer.
  while (!::getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return decodedFileName(buffer.data());
}

QString homeFolder() {
  const QByteArray home = qgetenv("HOME");
  // Only an absolute $HOME is used; an empty or relative one falls back to the account entry.
  if (home.startsWith('/')) return cleanPath(decodedFileName(home));
  if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir)
    return cleanPath(decodedFileName(account->pw_dir));
  return QStringLiteral("/");
}

QString programFileFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return QCoreApplication::applicationDirPath();  // no /proc: Qt's guess
    // readlink neither ends the text with a zero nor reports cutting it, so a result that fills
    // the buffer may be cut and is read again with twice the room.
    if (size_t(length) < buffer.size())
      return parentFolder(decodedFileName(QByteArrayView(buffer.data(), length)));
    buffer.resize(buffer.size() * 2);
  }
}

QString absolutePath(const QString& path) {
  if (path.startsWith('/')) return cleanPath(path);
  return cleanPath(currentFolder() + '/' + path);
}

QStringList decodedArguments(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << decodedFileName(argv[i]);
  return arguments;
}

#pragma once
// Checks and changes of the file system by a path's bytes (filenames.h), so that a folder or
// file whose name is not UTF-8 is found, made and removed like any other. Qt's own file
// classes convert names on the way and would miss it; the layers above use these instead.

#include <QString>
#include <QStringList>

// Whether anything is at path, links followed (a dangling link is nothing).
bool pathExists(const QString& path);
// Whether anything has that name, a dangling link included.
bool nameTaken(const QString& path);
// Whether path, links followed, is a folder.
bool isFolder(const QString& path);
// Whether path is a folder this process may write in.
bool isWritableFolder(const QString& path);
// Whether the user may change the file at path: it exists, the system allows writing it, and
// it is not marked read-only for everyone (as root is allowed anyway).
bool userMayWrite(const QString& path);

// Makes the folder; true when a folder is there afterwards.
bool makeFolder(const QString& path);
// Makes the folder and every missing folder above it; true when a folder is there afterwards.
bool makeFolders(const QString& path);
// Makes a new empty file where no name was before; false when the name is taken or the
// folder refuses.
bool createNewFile(const QString& path);

// The process's current folder; empty when it cannot be told (it was removed).
QString currentFolder();
// The user's home folder: $HOME, else the account's, else "/".
QString homeFolder();
// The folder of the running program's file.
QString programFileFolder();
// path made absolute against the current folder, and clean (folders.h's cleanPath).
QString absolutePath(const QString& path);

// The program's arguments as decoded names (filenames.h): a path given there comes back to
// the same bytes.
QStringList decodedArguments(int argc, const char* const* argv);

#pragma once
// File operations of the settings store. Each one tries its work and reports only whether
// it succeeded; callers ignore failures as the program does everywhere. Files are written
// whole or not at all, and reading never takes more than a bounded prefix of a file.

#include <QByteArray>
#include <QString>
#include <optional>

// Nothing longer is read from a settings file; the files hold a few short lines.
inline constexpr qint64 kSettingsReadLimit = 64 * 1024;

// The first bytes of a regular file, up to limit; nothing when it cannot be opened.
std::optional<QByteArray> readFilePrefix(const QString& path, qint64 limit = kSettingsReadLimit);

// Replaces the file with bytes, whole or not at all.
bool writeWholeFile(const QString& path, const QByteArray& bytes);

// Copies source over target (replacing it), whole or not at all.
bool copyReplacing(const QString& source, const QString& target);

// A flag file counts when a regular file of that name can be opened for reading.
bool flagFilePresent(const QString& path);
bool createFlagFile(const QString& path);
bool removeFile(const QString& path);

// Deletes every file listed in folder (all names, hidden ones left out).
void deleteListedFiles(const QString& folder);
// Copies every file listed in source into target, replacing files of the same name.
void copyListedFiles(const QString& source, const QString& target);
// The number of ".txt" files listed in folder.
int countTextFiles(const QString& folder);

#pragma once
// File operations of the settings store. Each one tries its work and reports only whether
// it succeeded; callers ignore failures as the program does everywhere (the platform layer
// logs them). Files are written whole or not at all, only regular files are read or copied,
// and reading never takes more than a bounded prefix of a file.

#include <QByteArray>
#include <QString>
#include <optional>

// Nothing longer is read from a settings file; the files hold a few short lines. A larger
// file is never copied (backups, defaults, restore): it counts as absent.
inline constexpr qint64 kSettingsReadLimit = 64 * 1024;

// The first bytes of a regular file, up to limit; nothing when it cannot be opened.
std::optional<QByteArray> readFilePrefix(const QString& path, qint64 limit = kSettingsReadLimit);

// Copies a settings file over target (replacing it), whole or not at all; a source that is
// not a regular file of at most kSettingsReadLimit bytes is not copied.
bool copySettingsFile(const QString& source, const QString& target);

// A flag file counts when a regular file of that name can be opened for reading.
bool flagFilePresent(const QString& path);
bool createFlagFile(const QString& path);
// Removes a file (or a link) from a folder of the program's (ownfolders.h), never a folder.
bool removeFile(const QString& path);
// A flag file there or not, as present says.
void setFlagFile(const QString& path, bool present);

// These act on the settings files of a folder only (settingsnames.h): whatever else the folder
// holds is the user's and stays.

// Deletes every settings file in folder.
void deleteListedFiles(const QString& folder);
// Copies every settings file of source into target, replacing its namesake; true when every
// copy succeeded.
bool copyListedFiles(const QString& source, const QString& target);
// Makes target hold the settings files source holds: each copied over its namesake, then the
// settings files of target that source lacks deleted. A copy that fails leaves its namesake
// as it was. True when every copy succeeded.
bool mirrorListedFiles(const QString& source, const QString& target);
// The number of settings files in folder.
int countSettingsFiles(const QString& folder);
// The number of ".txt" files listed in folder, whatever their names.
int countTextFiles(const QString& folder);

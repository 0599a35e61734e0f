#pragma once
// Small file-system checks of the settings store: the writability probe of the program
// folder and the mark of a whole backup.

#include <QString>
#include <optional>

// Creates a new empty file in folder that did not exist before: "test", or when that name is
// taken, the first free of "test1", "test2" and so on. Nothing when the folder cannot be
// written.
std::optional<QString> createProbeFile(const QString& folder);

// The hidden file in a backup folder whose presence says the backup was taken whole.
QString backupCompleteMark(const QString& backupFolder);
bool backupIsComplete(const QString& backupFolder);

#pragma once
// The files the program keeps in a settings folder, by name. The settings, backup and
// defaults folders may sit beside the program in a folder of the user's (often the picture
// folder itself), and a "settings" or "backup" folder there may be the user's own: backing
// up, restoring, clearing and storing defaults act on these names only, and every other file
// in those folders is left as it is.

#include <QString>
#include <QStringList>

// Every settings file a reader or writer of the program uses; a new one goes here too.
const QStringList& settingsFileNames();

bool isSettingsFileName(const QString& name);

#pragma once
// Temporaries that whole-file writes cut short (by a crash or a power cut) left beside their
// files. Their names are hidden, and every listing of ours leaves hidden names out, so nothing
// else would ever remove them.

#include <QDateTime>
#include <QString>

// Removes from folder itself (not below it) the regular files named exactly as the whole-file
// writer names its temporaries and last changed before `before`; returns how many went. The
// folder is read once, and only those names are looked at: links, folders and every other
// file stay as they are.
int removeLeftoverTemporaries(const QString& folder, const QDateTime& before);

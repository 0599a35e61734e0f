#pragma once
// Temporaries that whole-file writes cut short (by a crash or a power cut) left beside their
// files. Their names are hidden, and every listing of ours leaves hidden names out, so nothing
// else would ever remove them.

#include <QDateTime>
#include <QString>

#include "files/ownfolders.h"

// Removes from folder itself (not below it) the regular files named exactly as the whole-file
// writer names its temporaries and last changed before `before`; returns how many went. The
// folder is read once, and only those names are looked at: links, folders and every other
// file stay as they are. links: whether folder is the user's (a link to it followed) or one of
// the program's own (ownfolders.h).
int removeLeftoverTemporaries(const QString& folder, const QDateTime& before,
                              FolderHandle::Links links = FolderHandle::Links::Refused);

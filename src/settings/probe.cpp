/*
 * Probes a folder for writability by creating a fresh file under at most 100 names, and tests the
 * mark that says a backup was taken whole.
 */
#include "settings/probe.h"

#include "core/paths.h"
#include "files/filesystem.h"
#include "files/regularfile.h"

namespace {
constexpr int kProbeNames = 100;
}  // namespace

std::optional<QString> createProbeFile(const QString& folder) {
  for (int n = 0; n < kProbeNames; ++n) {
    const QString path = Paths::join(folder, n == 0 ? QString("test") : QString("test%1").arg(n));
    if (createNewFile(path)) return path;       // made here, now
    // Creation failed while the name was free, so no further names are tried.
    if (!nameTaken(path)) return std::nullopt;  // not a taken name: the folder refuses
  }
  return std::nullopt;
}

QString backupCompleteMark(const QString& backupFolder) {
  return Paths::join(backupFolder, ".backup-complete");
}

bool backupIsComplete(const QString& backupFolder) {
  // An empty backup folder counts as incomplete without any file being looked for.
  return !backupFolder.isEmpty() && isRegularFile(backupCompleteMark(backupFolder));
}

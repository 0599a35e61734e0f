#pragma once
// The drives a user cares about: the home folder, the root file system, removable media,
// network shares and other real file systems, read from the kernel's mount table. Kernel and
// runtime file systems (/proc, /sys, tmpfs, cgroups, snaps ...) are left out. Reading the
// table never touches the mounted file systems, so a dead network mount cannot hold it up.

#include <QByteArray>
#include <QString>
#include <vector>

struct MountEntry {
  QString device;
  QString mountPoint;
  QString fsType;
};

// The lines of a mount table in the form of /proc/self/mounts, with the octal escapes of
// spaces, tabs, newlines and backslashes decoded. Malformed lines are skipped.
std::vector<MountEntry> parseMountTable(const QByteArray& text);

enum class VolumeKind { Home, HardDisk, Removable, Optical, Network };

struct Volume {
  QString root;   // the folder the drive opens at: a mount point, or the home folder
  QString label;  // short name for the drive list
  VolumeKind kind;
};

// The home folder first, then "/", then the other volumes in natural order of their mount
// points. A mount point mounted over keeps only its last entry.
std::vector<Volume> userVolumes(const std::vector<MountEntry>& mounts, const QString& homeFolder);

// userVolumes of this system's mount table and home folder.
std::vector<Volume> mountedUserVolumes();

// The mount point a path lies on: the longest mount point that is the path or holds it; "/"
// when none does. Only the names are compared: nothing on the mounts is looked at, so a path
// on a dead mount is placed at once.
QString mountPointOf(const std::vector<MountEntry>& mounts, const QString& path);

// mountPointOf this system's mount table.
QString mountPointOf(const QString& path);

// The volume holding a path: the one whose root is the longest leading part of it; -1 when
// none does (a relative path, or an empty list).
int volumeOf(const std::vector<Volume>& volumes, const QString& path);

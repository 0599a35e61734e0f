/*
 * Turns the kernel's mount table into the drive list. parseMountTable splits the table into
 * device, mount point and type. userVolumes keeps the last mount at each point, picks the ones a
 * user would browse, and gives them labels and kinds. mountPointOf and volumeOf place a path by
 * the longest root that holds it, from path names and type names alone.
 */
#include "files/volumes.h"

#include <QFile>
#include <QSet>
#include <algorithm>

#include "files/filelist.h"
#include "files/filenames.h"
#include "files/filesystem.h"
#include "files/folders.h"

namespace {

// File systems of the kernel and of the runtime: nothing a user keeps pictures on.
const QSet<QString> kSystemTypes = {"proc",       "sysfs",        "devtmpfs",    "devpts",
                                    "tmpfs",      "ramfs",        "cgroup",      "cgroup2",
                                    "securityfs", "debugfs",      "tracefs",     "pstore",
                                    "bpf",        "configfs",     "fusectl",     "mqueue",
                                    "hugetlbfs",  "autofs",       "binfmt_misc", "efivarfs",
                                    "rpc_pipefs", "nsfs",         "selinuxfs",   "squashfs",
                                    "overlay",    "nfsd",         "fuse.portal", "fuse.gvfsd-fuse",
                                    "fuse.lxcfs", "fuse.snapfuse"};

const QSet<QString> kNetworkTypes = {
    "nfs",   "nfs4",        "cifs", "smb3",      "smbfs", "9p",         "fuse.sshfs",
    "davfs", "fuse.davfs2", "ceph", "glusterfs", "afs",   "fuse.rclone"};

const QSet<QString> kOpticalTypes = {"iso9660", "udf"};

// Mount points under these belong to the system, except removable media under /run/media.
const QStringList kSystemPlaces = {"/proc", "/sys",     "/dev",      "/run", "/snap",
                                   "/boot", "/var/lib", "/var/snap", "/efi"};
const QStringList kRemovablePlaces = {"/media", "/run/media", "/mnt"};

QString decodeMountField(const QByteArray& field) {
  QByteArray out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    // The table writes a space in a name as "\040": a backslash and three octal digits become one
    // byte. Anything else after a backslash, or a value of 256 or more, is copied as it stands.
    if (field[i] == '\\' && i + 3 < field.size()) {
      bool ok = false;
      const int code = field.mid(i + 1, 3).toInt(&ok, 8);
      if (ok && code < 256) {
        out += char(code);
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return decodedFileName(out);
}

bool insideAny(const QString& path, const QStringList& places) {
  return std::any_of(places.begin(), places.end(),
                     [&](const QString& place) { return pathIsInside(path, place); });
}

// The type test comes first, so a system type is dropped even under /run/media. /run/media is
// tested before the system places because it lies inside "/run": "/run/media/u/stick" is kept.
bool isUserMount(const MountEntry& m) {
  if (m.mountPoint == "/") return true;  // the root is always a drive, whatever its type
  if (kSystemTypes.contains(m.fsType)) return false;
  if (insideAny(m.mountPoint, {"/run/media"})) return true;
  return !insideAny(m.mountPoint, kSystemPlaces);
}

// Type wins over place: an nfs mount under /mnt is Network and an iso9660 one Optical. The root is
// never Removable.
VolumeKind kindOf(const MountEntry& m) {
  if (kNetworkTypes.contains(m.fsType)) return VolumeKind::Network;
  if (kOpticalTypes.contains(m.fsType)) return VolumeKind::Optical;
  if (m.mountPoint != "/" && insideAny(m.mountPoint, kRemovablePlaces))
    return VolumeKind::Removable;
  return VolumeKind::HardDisk;
}

// The kernel's table of this process's mounts; reading it never touches a mounted file system.
QByteArray mountTableText() {
  QFile table(QStringLiteral("/proc/self/mounts"));
  return table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
}

QString labelOf(const QString& root) {
  // The last name of the mount point: "Stick" for "/media/u/Stick"; "/" keeps its own name, as
  // section would give "".
  if (root == "/") return root;
  return root.section('/', -1);
}

}  // namespace

std::vector<MountEntry> parseMountTable(const QByteArray& text) {
  std::vector<MountEntry> entries;
  for (const QByteArray& line : text.split('\n')) {
    // simplified turns runs of spaces and tabs into single spaces. Only the first three fields are
    // used, and a blank or partial line, or one whose mount point is not absolute, is skipped.
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 3 || !fields[1].startsWith('/')) continue;
    entries.push_back(
        {decodeMountField(fields[0]), decodeMountField(fields[1]), decodeMountField(fields[2])});
  }
  return entries;
}

std::vector<Volume> userVolumes(const std::vector<MountEntry>& mounts, const QString& homeFolder) {
  // A later mount over the same point hides the earlier one.
  std::vector<MountEntry> visible;
  for (const MountEntry& m : mounts) {
    // Erasing before appending leaves one entry per point, placed where it was last mounted:
    // "/mnt/a" as ext4 and then as nfs leaves only the nfs entry.
    std::erase_if(visible, [&](const MountEntry& v) { return v.mountPoint == m.mountPoint; });
    visible.push_back(m);
  }
  std::vector<Volume> volumes;
  // No home entry when the home folder is empty or "/"; the "/" volume is always there, as
  // HardDisk unless the table's root entry says otherwise.
  if (!homeFolder.isEmpty() && homeFolder != "/")
    volumes.push_back({homeFolder, QStringLiteral("Home"), VolumeKind::Home});
  volumes.push_back({QStringLiteral("/"), QStringLiteral("/"), VolumeKind::HardDisk});
  std::vector<Volume> others;
  for (const MountEntry& m : visible) {
    if (m.mountPoint == "/") {
      // Others are collected apart, so back() is still the "/" volume here; the root's entry only
      // sets that volume's kind.
      volumes.back().kind = kindOf(m);
      continue;
    }
    if (isUserMount(m)) others.push_back({m.mountPoint, labelOf(m.mountPoint), kindOf(m)});
  }
  // Only the non-root mounts are sorted, so home and "/" stay first.
  std::sort(others.begin(), others.end(),
            [](const Volume& a, const Volume& b) { return naturalLess(a.root, b.root); });
  volumes.insert(volumes.end(), others.begin(), others.end());
  return volumes;
}

std::vector<Volume> mountedUserVolumes() {
  return userVolumes(parseMountTable(mountTableText()), homeFolder());
}

QString mountPointOf(const std::vector<MountEntry>& mounts, const QString& path) {
  const QString cleaned = cleanPath(path);
  QString best = QStringLiteral("/");
  // "/" is the starting best, so a path under no listed mount point gets "/". pathIsInside
  // compares whole names: "/media/ab/x" is not placed at "/media/a".
  for (const MountEntry& m : mounts)
    if (m.mountPoint.size() > best.size() && pathIsInside(cleaned, m.mountPoint))
      best = m.mountPoint;
  return best;
}

QString mountPointOf(const QString& path) {
  return mountPointOf(parseMountTable(mountTableText()), path);
}

int volumeOf(const std::vector<Volume>& volumes, const QString& path) {
  int best = -1;
  for (int i = 0; i < int(volumes.size()); ++i) {
    if (!pathIsInside(path, volumes[i].root)) continue;
    // Home and the mount it lies on can both hold a path; the longer root wins, so "/home/u/p"
    // goes to home "/home/u" over "/". On equal lengths the earlier volume stays.
    if (best < 0 || volumes[i].root.size() > volumes[best].root.size()) best = i;
  }
  return best;
}

/*
 * Checks how mount-table text becomes the list of volumes offered to the user, and how a path is
 * placed on a volume or a mount. parseMountTable's entries feed userVolumes, whose result is what
 * volumeOf searches, while mountPointOf works on the parsed entries directly. Every table is
 * literal text, so no test depends on the machine's own mounts.
 */
#include "files/volumes.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Reduces the volumes to their roots so that order and membership can be compared as one list.
QStringList roots(const std::vector<Volume>& volumes) {
  QStringList list;
  for (const Volume& v : volumes) list << v.root;
  return list;
}

}  // namespace

// Octal escapes in the mount point are decoded (\040 to a space, \134 to a backslash). The line
// without fields and the empty line are dropped, which leaves three entries, and the last line
// counts even without a final newline.
TEST(Volumes, MountTableDecodesEscapesAndSkipsJunk) {
  const QByteArray table =
      "/dev/sda1 / ext4 rw 0 0\n"
      "/dev/sdb1 /media/ann/My\\040Photos vfat rw 0 0\n"
      "garbage\n"
      "\n"
      "server:/share /mnt/back\\134slash nfs4 rw 0 0";
  const auto entries = parseMountTable(table);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].mountPoint, "/media/ann/My Photos");
  EXPECT_EQ(entries[1].fsType, "vfat");
  EXPECT_EQ(entries[2].mountPoint, "/mnt/back\\slash");
  EXPECT_EQ(entries[2].device, "server:/share");
}

TEST(Volumes, UserVolumesLeaveTheSystemOut) {
  const QByteArray table =
      "proc /proc proc rw 0 0\n"
      "sysfs /sys sysfs rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "tmpfs /tmp tmpfs rw 0 0\n"
      "overlay / overlay rw 0 0\n"
      "/dev/sda2 /home ext4 rw 0 0\n"
      "/dev/sda1 /boot/efi vfat rw 0 0\n"
      "/dev/loop3 /snap/core/123 squashfs ro 0 0\n"
      "/dev/sdc1 /run/media/ann/STICK exfat rw 0 0\n"
      "/dev/sr0 /media/cdrom iso9660 ro 0 0\n"
      "nas:/pictures /srv/pictures nfs4 rw 0 0\n"
      "/dev/sdd1 /data10 xfs rw 0 0\n"
      "/dev/sdd2 /data9 xfs rw 0 0\n"
      "gvfsd-fuse /run/user/1000/gvfs fuse.gvfsd-fuse rw 0 0\n"
      "/dev/sde1 /mnt/usb vfat rw 0 0\n"
      "/dev/sde2 /mnt/usb ext4 rw 0 0\n";
  // Home comes first, then "/", then the rest in name order, with digits compared as numbers
  // (/data9 before /data10). The proc, sysfs and tmpfs mounts, /boot/efi, the snap image and the
  // gvfs mount are left out, and /mnt/usb, mounted twice, is listed once.
  const auto volumes = userVolumes(parseMountTable(table), "/home/ann");
  EXPECT_EQ(roots(volumes),
            (QStringList{"/home/ann", "/", "/data9", "/data10", "/home", "/media/cdrom", "/mnt/usb",
                         "/run/media/ann/STICK", "/srv/pictures"}));
  struct Expect {
    int index;
    VolumeKind kind;
    const char* label;
  };
  // The label is "Home" for the home folder and "/" for the root; otherwise it is the last part of
  // the root.
  for (const Expect& e :
       {Expect{0, VolumeKind::Home, "Home"}, Expect{1, VolumeKind::HardDisk, "/"},
        Expect{5, VolumeKind::Optical, "cdrom"}, Expect{6, VolumeKind::Removable, "usb"},
        Expect{7, VolumeKind::Removable, "STICK"}, Expect{8, VolumeKind::Network, "pictures"}}) {
    EXPECT_EQ(volumes[e.index].kind, e.kind) << e.index;
    EXPECT_EQ(volumes[e.index].label, e.label) << e.index;
  }
}

// With an empty table the root is still listed. A home of "/" or "" adds nothing, and any other
// home comes before the root.
TEST(Volumes, RootIsAlwaysThereAndHomeOnlyWhenItIsNotRoot) {
  EXPECT_EQ(roots(userVolumes({}, "/")), QStringList{"/"});
  EXPECT_EQ(roots(userVolumes({}, "")), QStringList{"/"});
  EXPECT_EQ(roots(userVolumes({}, "/root")), (QStringList{"/root", "/"}));
}

TEST(Volumes, APathBelongsToTheDeepestRootHoldingIt) {
  const std::vector<Volume> volumes{{"/home/ann", "Home", VolumeKind::Home},
                                    {"/", "/", VolumeKind::HardDisk},
                                    {"/media/a", "a", VolumeKind::Removable}};
  struct Case {
    const char* path;
    int volume;
  };
  // A root holds a path only up to a separator, so /home/anna and /media/ab fall to "/". A
  // relative path belongs to no volume.
  for (const Case& c :
       {Case{"/home/ann/Pictures", 0}, Case{"/home/ann", 0}, Case{"/home/anna", 1},
        Case{"/media/ab", 1}, Case{"/media/a/x", 2}, Case{"/", 1}, Case{"relative", -1}})
    EXPECT_EQ(volumeOf(volumes, c.path), c.volume) << c.path;
  EXPECT_EQ(volumeOf({}, "/"), -1);
}

// A path is placed on its mount by name alone: the longest mount point holding it.
TEST(Volumes, MountPointOfAPathIsTheLongestThatHoldsIt) {
  // Unlike volumeOf, a relative path or an empty table gives "/" rather than no answer. ".." is
  // resolved by name before matching, so /home/ann/net/../pics lands on /home.
  const auto mounts = parseMountTable(
      "overlay / overlay rw 0 0\n"
      "/dev/sda2 /home ext4 rw 0 0\n"
      "server:/share /home/ann/net nfs4 rw 0 0\n"
      "/dev/sdb1 /media/ann/My\\040Photos vfat rw 0 0\n");
  const struct {
    const char* path;
    const char* mount;
  } cases[] = {
      {"/home/ann/net/trip/day1", "/home/ann/net"},
      {"/home/ann/net", "/home/ann/net"},
      {"/home/ann/network", "/home"},  // a name that only starts like the mount point
      {"/home/ann/net/../pics", "/home"},
      {"/media/ann/My Photos/2019", "/media/ann/My Photos"},
      {"/etc", "/"},
      {"/", "/"},
      {"relative/folder", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(mountPointOf(mounts, c.path), c.mount) << c.path;
  EXPECT_EQ(mountPointOf({}, "/home/ann"), "/");
}

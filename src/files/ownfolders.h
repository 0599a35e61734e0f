#pragma once
// The folders the program keeps for itself: "settings", "backup" and the thumbnail caches
// beside the program, the data folder and the folders it makes in it (the global defaults,
// the CD profile). A user, or anyone who can write beside them, may have put a link in the
// place of one, to a folder of the user's own (or of the system's, when run as root): written
// through, it would have the user's own "timing.txt" replaced, or thumbnails added among the
// user's files. So such a folder is opened without following a link at its own name, and the
// files of ours in it are made, renamed and removed relative to the folder so opened: a link
// put there meanwhile is never followed either. A folder of ours that is a link is not
// written in at all, which is logged once a folder.
//
// The folders above them are taken as their paths say, and so are the folders of the user's
// (a turned picture is written beside its picture, wherever a link to that folder leads).

#include <QByteArray>
#include <QString>

class FolderHandle {
 public:
  enum class Links {
    Refused,   // a folder of ours: a link at its own name is not followed
    Followed,  // a folder of the user's: links are followed
  };
  // Opens the folder given by its bytes; isOpen() says whether that could be done.
  FolderHandle(const QByteArray& folder, Links links);
  ~FolderHandle();
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Not opened because a link stands at the name of a folder of ours.
  bool isLink() const { return link_; }
  // Why it could not be opened, in words, for the log.
  QString failure() const { return failure_; }

 private:
  int fd_ = -1;
  bool link_ = false;
  QString failure_;
};

// The folder that holds path, and path's last name: ("/a/b", "c") for "/a/b/c", (".", "c") for
// "c", ("/", "c") for "/c".
QByteArray folderPart(const QByteArray& path);
QByteArray namePart(const QByteArray& path);

// Whether a link stands at the name of this folder of ours (logged, once a folder).
bool ownFolderIsLink(const QString& folder);

// Removes a file (or a link) of ours from a folder of ours; never a folder, and never through a
// link in the folder's place. False when nothing was removed.
bool removeOwnFile(const QString& path);

// Sets the modification time of a file of ours (never through a link at its name or its
// folder's); false when it cannot.
bool setOwnFileModifiedTime(const QString& path, qint64 modifiedNs);

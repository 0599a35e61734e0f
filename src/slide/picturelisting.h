#pragma once
// The picture list of a folder, read again only when the folder has changed: reading and
// sorting a folder of tens of thousands of pictures takes longer than showing one.

#include <QString>
#include <QStringList>

#include "files/filestamp.h"

class PictureListing {
 public:
  // The same list a fresh read gives.
  const QStringList& read(const QString& folder);
  // The pictures of the folder and its subfolders (picturetree.h): walked once for a folder
  // and kept until another folder or the flat list is asked for, since walking a library of
  // tens of thousands of pictures at every step would cost far more than the step.
  const QStringList& readTree(const QString& folder, const QString& programFolder);
  int reads() const { return reads_; }

 private:
  bool stillTrue(const QString& folder, const FileStamp& stamp) const;

  QString folder_;
  FileStamp stamp_;
  qint64 readAtNs_ = 0;
  QStringList names_;
  bool tree_ = false;  // names_ is the list of a whole tree
  int reads_ = 0;
};

#pragma once
// The picture list of a folder, read again only when the folder has changed: reading and
// sorting a folder of tens of thousands of pictures takes longer than showing one.

#include <QString>
#include <QStringList>

#include "platform/filestamp.h"

class PictureListing {
 public:
  // The same list a fresh read gives.
  const QStringList& read(const QString& folder);
  int reads() const { return reads_; }

 private:
  bool stillTrue(const QString& folder, const FileStamp& stamp) const;

  QString folder_;
  FileStamp stamp_;
  qint64 readAtNs_ = 0;
  QStringList names_;
  int reads_ = 0;
};

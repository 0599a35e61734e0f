#pragma once
// Reads a folder on a thread of its own, so that a large folder or a slow or dead network
// mount never holds up the window that shows it. Only the answer to the latest request is
// delivered, on the interface thread; a thread stuck on a dead mount is simply forgotten.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

struct FolderContents {
  QString asked;   // the folder asked for
  QString folder;  // the folder read: the one asked for, or its nearest existing parent
  bool readable = false;
  QStringList subfolders;  // natural order, hidden ones left out
  QStringList files;       // those matching the pattern, natural order
};

// Reads the contents now, on the calling thread.
FolderContents readFolderContents(const QString& folder, const QString& pattern);

class FolderReader : public QObject {
  Q_OBJECT
 public:
  explicit FolderReader(QObject* parent = nullptr);
  ~FolderReader() override;

  // Starts reading folder; the answers to earlier requests will not be delivered.
  void read(const QString& folder, const QString& pattern);
  // True from a request until its answer was delivered.
  bool pending() const { return pending_; }

 signals:
  void contentsRead(const FolderContents& contents);

 private:
  struct Channel;
  void deliver(quint64 request, const FolderContents& contents);

  std::shared_ptr<Channel> channel_;
  quint64 latest_ = 0;
  bool pending_ = false;
};

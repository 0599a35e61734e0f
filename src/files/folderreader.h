#pragma once
// Reads a folder on a thread of its own, so that a large folder or a slow or dead network
// mount never holds up the window that shows it. Only the answer to the latest request is
// delivered, on the interface thread.
//
// A mount holds at most one reading thread: while a read on it is still running, a request
// for the same mount waits (a newer one takes the place of the one waiting) and is read once
// the running read ends, so that clicking about on a dead mount leaves one stuck thread, not
// one a click. Requests for other mounts are read meanwhile.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

struct FolderContents {
  QString asked;   // the folder asked for
  QString folder;  // the folder read: the one asked for, or its nearest existing parent
  bool readable = false;
  QStringList subfolders;  // natural order, hidden ones left out
  QStringList files;       // those matching the pattern, natural order
};

// Reads the contents now, on the calling thread.
FolderContents readFolderContents(const QString& folder, const QString& pattern);

// What the reader reads with; the real ones unless a test hands in its own.
struct FolderReading {
  // Reads a folder; runs on a reading thread.
  std::function<FolderContents(const QString& folder, const QString& pattern)> read =
      readFolderContents;
  // The mount a folder lies on; runs on the interface thread, so it must never touch the
  // folder itself.
  std::function<QString(const QString& folder)> mountOf;
  // Runs the work on a thread of its own; false when no thread could be had.
  std::function<bool(std::function<void()> work)> startThread;

  FolderReading();
};

class FolderReader : public QObject {
  Q_OBJECT
 public:
  explicit FolderReader(QObject* parent = nullptr) : FolderReader(FolderReading(), parent) {}
  explicit FolderReader(FolderReading reading, QObject* parent = nullptr);
  ~FolderReader() override;

  // Starts reading folder; the answers to earlier requests will not be delivered. Without a
  // thread to read on, the folder is answered as unreadable: the interface thread never reads.
  void read(const QString& folder, const QString& pattern);
  // True from a request until its answer was delivered.
  bool pending() const { return pending_; }

 signals:
  void contentsRead(const FolderContents& contents);

 private:
  struct Channel;
  struct Request {
    quint64 number = 0;
    QString folder;
    QString pattern;
  };
  // A mount with a read running, and the request waiting for it to end.
  struct Mount {
    std::optional<Request> waiting;
  };
  void start(const QString& mount, const Request& request);
  void finished(const QString& mount, quint64 request, const FolderContents& contents);
  void deliver(quint64 request, const FolderContents& contents);

  FolderReading reading_;
  std::shared_ptr<Channel> channel_;
  std::map<QString, Mount> mounts_;
  quint64 latest_ = 0;
  bool pending_ = false;
};

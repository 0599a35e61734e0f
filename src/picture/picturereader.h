#pragma once
// Decodes pictures on a thread, one at a time, so that a large picture or one on a slow
// network share never holds up the window that shows it. A newer request supersedes the
// older ones: a picture still decoding stops at its decoder's next checkpoint and is dropped,
// and one still waiting is never decoded. Answers come on the interface thread, and only while the
// reader lives.

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PictureReader : public QObject {
  Q_OBJECT
 public:
  using Decoder = std::function<QImage(const QString& path, QSize target)>;

  explicit PictureReader(QObject* parent = nullptr);
  ~PictureReader() override;

  // How pictures are decoded: loadPicture unless told otherwise.
  void setDecoder(Decoder decoder) { decoder_ = std::move(decoder); }

  // Asks for the picture at path, fitted to target; earlier requests will not be answered.
  void read(const QString& path, QSize target);
  // Forgets every request made so far.
  void cancel();
  // True from a request until it was answered or forgotten.
  bool pending() const { return pending_; }

 signals:
  // The picture asked for last; a null image when it cannot be read.
  void pictureRead(const QString& path, const QImage& picture);

 private:
  struct Request {
    quint64 id = 0;
    QString path;
    QSize target;
  };
  struct Channel;
  void start(const Request& request);
  void finished(quint64 id, const QString& path, const QImage& picture);

  std::shared_ptr<Channel> channel_;
  Decoder decoder_;
  bool decoding_ = false;  // a thread is at work for this reader
  bool pending_ = false;
  std::optional<Request> waiting_;
};

#pragma once
// A contact sheet of the drawn pieces: each on the help panel's navy and on white, the small
// ones also enlarged without smoothing so their pixels can be judged.

#include <QImage>
#include <QString>
#include <vector>

class ContactSheet {
 public:
  void add(const QString& name, const QImage& image) { pieces_.push_back({name, image}); }
  QImage render() const;

 private:
  struct Piece {
    QString name;
    QImage image;
  };
  std::vector<Piece> pieces_;
};

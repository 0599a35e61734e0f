#pragma once
// The loupe (Z): the picture on show at its own pixels, one to a screen pixel, around the point
// under the pointer, following it. The picture is decoded whole on a thread of its own; Z
// again, Escape or any step gives the fitted slide back.

#include <QObject>
#include <QRect>
#include <QString>

#include "core/mainview.h"
#include "picture/picturereader.h"
#include "slide/slideimage.h"

// Where the picture is drawn on the slide, in the slide's logical pixels, as look draws it.
QRect pictureRectOnSlide(QSize pictureSize, const SlideLook& look);

// Where the whole picture's top-left corner goes (in device pixels of the slide) so that the
// point of the picture the pointer is over on the fitted slide stays under the pointer.
// pictureOnSlide and pointer are logical pixels; ratio is device pixels to a logical pixel.
QPoint loupeOrigin(QPoint pointer, QRect pictureOnSlide, QSize pictureSize, qreal ratio);

class Loupe : public QObject {
  Q_OBJECT
 public:
  explicit Loupe(MainView& view);

  // Opens the loupe over the picture at path, shown with look; it comes up once decoded.
  void open(const QString& path, QSize pictureSize, const SlideLook& look);
  void close();
  // From Z until it is closed, decoded or not.
  bool isOpen() const { return wanted_; }
  // The whole picture read: shown when it is still the one wanted. The reader's answer.
  void pictureRead(const QString& path, const QImage& picture);

 private:
  MainView& view_;
  PictureReader reader_;
  bool wanted_ = false;
  QString path_;
  QRect onSlide_;
  QColor surround_;
};

#pragma once
// The caption strip under the slide: the border colour, and the picture's path printed at the
// top-left text position in a colour picked for contrast.

#include <QWidget>

class CaptionStrip : public QWidget {
  Q_OBJECT
 public:
  explicit CaptionStrip(QWidget* parent = nullptr);

  void setBackColour(const QColor& colour);
  QColor backColour() const { return back_; }
  void setTextColour(const QColor& colour) {
    fore_ = colour;
    update();
  }
  QColor textColour() const { return fore_; }
  void clear() {
    text_.clear();
    update();
  }
  void print(const QString& text) {
    text_ = text;
    update();
  }
  QString text() const { return text_; }

 signals:
  void mouseMoved();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  QColor back_ = Qt::white;
  QColor fore_ = Qt::black;
  QString text_;
};
